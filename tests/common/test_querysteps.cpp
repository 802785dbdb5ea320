// The fill of a query's rows: what runs around the capacity message and the error box,
// and in which order; which errors are shown, passed on or end the program; and the
// reading that stops silently at a full grid.
#include "common/SessionValues.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/QuerySteps.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

TEST(FillQueryRows, RunsEachStepInItsPlaceAroundTheCapacityMessageAndTheErrorBox)
{
    QStringList happened;
    const auto pointer = [] {
        return QApplication::overrideCursor() ? QStringLiteral("hourglass") : QStringLiteral("normal pointer");
    };
    MsgBoxSeam::install([&](const ShownBox& box) {
        const bool capacity = box.text == kGridFullNarrowSearch || box.text == kGridFullPartial;
        happened << (capacity ? box.text + QStringLiteral(" over the ") + pointer() : QStringLiteral("error box"));
        return DefaultAnswer(box);
    });
    ProgramEndSeam::install([&happened] { happened << QStringLiteral("end"); });
    const QString narrow = kGridFullNarrowSearch + QStringLiteral(" over the hourglass");
    const QString partial = kGridFullPartial + QStringLiteral(" over the hourglass");
    const auto whenFull = [&happened] { happened << QStringLiteral("when full"); };
    const auto beforeError = [&happened] { happened << QStringLiteral("before error"); };
    const QueryFillSteps allSteps{.whenFull = whenFull,
                                  .fullMessage = kGridFullPartial,
                                  .pointerOverMessage = true,
                                  .beforeError = beforeError};
    // A full grid kept without a word (a history only browsed, a reading that tells it later).
    const QueryFillSteps silent{.whenFull = whenFull, .fullMessage = QString(), .pointerOverMessage = true};
    // A list that stays open after an error; with no capacity message of its own a full grid is
    // one more error; every error of its fill shown, "no current record" too.
    const QueryFillSteps shown{.whenFull = whenFull,
                               .fullMessage = kGridFullPartial,
                               .beforeError = beforeError,
                               .otherErrors = QueryFillError::Show};
    const QueryFillSteps shownWhole{.whenFull = whenFull,
                                    .fullMessage = kGridFullPartial,
                                    .otherErrors = QueryFillError::Show,
                                    .fullIsError = true,
                                    .noCurrentRecordIsError = true};
    // A read inside a larger query, whose own handler takes every other error.
    const QueryFillSteps passedOn{.whenFull = whenFull, .beforeError = beforeError, .otherErrors = QueryFillError::PassOn};
    const QueryFillSteps allPassedOn{.otherErrors = QueryFillError::PassOn, .noCurrentRecordIsError = true};
    const QStringList errorBox{QStringLiteral("error box")};

    struct Case {
        const char* what;
        int error;                    // 0: the fill runs through
        const QueryFillSteps* steps;  // null: the form with no steps
        QueryFill result;             // unless the error is passed on
        QStringList happened;
        bool passedOn = false;
    };
    const Case cases[] = {
        {"filled", 0, &allSteps, QueryFill::Done, {}},
        {"no current record", ErrNo::NoCurrentRecord, &allSteps, QueryFill::Done, {}},
        {"full grid, no steps", ErrNo::OutOfMemory, nullptr, QueryFill::GridFull, {narrow}},
        {"full grid, the step before the message and the normal pointer over it", ErrNo::OutOfMemory, &allSteps,
         QueryFill::GridFull,
         {QStringLiteral("when full"), kGridFullPartial + QStringLiteral(" over the normal pointer")}},
        {"another error, no steps", 3158, nullptr, QueryFill::Ended,
         {QStringLiteral("error box"), QStringLiteral("end")}},
        {"another error, the step before the error box", 3158, &allSteps, QueryFill::Ended,
         {QStringLiteral("before error"), QStringLiteral("error box"), QStringLiteral("end")}},

        {"full grid without a message: only the step", ErrNo::OutOfMemory, &silent, QueryFill::GridFull,
         {QStringLiteral("when full")}},
        {"no message, another error still ends the program", 3158, &silent, QueryFill::Ended,
         {QStringLiteral("error box"), QStringLiteral("end")}},

        {"shown: full grid with its capacity message", ErrNo::OutOfMemory, &shown, QueryFill::GridFull,
         {QStringLiteral("when full"), partial}},
        {"shown: another error, the screen goes on", 3158, &shown, QueryFill::Shown,
         {QStringLiteral("before error"), QStringLiteral("error box")}},
        {"shown: no current record is no error", ErrNo::NoCurrentRecord, &shown, QueryFill::Done, {}},
        {"shown whole: a full grid is an error box, no step, no capacity message", ErrNo::OutOfMemory, &shownWhole,
         QueryFill::Shown, errorBox},
        {"shown whole: no current record is an error box", ErrNo::NoCurrentRecord, &shownWhole, QueryFill::Shown,
         errorBox},
        {"shown whole: another error", 3158, &shownWhole, QueryFill::Shown, errorBox},
        {"shown whole: filled", 0, &shownWhole, QueryFill::Done, {}},

        {"passed on: full grid still told here", ErrNo::OutOfMemory, &passedOn, QueryFill::GridFull,
         {QStringLiteral("when full"), narrow}},
        {"passed on: another error, no step, no box, no end", 3158, &passedOn, QueryFill::Done, {}, true},
        {"passed on: no current record is no error", ErrNo::NoCurrentRecord, &passedOn, QueryFill::Done, {}},
        {"all passed on: no current record too", ErrNo::NoCurrentRecord, &allPassedOn, QueryFill::Done, {}, true},
        {"all passed on: filled", 0, &allPassedOn, QueryFill::Done, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        happened.clear();
        ProgramEndSeam::reset();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto fill = [&c] {
            if (c.error)
                throw AppError(c.error, QStringLiteral("fill"));
        };
        bool passed = false;
        try {
            const QueryFill result = c.steps ? FillQueryRows(fill, *c.steps) : FillQueryRows(fill);
            EXPECT_EQ(result, c.result);
        } catch (const AppError& e) {
            // The error goes on as it came.
            passed = true;
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.description(), QStringLiteral("fill"));
        }
        EXPECT_EQ(passed, c.passedOn);
        EXPECT_EQ(happened, c.happened);
        // The hourglass is back after the message.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    MsgBoxSeam::install({});
    ProgramEndSeam::install({});
    ProgramEndSeam::reset();
}

TEST(ReadUntilGridFull, EndsTheReadingOnlyWhenTheGridIsFull)
{
    struct Case {
        const char* name;
        int failure;  // 0: the reading ends by itself
        bool full;
        bool passedOn;
    };
    const Case cases[] = {
        {"all rows read", 0, false, false},
        {"grid full", ErrNo::OutOfMemory, true, false},
        {"database error", ErrNo::OdbcCallFailed, false, true},
        {"no current record", ErrNo::NoCurrentRecord, false, true},
    };
    // The reading tells nothing itself: the caller tells a full grid when it is ready.
    QStringList shown;
    MsgBoxSeam::install([&](const ShownBox& box) {
        shown << box.text;
        return DefaultAnswer(box);
    });
    int ends = 0;
    ProgramEndSeam::install([&ends] { ++ends; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int rows = 0;
        bool full = false, passedOn = false;
        try {
            full = ReadUntilGridFull([&] {
                rows = 3;
                if (c.failure)
                    throw AppError(c.failure, QStringLiteral("failure"));
            });
        } catch (const AppError& e) {
            passedOn = true;
            EXPECT_EQ(e.number(), c.failure);
        }
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(passedOn, c.passedOn);
        // What was read before the end stays.
        EXPECT_EQ(rows, 3);
    }
    MsgBoxSeam::install({});
    ProgramEndSeam::install({});
    ProgramEndSeam::reset();
    EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(ends, 0);
}

// SQLite's memory for the process held to what it uses now and a little more, until the
// end of the scope: the embedded database's driver then meets its own "out of memory"
// (SQLite's 7) once its page cache would grow, as a workstation short of memory would.
class SqliteMemoryHeld {
public:
    explicit SqliteMemoryHeld(sqlite3_int64 more) { sqlite3_hard_heap_limit64(sqlite3_memory_used() + more); }
    ~SqliteMemoryHeld() { sqlite3_hard_heap_limit64(0); }
    SqliteMemoryHeld(const SqliteMemoryHeld&) = delete;
    SqliteMemoryHeld& operator=(const SqliteMemoryHeld&) = delete;
};

// A fill whose read the database gives up after some rows: on the file, SQLite's own
// "out of memory", whose code 7 is also the program's number for a full grid; on the
// server a statement it refuses at a later row. Either is the error box with the
// driver's code and text, and the program ends as after any other error: never the
// capacity message over rows that are not all there.
TEST(FillQueryRows, ADatabaseFailureAfterSomeRowsIsTheErrorBoxNeverTheCapacityMessage)
{
    TestDb db;
    constexpr int kRows = 3000;
    // Three thousand mails of two thousand characters: some megabytes of pages to read.
    db.exec(QStringLiteral("INSERT INTO GRLAEVML (ASSUNTO, NUMERO, MENSAGEM) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT 'A' || CAST(10000 + i AS VARCHAR(5)), CAST(i AS VARCHAR(5)), %2 FROM n")
                .arg(kRows)
                .arg(db.onServer() ? QStringLiteral("repeat('x', 2000)") : QStringLiteral("hex(randomblob(1000))")));
    // In the order the rows were stored, so that the server computes each row as it
    // hands it out. On the file only the subject: the driver keeps little of each row,
    // and the memory that runs out is SQLite's own, its cache of the pages read.
    const QString sql = db.onServer() ? QStringLiteral("SELECT ASSUNTO, MENSAGEM, 1 / (CAST(NUMERO AS INTEGER) - 2000) "
                                                       "AS V FROM GRLAEVML")
                                      : QStringLiteral("SELECT ASSUNTO FROM GRLAEVML");
    ScriptedBoxes boxes;
    int ends = 0;
    ProgramEndSeam::reset();
    ProgramEndSeam::install([&ends] { ++ends; });
    int rows = 0;
    QueryFill fill;
    {
        std::optional<SqliteMemoryHeld> held;
        if (!db.onServer()) {
            // The session's cache given back first, so that the read takes its pages anew.
            SessionDatabase().execute(QStringLiteral("PRAGMA shrink_memory"));
            // Half the pages: the read stops halfway.
            held.emplace(3 << 20);
        }
        fill = FillQueryRows([&] {
            for (DbReader r = SessionDatabase().readLong(sql); !r.eof(); r.moveNext())
                ++rows;
        });
    }
    ProgramEndSeam::install({});
    ProgramEndSeam::reset();
    EXPECT_EQ(fill, QueryFill::Ended);
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, kRows);
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_NE(boxes.last().text, kGridFullNarrowSearch);
    const QString expected = db.onServer() ? QStringLiteral("Error #  1\r    ERROR: division by zero")
                                           : QStringLiteral("Error #  7\r    [SQLite]out of memory");
    EXPECT_TRUE(boxes.last().text.startsWith(expected)) << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 1);
}

}  // namespace
