// The ranking graph: its points taken from grid data, and the graph opened from a
// ranking screen in miniature: both views, a caller that sorts or closes while the
// graph stays open, and printing the picture.
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/frmGEMQXGraf.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/Boxes.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Every test that opens the graph passes this caption to OpenRankingGraph, and the ranked-points
// test expects it back as the window title, accents included.
const QString kCaption = QStringLiteral("ABC Movimentação para Produção por Família de Materiais");

// Row i of the ranking: family FAMii, its share as shown in column 5 ("39,10 %" for
// row 1) and as a plain number in column 9 ("39,1"); row 11 has 3,456.
GridData RankingData(int rankedRows)
{
    // Row 0 holds the titles, so the grid ends with rankedRows + 1 rows and ranking row i sits at
    // grid row i. RankingData(0) is a grid with titles and no ranking.
    GridData d;
    d.setCols(10);
    d.setRows(1);
    d.setTextMatrix(0, 0, QStringLiteral("Família"));
    d.setTextMatrix(0, 5, QStringLiteral("% Part."));
    for (int i = 1; i <= rankedRows; ++i) {
        // Row 12 gives "28,2" and row 25 gives "15,5". Row 11 breaks the pattern with three
        // decimals, so a sum that includes it shows whether decimals get lost. Rows from 41 on
        // would turn negative, so keep rankedRows below that.
        const QString share = i == 11 ? QStringLiteral("3,456") : QStringLiteral("%1,%2").arg(40 - i).arg(i % 10);
        QStringList row(10);
        row[0] = QStringLiteral("FAM%1").arg(i, 2, 10, QLatin1Char('0'));
        // The shown text is the plain share with a second decimal: "39,1" becomes "39,10 %". Row
        // 11 shows a rounded "3,46 %" while column 9 keeps "3,456", so a test can tell which of
        // the two columns a value came from.
        row[5] = (i == 11 ? QStringLiteral("3,46") : share + u'0') + QStringLiteral(" %");
        row[9] = share;
        d.addRow(row);
    }
    return d;
}

// A ranking screen in miniature holding that ranking.
class RankingScreen : public Screen {
public:
    explicit RankingScreen(int rankedRows) : RankingScreen(RankingData(rankedRows)) {}
    explicit RankingScreen(const GridData& ranking) : Screen(QStringLiteral("frmGemQXEstEst"))
    {
        // The grid is a child of the screen and is destroyed with it. OpenRankingGraph is handed
        // the screen alone, so the grid has to hang on the screen before the graph is asked for.
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
        grdconsulta->setData(ranking);
        show();
    }
    // Reading starts at row 1 to skip the titles, so entry 0 of the result lines up with point 0
    // of the graph.
    QStringList column(int col) const
    {
        QStringList texts;
        for (int r = 1; r < grdconsulta->rows(); ++r)
            texts << grdconsulta->textMatrix(r, col);
        return texts;
    }
    FlexGrid* grdconsulta;
};

// The result is null both when the chart has no series and when its first series is of another
// type, because value(0) on an empty list yields a null pointer. Callers assert on it before they
// use it.
QPieSeries* PieOf(const frmGEMQXGraf& g) { return qobject_cast<QPieSeries*>(g.chart()->series().value(0)); }
QStackedBarSeries* BarsOf(const frmGEMQXGraf& g)
{
    return qobject_cast<QStackedBarSeries*>(g.chart()->series().value(0));
}

QStringList Names(const frmGEMQXGraf& g)
{
    // The names keep the order of points(), so callers can compare the list directly with legend
    // texts and take its last entry for "OUTRAS".
    QStringList names;
    for (const RankingPoint& p : g.points())
        names << p.name;
    return names;
}

QStringList Labels(const frmGEMQXGraf& g)
{
    QStringList labels;
    for (const RankingPoint& p : g.points())
        labels << p.label;
    return labels;
}

