#include "planning/AppLocks.h"

#include "common/SessionRegistry.h"
#include "common/SqlLiterals.h"

#include <optional>

const QString kLockProgramRequisitions = QStringLiteral("ERPQXGMRC");
const QString kLockProgramProductionOrders = QStringLiteral("ERPQXGMOP");
const QString kOrderInUseMessage = QStringLiteral("Ordem de Produção em uso, tente mais tarde");
const QString kItemLotInUseMessage = QStringLiteral("Lote do Produto em uso, tente mais tarde");

namespace {

const QString kOrderTable = QStringLiteral("CPRAOPSF");
const QString kLotTable = QStringLiteral("CGQVSELO");

QString RecordCondition(const QString& table, const QString& key)
{
    return QStringLiteral(" WHERE ALOCK_ARQUIVO = ") + SqlQuoted(table) + QStringLiteral(" AND ALOCK_CHAVE_ARQ = ") +
           SqlQuoted(LockKey(key));
}

// The first row guarding the record, if any.
std::optional<LockHolder> ReadHolder(DbConnection& db, const QString& table, const QString& key)
{
    DbReader r = db.read(QStringLiteral("SELECT ALOCK_MATRICULA, ALOCK_PROGRAMA FROM GRLALOCK") +
                         RecordCondition(table, key));
    if (r.eof())
        return std::nullopt;
    return LockHolder{r.text(0), r.text(1)};
}

void RunAlone(DbConnection& db, const QString& sql)
{
    DbTransaction t(db);
    t.execute(sql);
    t.commit();
}

// The lock row and, when this copy has a session, which session wrote it, together.
void InsertLockRow(DbConnection& db, const QString& dialect, const QString& user, const QString& table,
                   const QString& key, const QString& program)
{
    RefreshSession(db, dialect);
    const QString values = SqlQuoted(table) + QStringLiteral(", ") + SqlQuoted(LockKey(key)) + QStringLiteral(", ") +
                           SqlQuoted(user) + QStringLiteral(", ") + SqlQuoted(LockProgram(program));
    DbTransaction t(db);
    t.execute(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, "
                             "ALOCK_PROGRAMA) VALUES (") +
              values + QStringLiteral(")"));
    if (!SessionToken.isEmpty()) {
        t.execute(QStringLiteral("DELETE FROM LOCKSESSAOQX") + RecordCondition(table, key));
        t.execute(QStringLiteral("INSERT INTO LOCKSESSAOQX (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, "
                                 "ALOCK_PROGRAMA, SESSAO) VALUES (") +
                  values + QStringLiteral(", ") + SqlQuoted(SessionToken) + QStringLiteral(")"));
    }
    t.commit();
}

// Deletes the lock rows the condition names and what says which session wrote them, in
// one transaction: the rows this copy wrote, or that no copy marks (another copy's rows,
// the same user's in another copy of the program above all, are that copy's to release).
void DeleteLockRows(DbConnection& db, const QString& condition)
{
    DbTransaction t(db);
    t.execute(QStringLiteral("DELETE FROM GRLALOCK") + condition +
              QStringLiteral(" AND NOT EXISTS (SELECT * FROM LOCKSESSAOQX WHERE LOCKSESSAOQX.ALOCK_ARQUIVO = "
                             "GRLALOCK.ALOCK_ARQUIVO AND LOCKSESSAOQX.ALOCK_CHAVE_ARQ = GRLALOCK.ALOCK_CHAVE_ARQ") +
              OtherSessionThanThis(QStringLiteral("LOCKSESSAOQX.SESSAO")) + QStringLiteral(")"));
    if (!SessionToken.isEmpty())
        t.execute(QStringLiteral("DELETE FROM LOCKSESSAOQX") + condition + QStringLiteral(" AND SESSAO = ") +
                  SqlQuoted(SessionToken));
    t.commit();
}

// The session that marked the record's row as the holder's; empty when no copy did.
QString MarkOfRow(DbConnection& db, const QString& table, const QString& key, const LockHolder& holder)
{
    DbReader r = db.read(QStringLiteral("SELECT SESSAO FROM LOCKSESSAOQX") + RecordCondition(table, key) +
                         QStringLiteral(" AND ALOCK_MATRICULA = ") + SqlQuoted(holder.user) +
                         QStringLiteral(" AND ALOCK_PROGRAMA = ") + SqlQuoted(holder.program));
    return r.eof() ? QString() : r.text(0).trimmed();
}

