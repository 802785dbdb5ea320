#include "platform/ui/PrintPage.h"

#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
struct Seam {
    std::function<PrintSeam::Answer(const PrintDialog&)> answer;
    QList<PrintSeam::CapturedPage> pages;
    bool paint = true;  // false: the chosen answer printed to no file
    bool refuse = false;  // the chosen answer's printer refuses the job
    std::optional<QStringList> printers;
};
Seam& seam()
{
    static Seam s;
    return s;
}

constexpr double kTwipsPerInch = 1440.0;

AppError printerError()
{
    return RuntimeError(ErrNo::PrinterError);
}

QStringList availablePrinters()
{
    return seam().printers ? *seam().printers : QPrinterInfo::availablePrinterNames();
}

// Where a workstation without a printer prints: a PDF file in the user's documents,
// named by the moment so that one report does not replace another. Where the documents
// folder the desktop names does not exist (a fresh account, a desktop in another
// language), or cannot be written, the file goes in the home folder: the dialog would
// refuse its own proposal as "not writable" at the first "Print".
QString proposedPdfFile()
{
    const auto usable = [](const QString& folder) {
        const QFileInfo info(folder);
        return !folder.isEmpty() && info.isDir() && info.isWritable();
    };
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!usable(folder))
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Relatorio %1.pdf")
                                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"))));
}
}  // namespace

PrintPage::PrintPage() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    font_.setFamily(QStringLiteral("Courier New"));
    font_.setPointSizeF(8);
}

PrintPage::~PrintPage()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PrintPage::setFontName(const QString& name) { font_.setFamily(name); }
void PrintPage::setFontSize(double points) { font_.setPointSizeF(points); }
void PrintPage::setFontBold(bool bold) { font_.setBold(bold); }
void PrintPage::setFontItalic(bool italic) { font_.setItalic(italic); }

double PrintPage::twipsPerPixel() const { return kTwipsPerInch / printer_->resolution(); }

double PrintPage::textWidth(const QString& text) const
{
    return QFontMetricsF(font_, printer_.get()).horizontalAdvance(text) * twipsPerPixel();
}

double PrintPage::textHeight(const QString& text) const
{
    const QFontMetricsF m(font_, printer_.get());
    // Every line of a text takes a full line of the font, whatever its letters.
    const qsizetype lines = text.count(u'\n') + 1;
    return m.lineSpacing() * double(lines) * twipsPerPixel();
}

double PrintPage::scaleWidth() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width() * twipsPerPixel() / zoom_;
}

double PrintPage::scaleHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height() * twipsPerPixel() / zoom_;
}

double PrintPage::pageHeight() const
{
    return printer_->pageLayout().fullRectPixels(printer_->resolution()).height() * twipsPerPixel() / zoom_;
}

void PrintPage::setZoom(double zoom) { zoom_ = zoom > 0 ? zoom : 1; }

QPointF PrintPage::devicePoint(double x, double y) const
{
    const double t = twipsPerPixel() / zoom_;
    return QPointF((x - scaleLeft_) / t, y / t);
}

void PrintPage::beginOutput()
{
    if (started_)
        return;
    if (seam().answer && seam().refuse)
        throw printerError();
    // A file named over the database's own would be truncated and written, and closing
    // it would drop the session's locks: the job is refused, saying why.
    if (IsOpenDatabaseFile(printer_->outputFileName()))
        throw AppError(ErrNo::PrinterError, DatabaseFileTargetRefusal(printer_->outputFileName()).message(),
                       QStringLiteral(QX_TITLE));
    if (!seam().answer || seam().paint) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            throw printerError();
        }
    }
    started_ = true;
    if (seam().answer)
        seam().pages.append(PrintSeam::CapturedPage());
}

void PrintPage::printText(const QString& text)
{
    beginOutput();
    const double width = textWidth(text);
    if (painter_) {
        painter_->save();
        painter_->setFont(font_);
        painter_->setPen(ink_);
        const QFontMetricsF m(font_, printer_.get());
        // Laid out and measured at full size, drawn at the zoom.
        painter_->translate(devicePoint(x_, y_));
        painter_->scale(zoom_, zoom_);
        painter_->drawText(QPointF(0, m.ascent()), text);
        painter_->restore();
    }
    if (seam().answer) {
        QStringList& lines = seam().pages.last().lines;
        const int line = qMax(0, qRound(y_ / textHeight(QStringLiteral("H"))));
        const int column = qMax(0, qRound(x_ / textWidth(QStringLiteral("W"))));
        while (lines.size() <= line)
            lines.append(QString());
        QString& l = lines[line];
        if (l.size() < column + text.size())
            l = l.leftJustified(column + int(text.size()), u' ');
        l.replace(column, text.size(), text);
    }
    x_ += width;
}

