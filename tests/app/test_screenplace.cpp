// Where the dialogs a screen opens beside it stand in the main window's area, and what
// the screen keeps meanwhile: the ranking graph places itself a sixth of the room the
// screen leaves beside it from the top and from the left, whole inside the area, on
// screens of several sizes; the screen that opened the graph or the export dialog keeps
// its room, maximised or not, while the dialog stands beside it and after it closes. And
// a minimised screen restored through "&Janela": it comes back with its room, and the
// screens still minimised stand as icons along the area's bottom, each whole.
#include "MainWindowFixture.h"
#include "common/ui/ActiveWindow.h"
#include "dialogs/ui/frmGEMQXGraf.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "tests/support/ScreenRoom.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

namespace {

// A ranking screen in miniature, in the main window's area: its grid holds twelve
// ranked families, the share in columns 5 and 9 as the graph reads them.
class RankedFamilies : public Screen {
public:
    RankedFamilies() : Screen(QStringLiteral("frmGemQXEstEst"))
    {
        setWindowTitle(QStringLiteral("ABC Movimentação de Materiais"));
        grdconsulta = ResultGrid(this);
        grdconsulta->setCols(10);
        grdconsulta->setRows(1);
        grdconsulta->setFormatString(QStringLiteral("<Família de Materiais|<U/M|>Nº de registros"));
        for (int i = 1; i <= 12; ++i) {
            QStringList row(10);
            row[0] = QStringLiteral("FAM%1-Família de materiais número %1").arg(i, 2, 10, QLatin1Char('0'));
            row[1] = QStringLiteral("KG");
            row[2] = QString::number(100 + i);
            row[5] = QStringLiteral("%1,00 %").arg(20 - i);
            row[9] = QString::number(20 - i);
            grdconsulta->addRow(row);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grdconsulta);
        resize(700, 400);
    }
    FlexGrid* grdconsulta;
};

class DialogsBesideAScreen : public MainWindowFixture {
protected:
    RankedFamilies* openRanking()
    {
        auto* ranking = new RankedFamilies;
        ShowChildWindow(ranking);
        QCoreApplication::processEvents();
        return ranking;
    }
    static QMdiSubWindow* frameOf(QWidget* w) { return qobject_cast<QMdiSubWindow*>(ScreenFrame(w)); }
};

struct PlaceCase {
    const char* name;
    QSize screen;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class GraphPlace : public DialogsBesideAScreen, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(GraphPlace, TheGraphOpensASixthOfTheFreeRoomFromTheTopAndTheLeft)
{
    const QSize screen = GetParam().screen;
    startMainWindow(screen);
    RankedFamilies* ranking = openRanking();
    frmGEMQXGraf* graph =
        OpenRankingGraph(ranking, QStringLiteral("ABC Movimentação para Produção por Família de Materiais"));
    ASSERT_TRUE(graph);
    QCoreApplication::processEvents();
    QMdiSubWindow* frame = frameOf(graph);
    ASSERT_TRUE(frame);
    const QRect placed = frame->geometry();
    EXPECT_EQ(placed.topLeft(),
              QPoint((screen.width() - placed.width()) / 6, (screen.height() - placed.height()) / 6))
        << placed.x() << ',' << placed.y() << ' ' << placed.width() << 'x' << placed.height();
    // Whole in the area: not flush in its far corner, nothing of it out of reach.
    const QRect area = MainWindow()->area()->viewport()->rect();
    EXPECT_TRUE(area.contains(placed));
    EXPECT_GT(area.right() - placed.right(), 0);
    EXPECT_GT(area.bottom() - placed.bottom(), 0);

    // Asked again while it is open, the graph reloads where its user put it.
    frame->move(placed.topLeft() + QPoint(30, 20));
    ASSERT_EQ(OpenRankingGraph(ranking, QStringLiteral("ABC Movimentação para Produção por Família de Materiais")),
              graph);
    EXPECT_EQ(frame->pos(), placed.topLeft() + QPoint(30, 20));
}

INSTANTIATE_TEST_SUITE_P(Screens, GraphPlace,
                         ::testing::Values(PlaceCase{"At1024x768", {1024, 768}}, PlaceCase{"At1280x1024", {1280, 1024}},
                                           PlaceCase{"At1920x1080", {1920, 1080}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The graph and the export dialog beside the ranking, which is usable again as soon as
// they have loaded: the ranking keeps its room, at the size it opened in or maximised by
// its user, while the dialog stands and once it has closed by its own button.
struct BesideCase {
    const char* name;
    bool graph;  // else the export dialog
    bool maximised;
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class ScreenBesideItsDialog : public DialogsBesideAScreen, public ::testing::WithParamInterface<BesideCase> {};

TEST_P(ScreenBesideItsDialog, KeepsItsRoom)
{
    const BesideCase& c = GetParam();
    startMainWindow(QSize(1024, 768));
    RankedFamilies* ranking = openRanking();
    if (c.maximised)
        frameOf(ranking)->showMaximized();
    QCoreApplication::processEvents();
    const ScreenRoom room = ScreenRoomOf(ranking);
    ASSERT_EQ(room.state, c.maximised ? u"maximised" : u"normal");

    QPointer<QWidget> dialog;
    if (c.graph)
        dialog = OpenRankingGraph(ranking, QStringLiteral("ABC Movimentação para Produção por Família de Materiais"));
    else
        dialog = OpenGridExport(ranking);
    ASSERT_TRUE(dialog);
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveChildWindow(), dialog.data());
    EXPECT_EQ(ScreenRoomOf(ranking), room) << "beside the dialog";

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdFim")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(ScreenRoomOf(ranking), room);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ScreenBesideItsDialog,
                         ::testing::Values(BesideCase{"Graph", true, false}, BesideCase{"GraphMaximised", true, true},
                                           BesideCase{"Export", false, false},
                                           BesideCase{"ExportMaximised", false, true}),
                         [](const ::testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

// Three screens opened from the menu and minimised; "&Janela" lists them and the one
// chosen is restored. It comes back at the room it had, active; the other two stay
// minimised: icons of a title bar's height, along the bottom of the area, side by side,
// none over another or over the restored screen's title bar, their screens hidden.
struct RestoreCase {
    const char* name;
    int chosen;  // its number in "&Janela"
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoredThroughJanela : public DialogsBesideAScreen, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoredThroughJanela, ComesBackWithItsRoomAndTheOthersStayIcons)
{
    startMainWindow(QSize(1024, 768));
    QMdiArea* area = MainWindow()->area();
    QList<QMdiSubWindow*> frames;
    QList<ScreenRoom> rooms;
    for (const char* item : {"mnuCeiQXFrD", "mnuGemQXEstEst", "mnuCeiQXTDesp"}) {
        MainWindow()->menuItem(QString::fromLatin1(item))->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_TRUE(sub && sub->widget()) << item;
        rooms << ScreenRoomOf(sub->widget());
        frames << sub;
        sub->showMinimized();
        QCoreApplication::processEvents();
    }
    const int iconHeight = frames.first()->height();

    auto* menu = MainWindow()->findChild<QMenu*>(QStringLiteral("mnuJan"));
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&%1 ").arg(GetParam().chosen)))
            chosen = a;
    ASSERT_TRUE(chosen);
    chosen->trigger();
    QTest::qWait(20);

    QMdiSubWindow* restored = frames[GetParam().chosen - 1];
    EXPECT_EQ(area->activeSubWindow(), restored);
    EXPECT_EQ(ScreenRoomOf(restored->widget()), rooms[GetParam().chosen - 1]);
    const QRect areaRect = area->viewport()->rect();
    QList<QRect> icons;
    for (QMdiSubWindow* sub : std::as_const(frames)) {
        if (sub == restored)
            continue;
        SCOPED_TRACE(sub->windowTitle().toStdString());
        EXPECT_TRUE(sub->isMinimized());
        EXPECT_TRUE(sub->isVisible());
        EXPECT_FALSE(sub->widget()->isVisible());
        EXPECT_EQ(sub->height(), iconHeight);
        EXPECT_EQ(sub->geometry().bottom(), areaRect.bottom());
        EXPECT_TRUE(areaRect.contains(sub->geometry()));
        for (const QRect& other : std::as_const(icons))
            EXPECT_FALSE(other.intersects(sub->geometry()));
        EXPECT_FALSE(sub->geometry().intersects(QRect(restored->pos(), QSize(restored->width(), iconHeight))));
        icons << sub->geometry();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RestoredThroughJanela,
                         ::testing::Values(RestoreCase{"First", 1}, RestoreCase{"Second", 2}, RestoreCase{"Last", 3}),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

}  // namespace