// Calls TakeRankingPoints on bare grid data, with no window involved. Up to ten rows give one
// point each. From the eleventh on, the rows are summed into one further point whose label is
// built from the sum with one decimal.
TEST(RankingPoints, TenRankedRowsAsTheyStandAndTheRestAsOutras)
{
    struct Case {
        int rows;
        qsizetype points;
        const char* lastName;
        const char* lastValue;
        const char* lastLabel;
    };
    // For 25 rows the last point sums rows 11 to 25: 3,456 for row 11 plus 306,9 for rows 12 to 25
    // makes 310.356, labelled "310,4 %". Expected values are written with a decimal point because
    // fromCText reads them, while the grid uses the comma.
    const Case cases[] = {
        {0, 0, nullptr, nullptr, nullptr},
        {1, 1, "FAM01", "39.1", "39,10 %"},
        {10, 10, "FAM10", "30", "30,00 %"},
        {11, 11, "OUTRAS", "3.456", "3,5 %"},   // row 11 alone, one decimal
        {25, 11, "OUTRAS", "310.356", "310,4 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const GridData ranking = RankingData(c.rows);
        const QList<RankingPoint> points = TakeRankingPoints(ranking);
        ASSERT_EQ(points.size(), c.points);
        // An empty ranking gives an empty list, on which first() and last() must not be called.
        if (!c.points)
            continue;
        EXPECT_EQ(points.first().name, QStringLiteral("FAM01"));
        EXPECT_EQ(points.last().name, QLatin1String(c.lastName));
        EXPECT_EQ(points.last().value, *Decimal::fromCText(QLatin1String(c.lastValue)));
        EXPECT_EQ(points.last().label, QString::fromUtf8(c.lastLabel));
    }

    // A share that does not read as a number counts 0 in "OUTRAS"; a ranked one keeps
    // its label as shown.
    GridData ranking = RankingData(13);
    // Row 12 lies in the summed part and row 2 among the ranked ones, so the two unreadable shares
    // take different paths. The sum is then 3.456 + 0 + 27.3 = 30.756.
    ranking.setTextMatrix(12, 9, QStringLiteral("n/d"));
    ranking.setTextMatrix(2, 9, QString());
    const QList<RankingPoint> points = TakeRankingPoints(ranking);
    EXPECT_EQ(points[1].value, Decimal());
    // The label comes from column 5, which was left alone, so it still reads "38,20 %" although
    // the value taken from column 9 is 0.
    EXPECT_EQ(points[1].label, QStringLiteral("38,20 %"));
    EXPECT_EQ(points.last().value, *Decimal::fromCText(QStringLiteral("30.756")));
    EXPECT_EQ(points.last().label, QStringLiteral("30,8 %"));
}

// Shared base of the graph tests. The scripted boxes record the messages shown, so a test can
// check their text or that none appeared.
class RankingGraph : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The print handler and the recorded pages outlive a single test. GraphPrint installs a
        // handler that refers to its own fixture, so it has to be removed here, before that
        // fixture is destroyed.
        PrintSeam::install({});
        PrintSeam::clearPages();
    }
    ScriptedBoxes boxes;
};