// A row the holder's copy of this program wrote and left when it ended abnormally (its
// session no longer alive) is given up: deleted, together with its session's mark, so
// the record can be taken. True when it was; a row of a live copy, or one no copy of
// this program marked (the ERP's own), stays.
bool GiveUpAbandonedRow(DbConnection& db, const QString& table, const QString& key, const LockHolder& holder)
{
    const QString holderRow = RecordCondition(table, key) + QStringLiteral(" AND ALOCK_MATRICULA = ") +
                              SqlQuoted(holder.user) + QStringLiteral(" AND ALOCK_PROGRAMA = ") +
                              SqlQuoted(holder.program);
    DbTransaction t(db);
    const long long removed = t.execute(
        QStringLiteral("DELETE FROM GRLALOCK") + holderRow +
        QStringLiteral(" AND EXISTS (SELECT * FROM LOCKSESSAOQX WHERE LOCKSESSAOQX.ALOCK_ARQUIVO = "
                       "GRLALOCK.ALOCK_ARQUIVO AND LOCKSESSAOQX.ALOCK_CHAVE_ARQ = GRLALOCK.ALOCK_CHAVE_ARQ AND "
                       "LOCKSESSAOQX.ALOCK_MATRICULA = GRLALOCK.ALOCK_MATRICULA AND LOCKSESSAOQX.ALOCK_PROGRAMA = "
                       "GRLALOCK.ALOCK_PROGRAMA AND NOT ") +
        LiveSessionCondition(QStringLiteral("LOCKSESSAOQX.SESSAO"), SessionAliveSince(db)) + QStringLiteral(")"));
    if (removed == 0)
        return false;
    t.execute(QStringLiteral("DELETE FROM LOCKSESSAOQX") + RecordCondition(table, key));
    t.commit();
    return true;
}

bool IsOwnRow(const LockHolder& holder, const QString& user, const QString& program)
{
    return holder.user.trimmed() == user.trimmed() && holder.program.trimmed() == program.trimmed();
}

}  // namespace

QString LockKey(const QString& key) { return key.leftJustified(80, u' '); }
QString LockProgram(const QString& program) { return program.leftJustified(40, u' '); }

bool TakeWaitingLock(DbConnection& db, const QString& dialect, const QString& user, const QString& table,
                     const QString& key, const QString& program, LockWait& wait)
{
    bool waited = false;
    constexpr int kMostUnexplainedRefusals = 100;
    int unexplainedRefusals = 0;
    const auto taken = [&] {
        if (waited)
            wait.waitOver();
        return true;
    };
    for (;;) {
        std::optional<LockHolder> holder = ReadHolder(db, table, key);
        if (!holder) {
            try {
                InsertLockRow(db, dialect, user, table, key, program);
                return taken();
            } catch (const AppError& e) {
                // Reading and inserting are two steps: another session may have taken
                // the record in between, and then its row is what refused the insert.
                // That row may be gone again by the time it is read: the record is
                // free, and the lock is asked for again.
                // A refusal that no row explains, again and again, is no race.
                holder = ReadHolder(db, table, key);
                if (!holder) {
                    if (e.isDuplicateKey() && ++unexplainedRefusals < kMostUnexplainedRefusals)
                        continue;
                    throw;
                }
            }
        }
        // A row a copy that has ended left, the user's own included, goes first, and the
        // record is taken anew under this copy's mark.
        if (GiveUpAbandonedRow(db, table, key, *holder))
            continue;
        // The user's own row: this copy's, or a leftover no copy marks. The same user's
        // other live copy holds its row as anyone else does.
        if (IsOwnRow(*holder, user, program)) {
            const QString mark = MarkOfRow(db, table, key, *holder);
            if (mark.isEmpty() || mark == SessionToken.trimmed())
                return taken();
        }
        if (!wait.waitAgain(table, key, *holder))
            return false;
        waited = true;
    }
}

bool TakeRefusingLock(DbConnection& db, const QString& dialect, const QString& user, const QString& table,
                      const QString& key, const QString& program)
{
    if (const std::optional<LockHolder> holder = ReadHolder(db, table, key);
        holder && !GiveUpAbandonedRow(db, table, key, *holder))
        return false;
    try {
        InsertLockRow(db, dialect, user, table, key, program);
    } catch (const AppError& e) {
        // Another session's row refused the insert, whether or not it is still there.
        // Any other refusal (a check, a trigger) is no sign of another session.
        if (e.isDuplicateKey() || ReadHolder(db, table, key))
            return false;
        throw;
    }
    return true;
}

Outcome<bool> TakeOrderDeletionLocks(DbConnection& db, const QString& dialect, const QString& user,
                                     const QString& order, const QString& item)
{
    if (!TakeRefusingLock(db, dialect, user, kOrderTable, order, kLockProgramProductionOrders))
        return {false, Notice{{BoxMessage{kOrderInUseMessage}}}};
    bool itemTaken = false;
    try {
        itemTaken = TakeRefusingLock(db, dialect, user, kLotTable, item, kLockProgramProductionOrders);
    } catch (const AppError&) {
        ReleaseLock(db, user, kOrderTable, order, kLockProgramProductionOrders);
        throw;
    }
    if (!itemTaken) {
        ReleaseLock(db, user, kOrderTable, order, kLockProgramProductionOrders);
        return {false, Notice{{BoxMessage{kItemLotInUseMessage}}}};
    }
    return {true};
}

