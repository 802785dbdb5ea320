#pragma once
// The workstation's printer as the reports drive it, and the print dialog of the main
// window. Positions and sizes are in twips (1440 to the inch) of the printable area,
// the unit the reports lay out their columns in: a report sets a fixed-pitch font,
// measures "W" and "H", moves the print head and draws text and lines.
//
// Nothing reaches the device before the first text or line of a document, so a report
// that finds nothing to print starts no page and leaves no file. Tests install a seam
// that answers the dialog (printer, copies, orientation, a PDF file to print into) and
// keeps each page as text lines.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QPainter;
class QPixmap;

namespace PrintOrientation {
constexpr int Portrait = 1;
constexpr int Landscape = 2;
}  // namespace PrintOrientation

class PrintPage {
public:
    PrintPage();
    ~PrintPage();
    PrintPage(const PrintPage&) = delete;
    PrintPage& operator=(const PrintPage&) = delete;

    QString fontName() const { return font_.family(); }
    void setFontName(const QString& name);
    double fontSize() const { return font_.pointSizeF(); }
    void setFontSize(double points);
    bool fontBold() const { return font_.bold(); }
    void setFontBold(bool bold);
    bool fontItalic() const { return font_.italic(); }
    void setFontItalic(bool italic);

    // In the current font, in twips of the printer.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // The printable area, in twips of the drawing (see setZoom).
    double scaleWidth() const;
    double scaleHeight() const;
    // The whole sheet's height, in twips of the drawing.
    double pageHeight() const;
    // The drawing at this fraction of its size on the paper: a twip of the drawing
    // covers `zoom` twips of paper, so the printable area holds 1/zoom times as many
    // and a layout too wide for the paper can be shrunk onto it whole. Text is
    // measured as at size 1 and drawn scaled with everything else; the zoom goes
    // back to 1 when the document ends.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The x of the printable area's left edge; a negative value moves x 0 to the right.
    double scaleLeft() const { return scaleLeft_; }
    void setScaleLeft(double left) { scaleLeft_ = left; }

    // The print head.
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    // Draws the text with its top at the print head, which then stands after it.
    void printText(const QString& text);
    // A straight line; the print head ends at its second point.
    void line(double x1, double y1, double x2, double y2);
    // A picture stretched over the rectangle; the print head stays.
    void paintPicture(const QPixmap& picture, double x, double y, double width, double height);
    // Ends the page; the print head goes to the top left of the next.
    void newPage();
    // Ends the document and sends it to the device; a document without output sends
    // nothing.
    void endDoc();
    // The page being printed, 1 on the first.
    int page() const { return page_; }

    int orientation() const;  // PrintOrientation
    void setOrientation(int orientation);
    int copies() const;
    void setCopies(int copies);
    // The ink, an &HBBGGRR colour number.
    void setForeColor(unsigned long bgr);
    QColor foreColor() const { return ink_; }

    QPrinter& device() { return *printer_; }

private:
    void beginOutput();
    double twipsPerPixel() const;
    // A point of the drawing (twips from the scale origin) on the device.
    QPointF devicePoint(double x, double y) const;
    QFont deviceFont() const;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool started_ = false;
    QFont font_;
    QColor ink_ = Qt::black;
    double scaleLeft_ = 0;
    double zoom_ = 1;
    double x_ = 0;
    double y_ = 0;
    int page_ = 1;
};

// The print dialog every report shows first (the main window's `TelaOptImp`). The
// choice goes to the printer: its device, and the copies and orientation that
// CheckPrinterOrientation copies over.
class PrintDialog {
public:
    // PD_ flags; the main window sets them at each activation.
    static constexpr int NoSelection = 0x4;
    static constexpr int ReturnIc = 0x200;
    static constexpr int UseDevModeCopies = 0x40000;
    static constexpr int HidePrintToFile = 0x100000;

    int flags = 0;
    int copies = 1;
    int orientation = PrintOrientation::Portrait;
    QString printerName;
    // Set as the dialog opens. On a workstation without a printer the dialog offers
    // printing into a PDF file (whatever HidePrintToFile says), proposing this file (in
    // the user's documents folder, or the home folder where that one does not exist or
    // cannot be written); otherwise it offers the printers only when HidePrintToFile is
    // set.
    bool offersFile = false;
    QString proposedFile;

    // Shows the dialog; cancelling raises ErrNo::PrintCancelled. A job the chosen
    // printer then refuses raises ErrNo::PrinterError at its first output.
    void showPrinter();
};

PrintPage& Printer();
PrintDialog& TelaOptImp();

namespace PrintSeam {
struct Answer {
    bool accept = true;
    QString printer = QStringLiteral("PDF");
    int copies = 1;
    int orientation = PrintOrientation::Landscape;
    QString pdfFile;  // empty: nothing is painted, the pages are only kept as text
    bool refuse = false;  // the printer refuses the job when its first page starts
};
// A page as text: each text drawn stands on the line nearest its top (in heights of
// "H" from the top of the printable area) and in the column nearest its left (in
// widths of "W" from x 0), overwriting what stood there. Lines are counted apart.
struct CapturedPage {
    QStringList lines;
    int rules = 0;
    QList<QRectF> pictures;  // where each picture went, in twips as given
};
// Replaces the dialog and keeps the pages; an empty function restores the real ones.
void install(std::function<Answer(const PrintDialog&)> answer);
// Replaces the workstation's list of printers the dialog sees; nullopt restores it.
void setPrinters(std::optional<QStringList> printers);
const QList<CapturedPage>& pages();
void clearPages();
}  // namespace PrintSeam