TEST_F(RankingGraph, TenRankedPointsAndTheRestAsOutras)
{
    struct Case {
        int rows;
        qsizetype points;
        const char* lastName;
        const char* lastValue;
        const char* lastLabel;
    };
    const Case cases[] = {
        {2, 2, "FAM02", "38.2", "38,20 %"},
        {5, 5, "FAM05", "35.5", "35,50 %"},
        {11, 11, "OUTRAS", "3.456", "3,5 %"},   // row 11 alone, one decimal
        {25, 11, "OUTRAS", "310.356", "310,4 %"},
        {30, 11, "OUTRAS", "373.356", "373,4 %"},
    };
    // Holds the graph of the first round. Each round destroys its screen while the graph stays
    // open, and the next request has to return this same window filled with the new ranking.
    frmGEMQXGraf* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        RankingScreen screen(c.rows);
        frmGEMQXGraf* g = OpenRankingGraph(&screen, kCaption, QStringLiteral("mnuGemQXEstEst"));
        ASSERT_TRUE(g);
        // A second request reloads the open graph.
        if (!first)
            first = g;
        EXPECT_EQ(g, first);
        // The graph does not lock its caller: the screen stays usable, and the menu item named in
        // the call is enabled once the graph is open.
        EXPECT_TRUE(screen.isEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuGemQXEstEst")));
        EXPECT_EQ(g->windowTitle(), kCaption);
        EXPECT_TRUE(boxes.shown().isEmpty());

        ASSERT_EQ(g->points().size(), c.points);
        EXPECT_EQ(Names(*g).first(), QStringLiteral("FAM01"));
        EXPECT_EQ(Labels(*g).first(), QStringLiteral("39,10 %"));
        EXPECT_EQ(g->points().first().value, Decimal(39.1));
        EXPECT_EQ(Names(*g).last(), QLatin1String(c.lastName));
        EXPECT_EQ(g->points().last().value, *Decimal::fromCText(QLatin1String(c.lastValue)));
        EXPECT_EQ(Labels(*g).last(), QString::fromUtf8(c.lastLabel));
        // Ranked points carry the screen's own share texts.
        EXPECT_EQ(Labels(*g).mid(0, 10), screen.column(5).mid(0, 10));

        // The second view is drawn at load: a pie whose slices show the labels and
        // whose legend names the points.
        EXPECT_EQ(g->view(), frmGEMQXGraf::View::Pie);
        EXPECT_EQ(g->leftTitle(), QStringLiteral("% de Participação"));
        EXPECT_EQ(g->bottomTitle(), QString());
        QPieSeries* pie = PieOf(*g);
        ASSERT_TRUE(pie);
        ASSERT_EQ(pie->count(), c.points);
        QStringList sliceLabels, legend;
        for (QPieSlice* s : pie->slices())
            sliceLabels << s->label();
        // By default a pie's legend marker repeats the label of its slice. Here the slice carries
        // the share and the marker the family name, so the two lists are gathered and compared
        // separately.
        for (QLegendMarker* m : g->chart()->legend()->markers(pie))
            legend << m->label();
        EXPECT_EQ(sliceLabels, Labels(*g));
        EXPECT_EQ(legend, Names(*g));
        EXPECT_DOUBLE_EQ(pie->slices().last()->value(), g->points().last().value.toDouble());
        EXPECT_TRUE(g->cmdColuna->isEnabled());
        EXPECT_TRUE(g->cmdLinha->isEnabled());
    }
}

