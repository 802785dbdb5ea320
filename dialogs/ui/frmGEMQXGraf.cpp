#include "dialogs/ui/frmGEMQXGraf.h"

#include "common/ui/ActiveWindow.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/Screen.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPage.h"
#include "platform/Workstation.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QtMath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

const QString kGraphTooFewRows = QStringLiteral("Dados insuficientes para gerar um grafico");

namespace {

const QString kShareTitle = QStringLiteral("% de Participação");

// The sixteen colours of the colour numbers 0 to 15; 7 is the light grey that
// vanishes on a white page, which is why point 7 takes colour 0.
constexpr QRgb kColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                              0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The left title reads upwards along the chart's value axis.
class VerticalTitle : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        const QSize s = QLabel::sizeHint();
        return {s.height(), s.width()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

QIcon drawnIcon(bool columns)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    if (columns) {
        const int heights[] = {10, 18, 6, 14};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(QColor(kColors[9 + i]));
            p.drawRect(2 + i * 5, 22 - heights[i], 4, heights[i]);
        }
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        const QRect circle(2, 2, 20, 20);
        const int spans[] = {150, 90, 120};
        int start = 0;
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(kColors[9 + i]));
            p.drawPie(circle, start * 16, spans[i] * 16);
            start += spans[i];
        }
    }
    return QIcon(pixmap);
}

// Category names must differ; equal shares get trailing blanks that do not show.
QStringList distinctLabels(const QList<RankingPoint>& points)
{
    QStringList labels;
    for (const RankingPoint& p : points) {
        QString label = p.label;
        while (labels.contains(label))
            label += u' ';
        labels << label;
    }
    return labels;
}

constexpr qreal kLabelGap = 5;  // between the slice and its arm
constexpr qreal kLabelTail = 4;  // between the arm's end and its label
constexpr qreal kArmFactor = 0.15;  // the arm's length, as a share of the radius

// A label outside the pie that would reach past the plot area is cut short ("27,…"),
// on screen and in the printed picture alike. The pie, centred, takes the largest
// radius that leaves the widest label room beside it and the tallest above it: a label
// stands past the slice's edge by the gap, the arm, the tail and its own width.
void fitPieToLabels(QChart* chart, QPieSeries* series)
{
    const QRectF plot = chart->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0 || series->count() == 0)
        return;
    qreal textWidth = 0, textHeight = 0;
    // Measured as the labels are drawn: a text item, its margins included.
    QGraphicsTextItem probe;
    for (const QPieSlice* slice : series->slices()) {
        probe.setFont(slice->labelFont());
        probe.setPlainText(slice->label());
        textWidth = qMax(textWidth, probe.boundingRect().width());
        textHeight = qMax(textHeight, probe.boundingRect().height());
    }
    const qreal byWidth = (plot.width() / 2 - kLabelGap - kLabelTail - textWidth) / (1 + kArmFactor);
    const qreal byHeight = (plot.height() / 2 - kLabelGap - kLabelTail - textHeight) / (1 + kArmFactor);
    const qreal largest = qMin(plot.width(), plot.height()) / 2;
    series->setHorizontalPosition(0.5);
    series->setVerticalPosition(0.5);
    series->setPieSize(qBound(0.05, qMin(byWidth, byHeight) / largest, 0.7));
}

// The slices' labels, drawn by the graph: labels placed at their slices' angles fall
// over each other where small slices stand side by side ("3,17 %" over "0,02 %"). Here
// the labels of each side of the pie stand in a column beside it, in the order of their
// slices, each as near its slice's height as the labels above it let it, and a line
// joins each to the middle of its slice's edge. No label covers another while the
// plot area holds the column.
class PieLabels : public QObject {
public:
    PieLabels(QChart* chart, QPieSeries* series) : QObject(series), chart_(chart), series_(series)
    {
        for (QPieSlice* slice : series->slices()) {
            slice->setLabelVisible(false);
            auto* text = new QGraphicsTextItem(slice->label(), chart);
            text->setFont(slice->labelFont());
            text->setDefaultTextColor(slice->labelBrush().color());
            text->setZValue(10);
            auto* arm = new QGraphicsPathItem(chart);
            arm->setPen(QPen(slice->labelBrush().color(), 1));
            arm->setZValue(10);
            labels_.append({slice, text, arm});
        }
    }