void PrintPage::line(double x1, double y1, double x2, double y2)
{
    beginOutput();
    if (painter_) {
        painter_->setPen(QPen(ink_, 0));
        painter_->drawLine(devicePoint(x1, y1), devicePoint(x2, y2));
    }
    if (seam().answer)
        ++seam().pages.last().rules;
    x_ = x2;
    y_ = y2;
}

void PrintPage::paintPicture(const QPixmap& picture, double x, double y, double width, double height)
{
    beginOutput();
    if (painter_) {
        const double t = twipsPerPixel() / zoom_;
        painter_->drawPixmap(QRectF(devicePoint(x, y), QSizeF(width / t, height / t)), picture, QRectF(picture.rect()));
    }
    if (seam().answer)
        seam().pages.last().pictures.append(QRectF(x, y, width, height));
}

void PrintPage::newPage()
{
    beginOutput();
    if (painter_ && !printer_->newPage())
        throw printerError();
    if (seam().answer)
        seam().pages.append(PrintSeam::CapturedPage());
    ++page_;
    x_ = 0;
    y_ = 0;
}

void PrintPage::endDoc()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    started_ = false;
    zoom_ = 1;
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

int PrintPage::orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                           : PrintOrientation::Portrait;
}

void PrintPage::setOrientation(int orientation)
{
    printer_->setPageOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

int PrintPage::copies() const { return printer_->copyCount(); }
void PrintPage::setCopies(int copies) { printer_->setCopyCount(qMax(1, copies)); }

void PrintPage::setForeColor(unsigned long bgr)
{
    ink_ = QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void PrintDialog::showPrinter()
{
    QPrinter& device = Printer().device();
    // Without a printer the dialog would only let "Print" go on into a job that cannot
    // start: it offers a PDF file instead.
    const bool noPrinter = availablePrinters().isEmpty();
    offersFile = noPrinter || !(flags & HidePrintToFile);
    proposedFile = noPrinter ? proposedPdfFile() : QString();
    if (seam().answer) {
        const PrintSeam::Answer a = seam().answer(*this);
        if (!a.accept)
            throw RuntimeError(ErrNo::PrintCancelled, QStringLiteral("CommonDialog"));
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setOutputFileName(a.pdfFile);
        seam().paint = !a.pdfFile.isEmpty();
        seam().refuse = a.refuse;
        printerName = a.printer;
        copies = a.copies;
        orientation = a.orientation;
        Printer().setOrientation(a.orientation);
        return;
    }
    if (noPrinter) {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(proposedFile);
    } else if (device.outputFormat() == QPrinter::PdfFormat && !offersFile) {
        device.setOutputFormat(QPrinter::NativeFormat);
    }
    QPrintDialog dialog(&device, QApplication::activeWindow());
    FileDialogs::guard(dialog);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    if (flags & NoSelection)
        options &= ~QAbstractPrintDialog::PrintSelection;
    if (offersFile)
        options |= QAbstractPrintDialog::PrintToFile;
    else
        options &= ~QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        throw RuntimeError(ErrNo::PrintCancelled, QStringLiteral("CommonDialog"));
    printerName = device.printerName();
    copies = device.copyCount();
    orientation = Printer().orientation();
}

PrintPage& Printer()
{
    // Kept to the very end of the process: a printer torn down after the application
    // object would reach a print plugin that is gone.
    static PrintPage* p = new PrintPage;
    return *p;
}

PrintDialog& TelaOptImp()
{
    static PrintDialog d;
    return d;
}

void PrintSeam::install(std::function<Answer(const PrintDialog&)> answer)
{
    seam().answer = std::move(answer);
    seam().paint = true;
    seam().refuse = false;
}

void PrintSeam::setPrinters(std::optional<QStringList> printers) { seam().printers = std::move(printers); }

const QList<PrintSeam::CapturedPage>& PrintSeam::pages() { return seam().pages; }
void PrintSeam::clearPages() { seam().pages.clear(); }