// The slice labels as drawn: every text item of the chart that shows.
QStringList ShownTexts(const frmGEMQXGraf& g)
{
    QStringList texts;
    // The whole scene is searched, so legend and other chart texts are returned too. Scene items
    // are not necessarily QObjects, which is why the cast is a dynamic_cast. Callers look for the
    // texts they want in the list and must not rely on its order.
    for (QGraphicsItem* item : g.chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

TEST_F(RankingGraph, ThePieShowsEverySliceLabelWhole)
{
    // Eleven slices, labels as long as the ranking gives them, the window at the size it
    // opens in and enlarged.
    RankingScreen screen(30);
    frmGEMQXGraf* g = OpenRankingGraph(&screen, kCaption);
    ASSERT_TRUE(g);
    // Both sizes are worked out before the loop starts, so the second is one and a half times the
    // opening size and does not depend on the resize done in the first round.
    for (const QSize size : {g->size(), g->size() * 3 / 2}) {
        SCOPED_TRACE(size.width());
        g->resize(size);
        QApplication::processEvents();
        g->grpConsulta->grab();  // lays the chart out as the printed picture takes it
        const QStringList shown = ShownTexts(*g);
        for (const QString& label : Labels(*g))
            EXPECT_TRUE(shown.contains(label)) << label.toStdString() << " among " << shown.join(u'|').toStdString();
        // A text that does not fit would be drawn cut, ending in the ellipsis character or in
        // three dots, so both forms are looked for in all visible texts.
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains(QStringLiteral("..."))) << text.toStdString();
    }
}

// Family names as long as the demo's ("HIDRAULICO-Componentes hidráulicos"): the legend
// beside the chart shows each name whole, in both views, at the size the graph opens in
// on a 1024 x 768 and on a 1280 x 1024 screen, and no text of the chart is cut short.
TEST_F(RankingGraph, TheLegendShowsTheFamilyNamesWhole)
{
    const char* families[] = {"EMBALAGEM-Embalagens",
                              "ELETRICO-Material elétrico",
                              "HIDRAULICO-Componentes hidráulicos",
                              "ACO-Aços, chapas, barras e tubos",
                              "PINTURA-Tintas, primers e solventes",
                              "FIXADORES-Parafusos, porcas e arruelas",
                              "PRODACAB-Produtos acabados",
                              "-",
                              "SEMCADASTR-"};
    // Nine rows stay within the ten ranked ones, so no family disappears into "OUTRAS" and all
    // nine names must turn up in the legend.
    GridData ranking = RankingData(9);
    for (int r = 1; r <= 9; ++r)
        ranking.setTextMatrix(r, 0, QString::fromUtf8(families[r - 1]));
    // Each size gets a graph of its own, sized as it loads: one left open would be
    // reloaded at the size it has.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<frmGEMQXGraf*>(w))
            open->cmdFim->click();
    // Closing leaves the deletion to a posted event. Without this call the closed graphs could
    // still exist when the next one is requested.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QSize screenSize : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(screenSize.width());
        // The screen size is set before the graph is opened, because the graph takes its size from
        // it while loading.
        OverrideScreenSize(screenSize);
        RankingScreen screen(ranking);
        // The QPointer turns null when the graph is deleted, which lets the end of the round prove
        // that the window is really gone.
        QPointer<frmGEMQXGraf> g = OpenRankingGraph(&screen, kCaption);
        ASSERT_TRUE(g);
        // The graph opens in the pie view, so the pie is checked first and a click on cmdColuna
        // then leads to the columns.
        for (bool columns : {false, true}) {
            SCOPED_TRACE(columns ? "columns" : "pie");
            if (columns)
                QTest::mouseClick(g->cmdColuna, Qt::LeftButton);
            QApplication::processEvents();
            g->grpConsulta->grab();
            const QStringList shown = ShownTexts(*g);
            for (const char* family : families)
                EXPECT_TRUE(shown.contains(QString::fromUtf8(family)))
                    << family << " among " << shown.join(u'|').toStdString();
            for (const QString& text : shown)
                EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains(QStringLiteral("...")))
                    << text.toStdString();
            // The legend stands beside the plot, not over it.
            const QRectF legend = g->chart()->legend()->geometry();
            // Legend geometry, plot area and chart rectangle are all in the chart's own
            // coordinates, so their edges can be compared directly.
            EXPECT_GE(legend.left(), g->chart()->plotArea().right());
            EXPECT_LE(legend.right(), g->chart()->rect().right());
        }
        g->cmdFim->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(g);
    }
    // The override holds beyond the loop, so it is reset with an invalid size before later tests
    // open graphs.
    OverrideScreenSize(QSize());
}