    void layOut()
    {
        const QRectF plot = chart_->plotArea();
        if (plot.width() <= 0 || plot.height() <= 0)
            return;
        const QPointF centre(plot.left() + plot.width() * series_->horizontalPosition(),
                             plot.top() + plot.height() * series_->verticalPosition());
        const qreal radius = qMin(plot.width(), plot.height()) / 2 * series_->pieSize();
        const qreal reach = radius + kLabelGap + radius * kArmFactor;
        QList<Placed> right, left;
        for (const Label& l : std::as_const(labels_)) {
            const qreal angle = qDegreesToRadians(l.slice->startAngle() + l.slice->angleSpan() / 2);
            const QPointF direction(qSin(angle), -qCos(angle));
            const QSizeF size = l.text->boundingRect().size();
            Placed p{l, centre + direction * radius, centre + direction * reach, 0};
            p.top = p.elbow.y() - size.height() / 2;
            (direction.x() >= 0 ? right : left).append(p);
        }
        for (QList<Placed>* side : {&right, &left}) {
            std::stable_sort(side->begin(), side->end(),
                             [](const Placed& a, const Placed& b) { return a.top < b.top; });
            // Down from the top, each below the one before; then up from the bottom of
            // the plot area, so that the column ends inside it.
            qreal below = plot.top();
            for (Placed& p : *side) {
                p.top = qMax(p.top, below);
                below = p.top + p.label.text->boundingRect().height();
            }
            qreal above = plot.bottom();
            for (auto it = side->rbegin(); it != side->rend(); ++it) {
                it->top = qMin(it->top, above - it->label.text->boundingRect().height());
                above = it->top;
            }
            const bool onRight = side == &right;
            for (const Placed& p : std::as_const(*side)) {
                const QSizeF size = p.label.text->boundingRect().size();
                const qreal edge = centre.x() + (onRight ? reach + kLabelTail : -(reach + kLabelTail));
                p.label.text->setPos(onRight ? edge : edge - size.width(), p.top);
                QPainterPath path(p.rim);
                path.lineTo(p.elbow);
                path.lineTo(edge, p.top + size.height() / 2);
                p.label.arm->setPath(path);
            }
        }
    }

private:
    struct Label {
        QPieSlice* slice;
        QGraphicsTextItem* text;
        QGraphicsPathItem* arm;
    };
    struct Placed {
        Label label;
        QPointF rim;
        QPointF elbow;
        qreal top;
    };

    QChart* chart_;
    QPieSeries* series_;
    QList<Label> labels_;
};

// The chart's margins around the plot and the legend.
const QMargins kChartMargins(2, 2, 2, 2);
// The share of the chart's width the legend may take; the plot keeps the rest.
constexpr qreal kLegendShare = 0.5;

// The legend stands at the right of the plot, as wide as its longest name needs while
// the plot keeps half the chart's width, its names one below the other. The chart's own
// layout gives a legend at most two fifths of the width
// and cuts longer names short ("HIDRAULICO-Componentes hidr...") however much room the
// plot beside it has.
class LegendBeside : public QObject {
public:
    explicit LegendBeside(QChart* chart) : QObject(chart), chart_(chart)
    {
        chart->legend()->detachFromChart();
        chart->legend()->setBackgroundVisible(false);
        // Detached, the alignment only orders the names within the legend's own room:
        // a column from its top left.
        chart->legend()->setAlignment(Qt::AlignLeft);
        // Again whenever the chart's room changes, and once the chart has laid out its
        // plot: a chart set into a view of a size it already has changes no geometry,
        // and its legend measures its names only once it stands in the view's scene.
        connect(chart, &QGraphicsWidget::geometryChanged, this, &LegendBeside::layOut);
        connect(chart, &QChart::plotAreaChanged, this, &LegendBeside::layOut);
    }

    void layOut()
    {
        QLegend* legend = chart_->legend();
        const QRectF area = chart_->rect().marginsRemoved(kChartMargins.toMarginsF());
        if (area.width() <= 0 || area.height() <= 0)
            return;
        const qreal wanted = legend->effectiveSizeHint(Qt::PreferredSize).width();
        const qreal width = std::ceil(qMin(wanted, area.width() * kLegendShare));
        // The legend's own height hint is not that of its column: it takes the height
        // and stacks its names from the top.
        const qreal height = area.height();
        const QMargins margins = kChartMargins + QMargins(0, 0, int(width), 0);
        if (chart_->margins() != margins)
            chart_->setMargins(margins);
        legend->setGeometry(QRectF(area.right() - width, area.top(), width, height));
        legend->update();
    }

private:
    QChart* chart_;
};

