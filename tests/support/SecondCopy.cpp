/*
 * Runs writes over a second connection to the test's database and turns their outcome into the
 * text a user would read. InTheGap hooks the session's steps, so such a write can land between two
 * steps of the first connection.
 */
#include "tests/support/SecondCopy.h"

#include "common/ErrorText.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/DbSessionSeam.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDb.h"

#include <optional>

QString SecondCopyDetail::Told(const std::function<Notice()>& write)
{
    try {
        return write().message();
    } catch (const AppError& e) {
        // Only errors that map to a refusal become text; others go on to the test.
        const std::optional<BoxMessage> refusal = WriteRefusalMessage(e);
        if (!refusal)
            throw;
        return refusal->text;
    }
}

SecondCopy::SecondCopy(const TestDb& db) : db_(std::make_unique<DbConnection>())
{
    // The dialect the connection file names, as every connection of the program has it.
    db_->setDialect(DbDialect);
    db_->open(db.connectString());
}

SecondCopy::~SecondCopy() { db_->close(); }

QString SecondCopy::run(const QString& statements)
{
    return attempt([&](DbConnection& c) {
        DbTransaction t(c);
        for (const QString& s : Schema::splitStatements(statements))
            t.execute(s);
        t.commit();
    });
}

InTheGap::InTheGap(const QString& step, std::function<void()> action)
{
    std::shared_ptr<int> state = state_;
    DbSessionSeam::beforeStep([state, step, action = std::move(action)](const QString& sql) {
        // The state leaves 0 before the action runs, so the action's own matching steps cannot
        // start it again.
        if (*state != 0 || !sql.trimmed().startsWith(step, Qt::CaseInsensitive))
            return;
        *state = 1;
        action();
        *state = 2;
    });
}

InTheGap::~InTheGap() { DbSessionSeam::beforeStep({}); }