// A ranking whose last shares are small, side by side in the pie: their labels are
// drawn each clear of every other, inside the chart, at the size the graph opens in and
// enlarged.
TEST_F(RankingGraph, NoSliceLabelCoversAnother)
{
    // The shares add up to 99, and a pie scales its slices to their sum. The last six together
    // make 2,33, about 8.5 degrees of the circle, and the smallest gets less than a tenth of a
    // degree. Labels placed straight beside such slices would pile up.
    const char* shares[][2] = {{"60", "60,00 %"},  {"25", "25,00 %"},   {"8,5", "8,50 %"},  {"3,17", "3,17 %"},
                               {"1,2", "1,20 %"},  {"0,8", "0,80 %"},   {"0,2", "0,20 %"},  {"0,07", "0,07 %"},
                               {"0,04", "0,04 %"}, {"0,02", "0,02 %"}};
    GridData ranking;
    ranking.setCols(10);
    ranking.setRows(1);
    for (int i = 0; i < 10; ++i) {
        QStringList row(10);
        row[0] = QStringLiteral("FAM%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        row[5] = QString::fromUtf8(shares[i][1]);
        row[9] = QString::fromUtf8(shares[i][0]);
        ranking.addRow(row);
    }
    RankingScreen screen(ranking);
    frmGEMQXGraf* g = OpenRankingGraph(&screen, kCaption);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->view(), frmGEMQXGraf::View::Pie);
    const QStringList labels = Labels(*g);
    for (const QSize size : {g->size(), g->size() * 3 / 2}) {
        SCOPED_TRACE(size.width());
        g->resize(size);
        QApplication::processEvents();
        g->grpConsulta->grab();
        QList<QPair<QString, QRectF>> drawn;
        // The filter on the label texts leaves out the legend, which shows family names. It works
        // because the ten labels are all different from one another and from those names.
        for (QGraphicsItem* item : g->chart()->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                text && text->isVisible() && labels.contains(text->toPlainText()))
                drawn.append({text->toPlainText(), text->sceneBoundingRect()});
        QStringList shown;
        for (const auto& d : drawn)
            shown << d.first;
        // Scene order is not label order, so both lists are sorted. They are compared as lists, so
        // a label drawn twice fails the test just as a missing one does.
        shown.sort();
        QStringList wanted = labels;
        wanted.sort();
        EXPECT_EQ(shown, wanted);
        const QRectF chartArea = g->chart()->sceneBoundingRect();
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            EXPECT_TRUE(chartArea.contains(drawn[i].second)) << drawn[i].first.toStdString();
            // Starting at i + 1 checks each pair once, 45 pairs for ten labels, and never a
            // rectangle against itself. All rectangles are in scene coordinates.
            for (qsizetype j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE(drawn[i].second.intersects(drawn[j].second))
                    << drawn[i].first.toStdString() << " and " << drawn[j].first.toStdString();
        }
    }
}

// The axis titles swap with the view: the share title stands on the left for the pie and at the
// bottom for the columns, and the other title is empty.
TEST_F(RankingGraph, TheColumnViewAndBack)
{
    RankingScreen screen(30);
    frmGEMQXGraf* g = OpenRankingGraph(&screen, kCaption);
    QTest::mouseClick(g->cmdColuna, Qt::LeftButton);
    EXPECT_EQ(g->view(), frmGEMQXGraf::View::Columns);
    EXPECT_EQ(g->leftTitle(), QString());
    EXPECT_EQ(g->bottomTitle(), QStringLiteral("% de Participação"));
    QStackedBarSeries* bars = BarsOf(*g);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 11);
    // Each point is a column of its own colour, named in the legend, standing at its
    // label on the bottom axis.
    const QList<QBarSet*> sets = bars->barSets();
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sets[i]->label(), g->points()[i].name);
        // Each set has a value for all eleven categories but only its own is not zero. As the sets
        // are stacked, the zeros add no height, so category i shows one column as high as point i.
        for (int j = 0; j < 11; ++j)
            EXPECT_DOUBLE_EQ(sets[i]->at(j), i == j ? g->points()[i].value.toDouble() : 0.0);
    }
    auto* axis = qobject_cast<QBarCategoryAxis*>(g->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->categories(), Labels(*g));
    // Point 7 would be the light grey of colour 7; it takes colour 0.
    EXPECT_EQ(sets[6]->color(), RankingPointColor(0));
    // Points 7 and 8 stand side by side, so the replacement colour must not match that of the next
    // one.
    EXPECT_NE(sets[6]->color(), sets[7]->color());

    QTest::mouseClick(g->cmdLinha, Qt::LeftButton);
    EXPECT_EQ(g->view(), frmGEMQXGraf::View::Pie);
    EXPECT_EQ(g->leftTitle(), QStringLiteral("% de Participação"));
    EXPECT_EQ(g->bottomTitle(), QString());
    ASSERT_TRUE(PieOf(*g));
    EXPECT_EQ(PieOf(*g)->slices()[6]->color(), RankingPointColor(0));
}