QPointer<frmGEMQXGraf>& openGraph()
{
    static QPointer<frmGEMQXGraf> graph;
    return graph;
}

}  // namespace

QColor RankingPointColor(int pointNumber)
{
    const int n = pointNumber == 7 ? 0 : pointNumber;
    return QColor(kColors[n & 15]);
}

frmGEMQXGraf::frmGEMQXGraf()
{
    setObjectName(QStringLiteral("frmGEMQXGraf"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    const QString printHint = QStringLiteral("Imprima clicando duas vezes com o mouse");
    grpConsulta = new QWidget(this);
    grpConsulta->setObjectName(QStringLiteral("grpConsulta"));
    grpConsulta->setToolTip(printHint);
    grpConsulta->setAutoFillBackground(true);
    chartView_ = new QChartView(grpConsulta);
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setToolTip(printHint);
    leftTitle_ = new VerticalTitle(grpConsulta);
    bottomTitle_ = new QLabel(grpConsulta);
    bottomTitle_->setAlignment(Qt::AlignCenter);
    auto* chartLayout = new QGridLayout(grpConsulta);
    chartLayout->setContentsMargins(4, 4, 4, 4);
    chartLayout->addWidget(leftTitle_, 0, 0);
    chartLayout->addWidget(chartView_, 0, 1);
    chartLayout->addWidget(bottomTitle_, 1, 1);
    grpConsulta->installEventFilter(this);
    chartView_->viewport()->installEventFilter(this);

    cmdColuna = new QToolButton(this);
    cmdColuna->setObjectName(QStringLiteral("cmdColuna"));
    cmdColuna->setToolTip(QStringLiteral("Grafico de Colunas"));
    cmdColuna->setIcon(drawnIcon(true));
    cmdColuna->setIconSize(QSize(24, 24));
    cmdLinha = new QToolButton(this);
    cmdLinha->setObjectName(QStringLiteral("cmdLinha"));
    cmdLinha->setToolTip(QStringLiteral("Grafico de Linhas"));
    cmdLinha->setIcon(drawnIcon(false));
    cmdLinha->setIconSize(QSize(24, 24));
    cmdFim = new QPushButton(QStringLiteral("&Voltar"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdColuna);
    buttons->addWidget(cmdLinha);
    buttons->addStretch();
    buttons->addWidget(cmdFim);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grpConsulta, 1);
    layout->addLayout(buttons);

    connect(cmdColuna, &QToolButton::clicked, this, &frmGEMQXGraf::drawColumnChart);
    connect(cmdLinha, &QToolButton::clicked, this, &frmGEMQXGraf::drawLineChart);
    connect(cmdFim, &QPushButton::clicked, this, &frmGEMQXGraf::closeWindow);
}

bool frmGEMQXGraf::load(Screen* caller)
{
    bool tooFew = false;
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        if (!placed_) {
            resize(FlexGrid::twipsToPixels(10860), FlexGrid::twipsToPixels(5985));
            PlaceOnScreen(this, 6, 6);
            RescaleAndFix(this);
            placed_ = true;
        }
        try {
            const GridData& grid = RequireChild<FlexGrid>(caller, QStringLiteral("grdconsulta"))->data();
            tooFew = grid.rows() - 1 <= 1;
            // Everything the drawings need is taken now: the ranking screen may sort its
            // grid again or close while the graph stays open.
            points_ = tooFew ? QList<RankingPoint>() : TakeRankingPoints(grid);
        } catch (const AppError& e) {
            ShowError(e);
            CloseMainWindow();
            return false;
        }
        cmdColuna->setEnabled(!tooFew);
        cmdLinha->setEnabled(!tooFew);
        if (tooFew) {
            view_ = View::None;
            showChart(new QChart);
        } else {
            drawLineChart();
        }
        QCoreApplication::processEvents();
    }
    if (tooFew)
        MsgBox(kGraphTooFewRows);
    return true;
}

void frmGEMQXGraf::showTitles(const QString& left, const QString& bottom)
{
    leftTitle_->setText(left);
    bottomTitle_->setText(bottom);
}

QString frmGEMQXGraf::leftTitle() const { return leftTitle_->text(); }
QString frmGEMQXGraf::bottomTitle() const { return bottomTitle_->text(); }
QChart* frmGEMQXGraf::chart() const { return chartView_->chart(); }

void frmGEMQXGraf::showChart(QChart* chart)
{
    chart->setBackgroundRoundness(0);
    chart->setMargins(kChartMargins);
    chart->setLocalizeNumbers(true);
    chart->setLocale(Workstation::locale());
    new LegendBeside(chart);
    // The view gives the old chart back to its owner.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;
}

void frmGEMQXGraf::drawColumnChart()
{
    view_ = View::Columns;
    showTitles(QString(), kShareTitle);
    // One bar set per point, its value in its own category only, so that each column
    // has its own colour and legend text.
    auto* series = new QStackedBarSeries;
    const qsizetype n = points_.size();
    for (qsizetype i = 0; i < n; ++i) {
        auto* set = new QBarSet(points_[i].name);
        set->setColor(RankingPointColor(int(i + 1)));
        for (qsizetype j = 0; j < n; ++j)
            set->append(j == i ? points_[i].value.toDouble() : 0.0);
        series->append(set);
    }
    series->setBarWidth(0.8);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(distinctLabels(points_));
    categories->setLabelsAngle(-90);
    categories->setTruncateLabels(false);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    values->setMin(qMin(0.0, values->min()));
    values->applyNiceNumbers();
    values->setLabelFormat(QStringLiteral("%.0f"));
    showChart(chart);
}

void frmGEMQXGraf::drawLineChart()
{
    view_ = View::Pie;
    showTitles(kShareTitle, QString());
    auto* series = new QPieSeries;
    for (qsizetype i = 0; i < points_.size(); ++i) {
        QPieSlice* slice = series->append(points_[i].label, points_[i].value.toDouble());
        slice->setColor(RankingPointColor(int(i + 1)));
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    // The pie is sized again whenever the chart's room changes, so that its labels
    // always fit beside it, and the labels are laid out again around it.
    auto* labels = new PieLabels(chart, series);
    const auto fit = [chart, series, labels] {
        fitPieToLabels(chart, series);
        labels->layOut();
    };
    fit();
    connect(chart, &QChart::plotAreaChanged, series, fit);
    // The legend names the points; the slices carry the shares as shown.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < points_.size(); ++i)
        markers[i]->setLabel(points_[i].name);
    showChart(chart);
}

void frmGEMQXGraf::printChart()
{
    try {
        TelaOptImp().showPrinter();
        QCoreApplication::processEvents();
        if (CheckPrinterOrientation(PrintOrientation::Portrait)) {
            PrintPage& printer = Printer();
            // The picture spans the printable width, whatever margin a report left.
            printer.setScaleLeft(0);
            printer.paintPicture(grpConsulta->grab(), printer.currentX(), printer.pageHeight() / 4,
                                 printer.scaleWidth(), printer.scaleHeight() / 2);
        }
    } catch (const AppError& e) {
        if (e.number() != ErrNo::PrintCancelled)
            ShowError(e);
    }
    // Whatever happened, the job is ended so that the next report starts afresh.
    EndPrintJob();
}

bool frmGEMQXGraf::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        printChart();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmGEMQXGraf::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmGEMQXGraf::closeWindow()
{
    // Inside the main window the frame closes, and the graph with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

frmGEMQXGraf* OpenRankingGraph(Screen* caller, const QString& caption, const QString& menuItem)
{
    caller->setEnabled(false);
    if (!menuItem.isEmpty())
        SetMenuItemEnabled(menuItem, false);
    const auto giveBack = qScopeGuard([&] {
        caller->setEnabled(true);
        if (!menuItem.isEmpty())
            SetMenuItemEnabled(menuItem, true);
    });
    QPointer<frmGEMQXGraf>& graph = openGraph();
    const bool opening = !graph;
    if (!graph)
        graph = new frmGEMQXGraf;
    graph->setWindowTitle(caption);
    if (!graph->load(caller))
        return nullptr;
    ShowChildWindow(graph);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(graph->parentWidget())) {
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Where the graph places itself as it loads: a sixth of the room the screen
        // leaves beside it, from the top and from the left, in the main window's area
        // (the area would put it where it covers the least, often flush in its far
        // corner). A reload of the open graph leaves it where its user put it.
        if (opening)
            PlaceOnScreen(frame, 6, 6);
        frame->show();
    }
    return graph;
}
