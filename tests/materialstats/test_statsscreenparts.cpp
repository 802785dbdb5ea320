// The run of "&Consultar" the statistics screens share: which buttons are off while
// the query runs, which a refused input, a filled grid and an empty answer leave on,
// and that the wait cursor never outlives the query; the grid-full message shown with
// the cursor lifted.
#include "materialstats/ui/StatsScreenParts.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/Screen.h"
#include "platform/AppError.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class Probe : public Screen {
public:
    Probe() : Screen(QStringLiteral("frmProbe"))
    {
        grdconsulta = HiddenResultGrid(this);
        MakeStatsCommands(this);
    }

    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    QList<bool> states() const
    {
        return {cmdConsultar->isEnabled(), cmdImprimir->isEnabled(), cmdGeraArq->isEnabled(), cmdLimpar->isEnabled(),
                cmdFim->isEnabled()};
    }
};

TEST(RunStatsQuery, LeavesTheButtonsAndTheCursorAsEachOutcomeWants)
{
    enum class Query { Fills, FindsNothing };
    struct Case {
        const char* name;
        bool valid;
        Query query;
        // Consultar, Imprimir, Gera Arq., Limpar, Fim after the run.
        QList<bool> after;
    };
    const Case cases[] = {
        // A refused input touches neither the query buttons nor the shown result.
        {"refused", false, Query::Fills, {true, true, true, true, true}},
        // The query's own fill decides on printing and exporting.
        {"filled", true, Query::Fills, {true, true, false, true, true}},
        // A statement that found nothing ends the query quietly with nothing to print.
        {"nothing found", true, Query::FindsNothing, {true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe screen;
        // A result is on show: printing and exporting are on.
        screen.cmdImprimir->setEnabled(true);
        screen.cmdGeraArq->setEnabled(true);
        bool validated = false, ran = false;
        QList<bool> during;
        RunStatsQuery(
            &screen,
            [&] {
                validated = true;
                // The navigation is off while the input is checked.
                EXPECT_FALSE(screen.cmdLimpar->isEnabled());
                EXPECT_FALSE(screen.cmdFim->isEnabled());
                return c.valid;
            },
            [&] {
                ran = true;
                during = screen.states();
                HideResultWhileBusy({screen.grdconsulta});
                EXPECT_NE(QApplication::overrideCursor(), nullptr);
                if (c.query == Query::FindsNothing)
                    throw AppError(ErrNo::NoCurrentRecord, QStringLiteral("No current record."));
                screen.cmdImprimir->setEnabled(true);
            });
        EXPECT_TRUE(validated);
        EXPECT_EQ(ran, c.valid);
        if (ran)
            EXPECT_EQ(during, QList<bool>({false, false, false, false, false}));
        EXPECT_EQ(screen.states(), c.after);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(TellGridFull, ShowsTheMessageWithoutTheWaitCursorAndPutsItBack)
{
    QApplication::setOverrideCursor(*BusyCursor());
    QStringList shown;
    bool cursorDuringBox = true;
    MsgBoxSeam::install([&](const ShownBox& box) {
        shown << box.text;
        cursorDuringBox = QApplication::overrideCursor() != nullptr;
        return DefaultAnswer(box);
    });
    TellGridFull();
    MsgBoxSeam::install({});
    EXPECT_EQ(shown, QStringList{kGridFullNarrowSearch});
    EXPECT_FALSE(cursorDuringBox);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