// Two points are the least that get drawn. With one, the window still opens and is returned, but
// it shows a message, disables both view buttons and leaves the chart without a series.
TEST_F(RankingGraph, ASingleRankedRowDrawsNothing)
{
    RankingScreen screen(1);
    frmGEMQXGraf* g = OpenRankingGraph(&screen, kCaption);
    ASSERT_TRUE(g);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Dados insuficientes para gerar um grafico")});
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_FALSE(g->cmdColuna->isEnabled());
    EXPECT_FALSE(g->cmdLinha->isEnabled());
    EXPECT_TRUE(g->chart()->series().isEmpty());
    EXPECT_TRUE(screen.isEnabled());
}

TEST_F(RankingGraph, KeepsItsPairsWhenTheRankingIsSortedAgainOrClosed)
{
    // The screen is on the heap so that the test can delete it while the graph is still open.
    auto* screen = new RankingScreen(12);
    frmGEMQXGraf* g = OpenRankingGraph(screen, kCaption);
    const QStringList names = Names(*g), labels = Labels(*g);
    // Ascending order on column 9 brings row 11 with 3,456 to the top. A graph that read the grid
    // again when switching views would then start with FAM11 and not FAM01.
    screen->grdconsulta->sort(9, FlexGrid::SortNumericAscending);
    QTest::mouseClick(g->cmdColuna, Qt::LeftButton);
    EXPECT_EQ(Names(*g), names);
    EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(g->chart()->axes(Qt::Horizontal).value(0))->categories(), labels);
    EXPECT_EQ(BarsOf(*g)->barSets().first()->label(), QStringLiteral("FAM01"));
    EXPECT_DOUBLE_EQ(BarsOf(*g)->barSets().first()->at(0), 39.1);

    screen->close();
    // From here on the grid no longer exists. The two clicks redraw both views, which can work
    // only from the points the graph has kept for itself.
    delete screen;
    QTest::mouseClick(g->cmdLinha, Qt::LeftButton);
    QTest::mouseClick(g->cmdColuna, Qt::LeftButton);
    EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(g->chart()->axes(Qt::Horizontal).value(0))->categories(), labels);
}

