// The fill of a query's rows: what runs around the capacity message and the error box,
// and in which order.
#include "common/ui/GridRoutines.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/QuerySteps.h"
#include "platform/AppError.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QStringList>
#include <gtest/gtest.h>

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
    const QueryFillSteps allSteps{.whenFull = [&happened] { happened << QStringLiteral("when full"); },
                                  .fullMessage = kGridFullPartial,
                                  .pointerOverMessage = true,
                                  .beforeError = [&happened] { happened << QStringLiteral("before error"); }};

    struct Case {
        const char* what;
        int error;  // 0: the fill runs through
        bool withSteps;
        QueryFill result;
        QStringList happened;
    };
    const Case cases[] = {
        {"filled", 0, true, QueryFill::Done, {}},
        {"no current record", ErrNo::NoCurrentRecord, true, QueryFill::Done, {}},
        {"full grid, no steps", ErrNo::OutOfMemory, false, QueryFill::GridFull, {narrow}},
        {"full grid, the step before the message and the normal pointer over it", ErrNo::OutOfMemory, true,
         QueryFill::GridFull,
         {QStringLiteral("when full"), kGridFullPartial + QStringLiteral(" over the normal pointer")}},
        {"another error, no steps", 3158, false, QueryFill::Ended,
         {QStringLiteral("error box"), QStringLiteral("end")}},
        {"another error, the step before the error box", 3158, true, QueryFill::Ended,
         {QStringLiteral("before error"), QStringLiteral("error box"), QStringLiteral("end")}},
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
        const QueryFill result = c.withSteps ? FillQueryRows(fill, allSteps) : FillQueryRows(fill);
        EXPECT_EQ(result, c.result);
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

}  // namespace