void ReleaseOrderDeletionLocks(DbConnection& db, const QString& user, const QString& order, const QString& item)
{
    ReleaseLock(db, user, kOrderTable, order, kLockProgramProductionOrders);
    ReleaseLock(db, user, kLotTable, item, kLockProgramProductionOrders);
}

void ReleaseLocksOfProgram(DbConnection& db, const QString& user, const QString& program)
{
    DeleteLockRows(db, QStringLiteral(" WHERE ALOCK_MATRICULA = ") + SqlQuoted(user) +
                           QStringLiteral(" AND ALOCK_PROGRAMA = ") + SqlQuoted(LockProgram(program)));
}

void ReleaseLocksOfTable(DbConnection& db, const QString& user, const QString& table, const QString& program)
{
    DeleteLockRows(db, QStringLiteral(" WHERE ALOCK_ARQUIVO = ") + SqlQuoted(table) +
                           QStringLiteral(" AND ALOCK_MATRICULA = ") + SqlQuoted(user) +
                           QStringLiteral(" AND ALOCK_PROGRAMA = ") + SqlQuoted(LockProgram(program)));
}

void ReleaseLock(DbConnection& db, const QString& user, const QString& table, const QString& key,
                 const QString& program)
{
    DeleteLockRows(db, RecordCondition(table, key) + QStringLiteral(" AND ALOCK_MATRICULA = ") + SqlQuoted(user) +
                           QStringLiteral(" AND ALOCK_PROGRAMA = ") + SqlQuoted(LockProgram(program)));
}

namespace {

// The first column of the first row read as a fixed-point number, plus one; 1 when
// there is no row or the value is NULL.
Decimal NextAfter(DbConnection& db, const QString& decimalSeparator, const QString& sql)
{
    DbReader r = db.read(sql);
    if (r.eof() || r.isNull(0))
        return Decimal(1);
    return ToCurrencyDb(r.text(0), decimalSeparator).integerPart() + Decimal(1);
}

}  // namespace

QString NextDocumentNumber(DbConnection& db, const QString& decimalSeparator, const QString& code,
                           const QString& company, const QString& unit)
{
    const Decimal fromSequence =
        NextAfter(db, decimalSeparator, QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_EMPRESA = ") +
                          SqlQuoted(company) + QStringLiteral(" AND ASEQS_UNIDADE = ") + SqlQuoted(unit) +
                          QStringLiteral(" AND ASEQS_CODIGO = ") + SqlQuoted(code));
    const QString highest =
        code == u"RCS" ? QStringLiteral("SELECT MAX(ARCCD_RC) as NUM_RC FROM SUPARCCD WHERE ARCCD_EMPRESA = ") +
                             SqlQuoted(company) + QStringLiteral(" AND ARCCD_UNIDADE = ") + SqlQuoted(unit)
                       : QStringLiteral("SELECT MAX(AOPSF_NUM_OP) as NUM_OP FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") +
                             SqlQuoted(company) + QStringLiteral(" AND AOPSF_UNIDADE = ") + SqlQuoted(unit);
    const Decimal fromDocuments = NextAfter(db, decimalSeparator, highest);
    const Decimal number = fromSequence >= fromDocuments ? fromSequence : fromDocuments;
    const QString digits = QStringLiteral("0000000000") + number.rounded(0).toText();
    return digits.right(10);
}

void AdvanceSequence(DbConnection& db, const QString& decimalSeparator, const QString& code, const QString& company,
                     const QString& unit, const QString& number)
{
    const Decimal value = ToCurrencyDb(number, decimalSeparator).integerPart().rounded(0);
    RunAlone(db, QStringLiteral("UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = ") + value.toText() +
                     QStringLiteral(" WHERE ASEQS_EMPRESA = ") + SqlQuoted(company) +
                     QStringLiteral(" AND ASEQS_UNIDADE = ") + SqlQuoted(unit) +
                     QStringLiteral(" AND ASEQS_CODIGO = ") + SqlQuoted(code));
}

QString LockWaitText(const QString& table, const QString& key, const LockHolder& holder)
{
    return QStringLiteral("Aguardando a liberação do registro ") + key.trimmed() + QStringLiteral(" (") +
           table.trimmed() + QStringLiteral("), em uso por ") + holder.user.trimmed() + QStringLiteral(" no programa ") +
           holder.program.trimmed() + QStringLiteral(".");
}