TEST_F(RankingGraph, VoltarAndEscClose)
{
    RankingScreen screen(3);
    // The first round closes with the button, the second with Esc. Closing destroys the graph, so
    // the second round opens a new one from the same screen.
    for (bool byEsc : {false, true}) {
        QPointer<frmGEMQXGraf> g = OpenRankingGraph(&screen, kCaption);
        if (byEsc)
            QTest::keyClick(g.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(g->cmdFim, Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(g) << byEsc;
    }
}

class GraphPrint : public RankingGraph {
protected:
    void SetUp() override
    {
        answer.orientation = PrintOrientation::Portrait;
        answer.copies = 2;
        answer.pdfFile = dir.filePath(QStringLiteral("grafico.pdf"));
        PrintSeam::clearPages();
        // The handler returns the answer member as it stands when the dialog is asked for, so a
        // test can change answer between two prints without installing the handler again.
        PrintSeam::install([this](const PrintDialog&) { return answer; });
        graph = OpenRankingGraph(&screen, kCaption);
    }
    void doubleClickChart()
    {
        // A chart view receives its mouse events on the viewport, so the double click is sent
        // there and not to the view itself.
        QWidget* chartArea = graph->findChild<QChartView*>()->viewport();
        QTest::mouseDClick(chartArea, Qt::LeftButton, {}, chartArea->rect().center());
    }
    // Where the picture must go: a quarter of the sheet down, the printable width, half
    // the printable height.
    static QRectF expectedPlace()
    {
        // The offset is taken from the full sheet height, the size from the printable area. The
        // two heights differ, so mixing them up would move the picture.
        return {0, Printer().pageHeight() / 4, Printer().scaleWidth(), Printer().scaleHeight() / 2};
    }

    QTemporaryDir dir;
    PrintSeam::Answer answer;
    RankingScreen screen{12};
    frmGEMQXGraf* graph = nullptr;
};

TEST_F(GraphPrint, ADoubleClickPrintsThePictureOnAPortraitPage)
{
    doubleClickChart();
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    // Comparing with a list of one rectangle checks the place and also that the page holds exactly
    // one picture.
    EXPECT_EQ(PrintSeam::pages()[0].pictures, QList<QRectF>{expectedPlace()});
    EXPECT_GT(Printer().pageHeight(), Printer().scaleHeight());
    QFile pdf(answer.pdfFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 2000);
    // The dialog answered two copies, so finding one here shows that the count is reset after the
    // job.
    EXPECT_EQ(TelaOptImp().copies, 1);
}

TEST_F(GraphPrint, CancelRefusalAndErrorsEndTheJob)
{
    struct Case {
        const char* what;
        bool accept;
        int orientation;
        bool unwritable;
        int reply;
        bool printed;
        const char* box;  // the start of the one box shown, or none
    };
    // A reply of 0 means that no answer is scripted for a message box. The "falta" folder is never
    // created in the temporary directory, so the file in it cannot be opened and the print fails
    // with the error box.
    const Case cases[] = {
        {"cancel", false, PrintOrientation::Portrait, false, 0, false, nullptr},
        {"landscape, No", true, PrintOrientation::Landscape, false, Mb::No, false,
         "A impressora esta configurada para imprimir no modo paisagem.\n\rNo entanto é possível imprimir este "
         "relatorio no modo retrato.\n\rDeseja prosseguir?"},
        {"landscape, Yes", true, PrintOrientation::Landscape, false, Mb::Yes, true,
         "A impressora esta configurada para imprimir no modo paisagem."},
        {"printer error", true, PrintOrientation::Portrait, true, 0, false, "Error #  482"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintSeam::clearPages();
        boxes.clear();
        if (c.reply)
            boxes.answer(c.reply);
        answer.accept = c.accept;
        answer.orientation = c.orientation;
        answer.pdfFile = dir.filePath(c.unwritable ? QStringLiteral("falta/grafico.pdf") : QStringLiteral("g.pdf"));
        // Any count other than one will do here: it makes the reset checked after the job visible
        // in the cancelled and failed cases too.
        TelaOptImp().copies = 3;
        // The double click goes to the frame around the chart this time, which starts the same
        // print as one on the chart.
        QTest::mouseDClick(graph->grpConsulta, Qt::LeftButton);

        // A page may have been started without a picture on it, so a case counts as printed only
        // when the first page holds one.
        const bool printed = !PrintSeam::pages().isEmpty() && !PrintSeam::pages()[0].pictures.isEmpty();
        EXPECT_EQ(printed, c.printed);
        if (c.box) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.box))) << boxes.last().text.toStdString();
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        // The job was ended: the copies are back to one and the next print goes through.
        EXPECT_EQ(TelaOptImp().copies, 1);
        PrintSeam::clearPages();
        boxes.clear();
        // A fresh answer accepts the dialog, so after this the second print must succeed whatever
        // the case before it did.
        answer = PrintSeam::Answer();
        answer.orientation = PrintOrientation::Portrait;
        answer.pdfFile = dir.filePath(QStringLiteral("depois.pdf"));
        QTest::mouseDClick(graph->grpConsulta, Qt::LeftButton);
        ASSERT_EQ(PrintSeam::pages().size(), 1);
        EXPECT_EQ(PrintSeam::pages()[0].pictures, QList<QRectF>{expectedPlace()});
        EXPECT_EQ(boxes.count(), 0);
    }
}

}  // namespace
