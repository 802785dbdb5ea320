#include "common/RecordGuards.h"

#include "common/SqlLiterals.h"

namespace {

// The claims' program identifier. A claim's row is never committed: no other session
// reads it, so it names no user.
const QString kClaimProgram = QStringLiteral("ERPQXGRAVA");

QString ClaimCondition(const ClaimedKey& what)
{
    return QStringLiteral(" WHERE ALOCK_ARQUIVO = ") + SqlQuoted(what.table.left(8)) +
           QStringLiteral(" AND ALOCK_CHAVE_ARQ = ") + SqlQuoted(what.key.leftJustified(80, u' ', true)) +
           QStringLiteral(" AND ALOCK_PROGRAMA = ") + SqlQuoted(kClaimProgram.leftJustified(40, u' '));
}

// A lock or claim asked for outside a transaction: the calling code's fault.
void RequireTransaction(const DbConnection& db, const char* routine)
{
    if (!db.inTransaction())
        throw RuntimeError(ErrNo::InvalidCall, QString::fromLatin1(routine));
}

}  // namespace

long long LockRows(DbConnection& db, const QString& table, const QString& column, const QString& where)
{
    RequireTransaction(db, "LockRows");
    if (db.isEmbedded()) {
        DbReader r = db.read(QStringLiteral("SELECT COUNT(*) FROM ") + table + where);
        return r.eof() ? 0 : static_cast<long long>(r.number(0));
    }
    const QString& dialect = db.dialect();
    if (dialect == u"ACCESS") {
        // The Jet engine takes no row lock on a read: the rows are written onto
        // themselves, which a second writer waits for (firing whatever the table runs
        // on an update).
        return db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                         QStringLiteral(" = ") + column + where);
    }
    QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table;
    if (dialect == u"SQLSERVER")
        sql += QStringLiteral(" WITH (UPDLOCK, ROWLOCK)") + where;
    else if (dialect == u"SYBASEANY")
        sql += QStringLiteral(" WITH (UPDLOCK)") + where;
    else if (dialect == u"SQLBASE" || dialect == u"SYBASESRV")
        sql += where + QStringLiteral(" FOR UPDATE OF ") + column;
    else
        sql += where + QStringLiteral(" FOR UPDATE");
    // Every row read, so each is locked and counted.
    long long rows = 0;
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext())
        ++rows;
    return rows;
}

void RecordGuards::InsertClaim(DbTransaction& t, const ClaimedKey& what)
{
    RequireTransaction(t.connection(), "ClaimKey");
    try {
        t.execute(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, "
                                 "ALOCK_PROGRAMA) VALUES (") +
                  SqlQuoted(what.table.left(8)) + QStringLiteral(", ") +
                  SqlQuoted(what.key.leftJustified(80, u' ', true)) + QStringLiteral(", ") + SqlQuoted(QString(15, u' ')) +
                  QStringLiteral(", ") + SqlQuoted(kClaimProgram.leftJustified(40, u' ')) + QStringLiteral(")"));
    } catch (const AppError& e) {
        // A committed row with the key: a program that holds the record for longer than
        // a transaction (the ERP's own, or one left by a copy that ended abnormally).
        if (e.isDuplicateKey())
            throw AppError(ErrNo::RecordLocked, e.description(), e.source(), e.sqlState());
        throw;
    }
}

void RecordGuards::DeleteClaim(DbTransaction& t, const ClaimedKey& what)
{
    t.execute(QStringLiteral("DELETE FROM GRLALOCK") + ClaimCondition(what));
}

void StoreRow(DbConnection& db, bool found, const QString& update, const QString& insert)
{
    const auto alone = [&db](const QString& statement) {
        DbTransaction t(db);
        const long long rows = t.execute(statement);
        t.commit();
        return rows;
    };
    // Each turn is one other session's removal or insert met between two statements; a
    // few in a row are no race but a table that takes neither statement.
    for (int turn = 0; turn < 3; ++turn) {
        if (found && alone(update) > 0)
            return;
        try {
            alone(insert);
            return;
        } catch (const AppError& e) {
            if (!e.isDuplicateKey())
                throw;
        }
        found = true;
    }
    throw ChangedMeanwhileError();
}
