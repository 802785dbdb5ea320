// The run of "&Consultar" the statistics screens share: which buttons are off while
// the query runs, which a refused input, a filled grid, a full grid, an empty answer and
// a failed read leave on, and that the wait cursor never outlives the query; the
// grid-full message shown with the cursor lifted.
#include "materialstats/ui/StatsScreenParts.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/Screen.h"
#include "platform/AppError.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
    enum class Query { Fills, FillsTheGrid, FindsNothing, Fails };
    struct Case {
        const char* name;
        bool valid;
        Query query;
        // Consultar, Imprimir, Gera Arq., Limpar, Fim after the run.
        QList<bool> after;
        QStringList boxes{};
        bool ended = false;
    };
    const Case cases[] = {
        // A refused input touches neither the query buttons nor the shown result.
        {"refused", false, Query::Fills, {true, true, true, true, true}},
        // The query's own fill decides on printing and exporting.
        {"filled", true, Query::Fills, {true, true, false, true, true}},
        // A statement that found nothing ends the query quietly with nothing to print.
        {"nothing found", true, Query::FindsNothing, {true, false, false, true, true}},
        // The rows that came stay, printable, after the message.
        {"grid full", true, Query::FillsTheGrid, {true, true, true, true, true}, {kGridFullNarrowSearch}},
        // A failed read goes past the fill to the run: the error box, the buttons left off
        // and the program ends.
        {"read failed", true, Query::Fails, {false, false, false, false, false}, {QStringLiteral("error box")}, true},
    };
    QStringList boxes;
    MsgBoxSeam::install([&boxes](const ShownBox& box) {
        boxes << (box.text == kGridFullNarrowSearch ? box.text : QStringLiteral("error box"));
        return DefaultAnswer(box);
    });
    bool ended = false;
    ProgramEndSeam::install([&ended] { ended = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ended = false;
        ProgramEndSeam::reset();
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
                const int failure = c.query == Query::FillsTheGrid ? int(ErrNo::OutOfMemory)
                                    : c.query == Query::Fails     ? int(ErrNo::OdbcCallFailed)
                                                                  : 0;
                const bool full = ReadUntilGridFull([failure] {
                    if (failure)
                        throw AppError(failure, QStringLiteral("read"));
                });
                screen.cmdImprimir->setEnabled(true);
                if (full) {
                    screen.cmdGeraArq->setEnabled(true);
                    TellGridFull();
                }
            });
        EXPECT_TRUE(validated);
        EXPECT_EQ(ran, c.valid);
        if (ran) {
            EXPECT_EQ(during, QList<bool>({false, false, false, false, false}));
        }
        EXPECT_EQ(screen.states(), c.after);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    MsgBoxSeam::install({});
    ProgramEndSeam::install({});
    ProgramEndSeam::reset();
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

TEST(RangesInOrder, NormalisesEveryRangeBeforeRefusingTheFirstOutOfOrder)
{
    struct Case {
        const char* name;
        QString family[2], origin[2], document[2];
        QString refusal;  // empty: accepted
        const char* focus;
    };
    const Case cases[] = {
        {"in order", {"A", "B"}, {"1", "2"}, {"D'1", "D'2"}, QString(), nullptr},
        // The family is refused; the later ranges are laid out all the same.
        {"family reversed", {"B", "A"}, {"2", "1"}, {"D'1", "D'2"},
         QStringLiteral("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"),
         "txtFamiliaFinal"},
        // The procedência's refusal puts the focus on its first box.
        {"origin reversed", {"A", "B"}, {"2", "1"}, {"D'1", "D'2"},
         QStringLiteral("O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija"),
         "txtProcedenciaInicial"},
        // Compared as laid out: "D 2" (apostrophe made a blank) is above "D".
        {"document reversed after its apostrophe", {"A", "B"}, {"1", "2"}, {"D'2", "D"},
         QStringLiteral("O Código do Documento inicial deverá ser menor ou igual a final. Verifique e corrija"),
         "txtDocumentoFinal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(QStringLiteral("frmProbe"));
        auto* consultar = new QPushButton(&screen);
        consultar->setObjectName(QStringLiteral("cmdConsultar"));
        QLineEdit *family[2], *origin[2], *document[2];
        MakeRangeBoxes(&screen, StatsRange::MaterialFamily, family[0], family[1]);
        MakeRangeBoxes(&screen, StatsRange::Origin, origin[0], origin[1]);
        MakeRangeBoxes(&screen, StatsRange::Document, document[0], document[1]);
        EXPECT_EQ(family[1]->text(), QStringLiteral("ZZZZZZZZZZ"));
        EXPECT_EQ(document[1]->text(), QStringLiteral("ZZZZZ"));
        for (int i = 0; i < 2; ++i) {
            family[i]->setText(c.family[i]);
            origin[i]->setText(c.origin[i]);
            document[i]->setText(c.document[i]);
        }
        QStringList shown;
        MsgBoxSeam::install([&](const ShownBox& box) {
            shown << box.text;
            return DefaultAnswer(box);
        });
        const bool accepted = RangesInOrder(&screen, {{StatsRange::MaterialFamily, family[0], family[1]},
                                                      {StatsRange::Origin, origin[0], origin[1]},
                                                      {StatsRange::Document, document[0], document[1]}});
        MsgBoxSeam::install({});
        EXPECT_EQ(accepted, c.refusal.isEmpty());
        EXPECT_EQ(shown, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        if (c.focus) {
            ASSERT_NE(screen.focusWidget(), nullptr);
            EXPECT_EQ(screen.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
        // Compared padded; each box keeps what was typed, its apostrophes made blanks.
        EXPECT_EQ(family[0]->text(), c.family[0]);
        EXPECT_EQ(document[0]->text(), QString(c.document[0]).replace(u'\'', u' '));
        EXPECT_EQ(document[1]->text(), QString(c.document[1]).replace(u'\'', u' '));
        ResetRangeBoxes(StatsRange::Document, document[0], document[1]);
        EXPECT_EQ(document[0]->text(), QString());
        EXPECT_EQ(document[1]->text(), QStringLiteral("ZZZZZ"));
    }
}

}  // namespace
