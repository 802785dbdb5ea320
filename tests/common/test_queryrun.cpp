// "&Consultar" of a query screen around its read: what stands on the screen when the
// capacity message shows, what runs after the fill, and where the focus ends, for a
// grid that shows after the message and for a finish that shows the rows before it.
#include "common/ui/GridRoutines.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/QuerySteps.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A query screen: a filter box, the hidden result grid and the five buttons, the query
// buttons on as a screen opens.
struct RunQueryScreen {
    RunQueryScreen()
    {
        window.setObjectName(QStringLiteral("frmTeste"));
        auto* layout = new QVBoxLayout(&window);
        filter = new QLineEdit(&window);
        layout->addWidget(filter);
        grid = new FlexGrid(&window);
        grid->setObjectName(QStringLiteral("grdconsulta"));
        grid->setCols(2);
        grid->setVisible(false);
        layout->addWidget(grid);
        for (const char16_t* name : {u"cmdGeraArq", u"cmdImprimir", u"cmdConsultar", u"cmdLimpar", u"cmdFim"}) {
            auto* button = new QPushButton(&window);
            button->setObjectName(QString::fromUtf16(name));
            layout->addWidget(button);
        }
        buttons = {button(u"cmdConsultar"), button(u"cmdImprimir"), button(u"cmdGeraArq")};
        buttons.print->setEnabled(false);
        buttons.exportFile->setEnabled(false);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        filter->setFocus();
    }
    QPushButton* button(const char16_t* name) const
    {
        return window.findChild<QPushButton*>(QString::fromUtf16(name));
    }

    QWidget window;
    QLineEdit* filter;
    FlexGrid* grid;
    QueryButtons buttons;
};

TEST(RunQuery, EachEndRunsInItsPlaceAroundTheCapacityMessageAndLeavesTheFocusWhereItsScreenWantsIt)
{
    QStringList happened;
    ProgramEndSeam::install([&happened] { happened << QStringLiteral("end"); });

    enum class End { GridAfterMessage, FinishBeforeMessage };
    enum class Focus { Filter, Grid, Query };
    struct Case {
        const char* what;
        End end;
        bool passes;  // the validation
        int error;    // 0: the read runs through
        bool rows;    // the read says the database returned rows
        QStringList happened;
        QString firstRow;  // the grid's first row once the query ends
        Focus focus;
        bool outputOn;
        bool queryOn;
    };
    const QString shownUnder = QStringLiteral("capacity message over the shown grid, output on");
    const QString hiddenUnder = QStringLiteral("capacity message over the hidden grid, output on");
    const QStringList ended = {QStringLiteral("error box"), QStringLiteral("end")};
    const QString none = QStringLiteral("Nada");
    const Case cases[] = {
        {"grid: rows", End::GridAfterMessage, true, 0, true, {QStringLiteral("shown")}, "A", Focus::Grid, true, true},
        {"grid: no rows", End::GridAfterMessage, true, 0, false, {QStringLiteral("shown")}, none, Focus::Grid, false,
         true},
        {"grid: no current record", End::GridAfterMessage, true, ErrNo::NoCurrentRecord, false,
         {QStringLiteral("shown")}, "A", Focus::Grid, false, true},
        // The grid shows only once the message is answered.
        {"grid: full", End::GridAfterMessage, true, ErrNo::OutOfMemory, false, {hiddenUnder, QStringLiteral("shown")},
         "A", Focus::Grid, true, true},
        {"grid: another error", End::GridAfterMessage, true, 3158, false, ended, "A", Focus::Filter, false, false},
        {"grid: refused", End::GridAfterMessage, false, 0, true, {}, QString(), Focus::Filter, false, true},
        {"finish: rows", End::FinishBeforeMessage, true, 0, true, {QStringLiteral("finish")}, "A", Focus::Query, true,
         true},
        {"finish: no current record", End::FinishBeforeMessage, true, ErrNo::NoCurrentRecord, false,
         {QStringLiteral("finish")}, "A", Focus::Query, false, true},
        // The rows read and what the finish shows with them stand under the message;
        // the finish does not run again after it.
        {"finish: full", End::FinishBeforeMessage, true, ErrNo::OutOfMemory, false,
         {QStringLiteral("finish"), shownUnder}, "A", Focus::Query, true, true},
        {"finish: another error", End::FinishBeforeMessage, true, 3158, false, ended, "A", Focus::Filter, false, false},
        {"finish: refused", End::FinishBeforeMessage, false, 0, true, {}, QString(), Focus::Filter, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunQueryScreen s;
        happened.clear();
        ProgramEndSeam::reset();
        MsgBoxSeam::install([&](const ShownBox& box) {
            if (box.text == kGridFullNarrowSearch)
                happened << QStringLiteral("capacity message over the %1 grid, output %2")
                                .arg(s.grid->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                     s.buttons.print->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
            else
                happened << QStringLiteral("error box");
            return DefaultAnswer(box);
        });
        const auto validate = [&c, &s] {
            // The navigation buttons are off while the input is checked.
            EXPECT_FALSE(s.button(u"cmdLimpar")->isEnabled());
            return c.passes;
        };
        const auto read = [&c, &s] {
            EXPECT_FALSE(s.buttons.query->isEnabled());
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
            s.grid->setRows(1);
            if (c.rows || c.error)
                s.grid->addRow({QStringLiteral("A")});
            if (c.error)
                throw AppError(c.error, QStringLiteral("read"));
            return c.rows;
        };
        if (c.end == End::GridAfterMessage)
            RunGridQuery(&s.window, s.grid, s.buttons, QStringLiteral("N"), validate, read,
                         {.noRows = none, .afterShown = [&] { happened << QStringLiteral("shown"); }});
        else
            RunQuery(&s.window, s.buttons, QStringLiteral("N"), validate, read,
                     {.finish =
                          [&] {
                              s.grid->setVisible(true);
                              happened << QStringLiteral("finish");
                          },
                      .finishBeforeFullMessage = true,
                      .focusQuery = true});
        MsgBoxSeam::install({});

        EXPECT_EQ(happened, c.happened);
        EXPECT_EQ(s.grid->rows() > 1 ? s.grid->textMatrix(1, 0) : QString(), c.firstRow);
        QWidget* focus = c.focus == Focus::Grid ? static_cast<QWidget*>(s.grid)
                         : c.focus == Focus::Query ? static_cast<QWidget*>(s.buttons.query)
                                                   : static_cast<QWidget*>(s.filter);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        EXPECT_EQ(s.buttons.print->isEnabled(), c.outputOn);
        EXPECT_EQ(s.buttons.exportFile->isEnabled(), c.outputOn);
        EXPECT_EQ(s.buttons.query->isEnabled(), c.queryOn);
        // The navigation buttons come back unless the program ends.
        EXPECT_EQ(s.button(u"cmdLimpar")->isEnabled(), c.queryOn);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    ProgramEndSeam::install({});
    ProgramEndSeam::reset();
}

}  // namespace
