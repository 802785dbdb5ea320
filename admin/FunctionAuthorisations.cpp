/*
 * Builds the SQL for the authorisation rows and runs it: the list, one row's read, include, change
 * and delete, the removal of a user's rows, and the copy to other users. The single-row functions
 * pass user and function through UserKey and FunctionCodeKey, so a row is looked up under the same
 * key it was written with. Includes, changes and copies first lock the catalogue rows of the
 * functions involved, then write, then commit. A copy repeats this in a separate transaction for
 * each target, so targets already committed stay copied when a later one stops it. Date literals
 * go into the statements as given, so they must already be valid SQL.
 */
#include "admin/FunctionAuthorisations.h"

#include "admin/AdminUsers.h"
#include "admin/FunctionCatalog.h"
#include "common/CodeLookups.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"
#include "stockparams/PlanningPermissions.h"

#include <QDateTime>
#include <vector>

const QString kBlankFunction = QStringLiteral("Função inválida, não pode estar em branco");
const QString kAuthorisationDeleteRefused =
    QStringLiteral("Registro não pode ser excluído, há registros associados a ele");
const QString kDeleteAllTitle = QStringLiteral("ATENÇÃO!!!");
const QString kDeleteAllQuestion =
    QStringLiteral("Todas as permissões da matrícula serão excluídas.\n\rConfirma a exclusão? ");
const QString kRedNote = QStringLiteral("Usuários com autorização plena ao sistema não deverão ser cadastrados");
const QString kRangeReversed =
    QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kNoCopyTargets =
    QStringLiteral("Não existem usuários com permissão de acesso ao sistema no intervalo informado.");
const QString kAuthorisationExists =
    QStringLiteral("Autorização já cadastrada para a Matrícula, verifique e corrija");
const QString kAuthorisationMissing =
    QStringLiteral("Autorização não cadastrada para a Matrícula, verifique e corrija");
// Used at two points of a replace copy: before the first target, and again for a target whose
// insert found no origin rows.
const QString kOriginWithoutRows = QStringLiteral(
    "A Matrícula origem não possui autorizações na Empresa; a substituição deixaria os destinos com acesso pleno. "
    "Nada foi copiado.");

// A 40-character observation loses its last 10 characters. The padding is taken off again by the
// functions that read the row.
QString ObservationText(const QString& typed) { return QuotesToSpaces(typed).leftJustified(30, u' ', true); }
QString RangeBoundText(const QString& typed) { return QuotesToSpaces(typed).leftJustified(15, u' ', true); }

QString AuthorisationRowSql(const QString& company, const QString& user, const QString& function)
{
    return QStringLiteral("SELECT * FROM AUTORIZAMATQX WHERE CODIGOEMP = ") + SqlQuoted(company) +
           QStringLiteral("  AND MATRICULA = ") + SqlQuoted(UserKey(user)) + QStringLiteral("  AND FUNCAO    = ") +
           SqlQuoted(FunctionCodeKey(function)) + QStringLiteral(" ");
}

QString AuthorisationListSql(const QString& company, const QString& typedUser)
{
    // The same user literal goes into both halves of the union below. A filter changed in one half
    // must be changed in the other, or the catalogued and uncatalogued functions would belong to
    // different selections.
    const QString user = SqlQuoted(TypedUserKey(typedUser));
    // The first half joins the catalogue for description and module; the second takes the rows
    // whose function has no catalogue entry, with '' in those two columns. The NOT EXISTS keeps
    // the halves apart, so UNION ALL does not show a function in both. Both halves must keep the
    // same columns in the same order, since ORDER BY 1 sorts by position, here the function code.
    return QStringLiteral("SELECT AUTORIZAMATQX.FUNCAO AS CFUNCAO,        ERPQXMENUSEL.DESCRICAO AS DESCFUNCAO, "
                          "       AUTORIZAMATQX.DESCRICAO AS OBSERVACAO,        AUTORIZAMATQX.DATAATUAL AS DATAATUAL, "
                          "       AUTORIZAMATQX.MATRATUAL AS MATRATUAL,        ERPQXMENUSEL.MODULO AS MODULO "
                          " FROM AUTORIZAMATQX, ERPQXMENUSEL  WHERE CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral("  AND  MATRICULA = ") + user +
           QStringLiteral("  AND  ERPQXMENUSEL.FUNCAO = AUTORIZAMATQX.FUNCAO "
                          " UNION ALL SELECT AUTORIZAMATQX.FUNCAO AS CFUNCAO,        '' AS DESCFUNCAO, "
                          "       AUTORIZAMATQX.DESCRICAO AS OBSERVACAO,        AUTORIZAMATQX.DATAATUAL AS DATAATUAL, "
                          "       AUTORIZAMATQX.MATRATUAL AS MATRATUAL,        '' AS MODULO "
                          " FROM AUTORIZAMATQX  WHERE CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral("  AND  MATRICULA = ") + user +
           QStringLiteral("  AND  NOT EXISTS (SELECT * FROM ERPQXMENUSEL  WHERE ERPQXMENUSEL.FUNCAO = "
                          "AUTORIZAMATQX.FUNCAO)  ORDER BY 1 ");
}

QString AuthorisationInsertSql(const QString& company, const QString& user, const QString& function,
                               const QString& observation, const QString& dateLiteral, const QString& writer)
{
    // The date literal is joined without SqlQuoted, unlike the other values, because it already
    // comes in the dialect's own form. The key parts take the same form as in AuthorisationRowSql,
    // so a row written here is found by that read.
    return QStringLiteral("INSERT INTO AUTORIZAMATQX (  CODIGOEMP,  MATRICULA,  FUNCAO,  DESCRICAO,  DATAATUAL, "
                          " MATRATUAL )  VALUES (  ") +
           SqlQuoted(company) + QStringLiteral(",  ") + SqlQuoted(UserKey(user)) + QStringLiteral(",  ") +
           SqlQuoted(FunctionCodeKey(function)) + QStringLiteral(",  ") + SqlQuoted(ObservationText(observation)) +
           QStringLiteral(",   ") + dateLiteral + QStringLiteral(",  ") + SqlQuoted(writer) + QStringLiteral(" )");
}

QString AuthorisationUpdateSql(const QString& company, const QString& user, const QString& function,
                               const QString& observation, const QString& dateLiteral, const QString& writer)
{
    // Only the observation, date and writer change; company, user and function just select the
    // row. When the key matches nothing the count is zero, which WriteAuthorisation turns into an
    // error.
    return QStringLiteral("UPDATE AUTORIZAMATQX SET DESCRICAO = ") + SqlQuoted(ObservationText(observation)) +
           QStringLiteral(",            DataAtual =  ") + dateLiteral + QStringLiteral(",            MatrAtual = ") +
           SqlQuoted(writer) + QStringLiteral("  WHERE CODIGOEMP = ") + SqlQuoted(company) + QStringLiteral("   AND  MATRICULA = ") +
           SqlQuoted(UserKey(user)) + QStringLiteral("   AND  FUNCAO = ") + SqlQuoted(FunctionCodeKey(function)) +
           QStringLiteral(" ");
}

QString AuthorisationDeleteSql(const QString& company, const QString& user, const QString& function)
{
    return QStringLiteral("DELETE FROM AUTORIZAMATQX WHERE CODIGOEMP = ") + SqlQuoted(company) +
           QStringLiteral("   AND  MATRICULA = ") + SqlQuoted(UserKey(user)) + QStringLiteral("   AND  FUNCAO = ") +
           SqlQuoted(FunctionCodeKey(function)) + QStringLiteral(" ");
}

QString AuthorisationDeleteAllSql(const QString& company, const QString& user)
{
    // The user goes in with only its apostrophes replaced, not through UserKey as in the
    // single-row delete, so the caller gives the registration in the form the rows hold.
    return QStringLiteral("DELETE FROM AUTORIZAMATQX WHERE CodigoEmp = ") + SqlQuoted(company) +
           QStringLiteral(" AND Matricula = ") + SqlQuoted(QuotesToSpaces(user)) + QStringLiteral(" ");
}

QString AuthorisationFunctionChooserSql()
{
    return QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ERPQXMENUSEL ORDER BY FUNCAO");
}

QString AuthorisedUserChooserSql(const QString& company)
{
    // EXISTS is used instead of a join to the authorisations so that their number does not
    // multiply the lines: a user with 12 functions is not listed 12 times. The user also needs a
    // row in GRLAMATR, which supplies the name.
    return QStringLiteral("SELECT PERMISSAQX.MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM PERMISSAQX,GRLAMATR WHERE PERMISSAQX.CODIGOEMP = ") +
           SqlQuoted(company) +
           QStringLiteral("  AND PERMISSAQX.MATRICULA = GRLAMATR.AMATR_MATRICULA "
                          "  AND EXISTS (SELECT * FROM AUTORIZAMATQX WHERE PERMISSAQX.CODIGOEMP = "
                          "AUTORIZAMATQX.CODIGOEMP AND PERMISSAQX.MATRICULA = AUTORIZAMATQX.MATRICULA ) ORDER BY 1 ");
}

QString AuthorisedFunctionChooserSql(const QString& company)
{
    // The catalogue drives the query, so a function held by 20 users is not repeated 20 times, and
    // a held code without a catalogue entry is not offered.
    return QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ERPQXMENUSEL "
                          "  WHERE EXISTS (SELECT * FROM AUTORIZAMATQX WHERE  AUTORIZAMATQX.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral("  AND ERPQXMENUSEL.FUNCAO = AUTORIZAMATQX.FUNCAO ) ORDER BY FUNCAO");
}

AuthorisationListRow ReadAuthorisationListRow(const DbReader& record)
{
    AuthorisationListRow row;
    // A code the catalogue lacks, or a server that gives NULL for '', shows blank.
    row.descriptionAsStored = WithoutTrailingBlanks(record.text(u"DESCFUNCAO"));
    // Decided on the stored description, before the marks are stripped for the cell below. Testing
    // the cell text instead would never find a heading.
    row.heading = row.descriptionAsStored.contains(u'&');
    const QDateTime date = record.dateTime(u"DATAATUAL");
    // A NULL date gives an invalid QDateTime, and both date cells then stay empty.
    const bool dated = date.isValid();
    // The order of the cells is the order of the list's columns. The last cell exists because the
    // shown date does not sort as text: 01/02/2024 would come before 31/01/2024, while 20240131
    // comes before 20240201.
    row.cells = {record.text(u"CFUNCAO"),
                 row.heading ? StripAmpersands(row.descriptionAsStored) : row.descriptionAsStored,
                 WithoutTrailingBlanks(record.text(u"OBSERVACAO")),
                 dated ? FormatDate(date, QStringLiteral("DD/MM/YYYY")) : QString(),
                 WithoutTrailingBlanks(record.text(u"MATRATUAL")),
                 WithoutTrailingBlanks(record.text(u"MODULO")),
                 dated ? FormatDate(date, QStringLiteral("YYYYMMDD")) : QString()};
    return row;
}

QString CopyTargetsSql(const AuthorisationCopy& copy)
{
    // Both bounds are included. Leaving out the origin matters most for a replace: as its own
    // target it would have its rows deleted before the insert could copy them.
    return QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO  FROM GRLAMATR  WHERE AMATR_STS_ATIVA = 'S' "
                          "  AND  AMATR_MATRICULA >= ") +
           SqlQuoted(QuotesToSpaces(copy.initial)) + QStringLiteral("   AND  AMATR_MATRICULA <= ") +
           SqlQuoted(QuotesToSpaces(copy.final)) + QStringLiteral("   AND  AMATR_MATRICULA <> ") +
           SqlQuoted(QuotesToSpaces(copy.origin)) + QStringLiteral("  ORDER BY 1 ");
}

QStringList CopyTargetSql(const AuthorisationCopy& copy, const QString& target)
{
    // The target is quoted just as the database returned it; changing its text could miss the rows
    // it names.
    const QString t = SqlQuoted(target);
    const QString origin = SqlQuoted(QuotesToSpaces(copy.origin));
    // Company, target, date and writer are constants of the SELECT, while function and observation
    // come from each origin row. The alias NOVAMATR names the origin's rows, so that the NOT
    // EXISTS of an adding copy can compare them with the target's rows in the same table.
    const QString insert = QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, "
                                          "DATAATUAL, MATRATUAL)  SELECT ") +
                           SqlQuoted(copy.company) + QStringLiteral(",         ") + t +
                           QStringLiteral(",         FUNCAO,         DESCRICAO,   ") + copy.dateLiteral +
                           QStringLiteral(",  ") + SqlQuoted(copy.writer) + QStringLiteral("  FROM AUTORIZAMATQX NOVAMATR ") +
                           QStringLiteral(" WHERE CODIGOEMP = ") + SqlQuoted(copy.company) + QStringLiteral("  AND MATRICULA   = ") +
                           origin;
    // The delete must come first, or it would remove the rows just copied. The insert must stay
    // last, because CopyAuthorisations keeps the count of the last statement.
    if (copy.replace)
        return {QStringLiteral("DELETE FROM AUTORIZAMATQX WHERE CODIGOEMP = ") + SqlQuoted(copy.company) +
                    QStringLiteral("  AND MATRICULA = ") + t + QStringLiteral(" "),
                insert + QStringLiteral(" ")};
    // An adding copy skips what the target already holds: with functions 10, 20 and 30 at the
    // origin and 20 at the target, it inserts 10 and 30, and the target's own 20 keeps its
    // observation, date and writer.
    return {insert + QStringLiteral("  AND NOT EXISTS (SELECT * FROM AUTORIZAMATQX  WHERE AUTORIZAMATQX.CODIGOEMP = ") +
            SqlQuoted(copy.company) + QStringLiteral("   AND  AUTORIZAMATQX.MATRICULA = ") + t +
            QStringLiteral("   AND  NOVAMATR.FUNCAO = AUTORIZAMATQX.FUNCAO) ")};
}

Outcome<AuthorisationCopyDone> CopyAuthorisations(DbConnection& db, const AuthorisationCopy& copy,
                                                  const std::function<void(const QString&)>& beforeTarget)
{
    Outcome<AuthorisationCopyDone> result;
    // The targets are read whole first: a rollback while a cursor is open would end it.
    std::vector<QString> targets;
    {
        DbReader r = db.read(CopyTargetsSql(copy));
        for (; !r.eof(); r.moveNext())
            targets.push_back(r.text(u"CODIGO"));
    }
    // Nothing has been written yet, so the result carries the notice and a count of zero.
    if (targets.empty()) {
        result.notice << BoxMessage{kNoCopyTargets, Mb::Exclamation};
        return result;
    }
    // Only a replace needs this check. An adding copy from an origin without rows inserts nothing
    // and leaves the targets as they were.
    if (copy.replace) {
        DbReader r = db.read(QStringLiteral("SELECT FUNCAO FROM AUTORIZAMATQX WHERE CODIGOEMP = ") + SqlQuoted(copy.company) +
                             QStringLiteral(" AND MATRICULA = ") + SqlQuoted(QuotesToSpaces(copy.origin)));
        if (r.eof()) {
            result.notice << BoxMessage{kOriginWithoutRows, Mb::Exclamation};
            return result;
        }
    }
    for (const QString& target : targets) {
        // Calling an empty std::function would throw, hence the test. The callback runs before the
        // transaction opens and outside the try, so an exception it throws goes straight to the
        // caller instead of becoming a notice. It also runs for a target that is then passed over
        // as inactive.
        if (beforeTarget)
            beforeTarget(target);
        // The transaction lives inside the try block, so it has already been destroyed when the
        // handler below runs. The commit is inside too, so a refusal at that point is handled like
        // one from a statement.
        try {
            // Delete and insert of one target together: a target is never left without
            // rows, which would give it every function.
            DbTransaction t(db);
            // The target's user row first, and its being active read again under it: a
            // user another administrator made inactive since the targets were read is
            // no longer a target, and a writer that holds the user's row (the ERP's) is
            // waited for, its rows then read as committed.
            if (LockRows(t, QStringLiteral("GRLAMATR"), QStringLiteral("AMATR_STS_ATIVA"),
                         QStringLiteral(" WHERE AMATR_MATRICULA = ") + SqlQuoted(target) +
                             QStringLiteral(" AND AMATR_STS_ATIVA = 'S'")) == 0)
                continue;
            // The catalogue's rows of the functions copied first, as every write of an
            // authorisation takes them: a function's deletion waits, or sees these rows.
            LockCataloguedFunctions(t, QStringLiteral(" WHERE FUNCAO IN (SELECT FUNCAO FROM AUTORIZAMATQX WHERE "
                                                      "CODIGOEMP = ") +
                                           SqlQuoted(copy.company) + QStringLiteral(" AND MATRICULA = ") +
                                           SqlQuoted(QuotesToSpaces(copy.origin)) + QStringLiteral(")"));
            // Each statement overwrites the count, so what remains is the insert's: a replace that
            // deletes 8 rows and inserts 5 ends with 5. In an adding copy zero is normal, since
            // the target may already hold every function of the origin, and such a target still
            // counts as copied.
            long long inserted = 0;
            for (const QString& sql : CopyTargetSql(copy, target))
                inserted = t.execute(sql);
            // The origin's rows as the insert found them: another user may have removed
            // them all since they were looked at, and a replace would then leave the
            // target without rows.
            if (copy.replace && inserted == 0) {
                // Returning without the commit gives the target back the rows the delete had just
                // removed.
                result.notice << BoxMessage{kOriginWithoutRows, Mb::Exclamation};
                result.value.stoppedTarget = target;
                return result;
            }
            t.commit();
        } catch (const AppError& e) {
            // A function another user gave the target while this target's rows were
            // written (its key refuses the copied row: on a server the insert waited for
            // that user's transaction and then met its row), or a target another user
            // holds: the copy stops at this target, whose transaction is rolled back
            // whole, and the later targets are not touched. A function given before the
            // insert reads the target is one the target holds: an added copy keeps it, a
            // replace deletes it first.
            const std::optional<BoxMessage> refusal = WriteRefusalMessage(e);
            // An error without a refusal message is passed on with its original type. The caller
            // then gets no result, although the targets committed before it keep their new rows.
            if (!refusal)
                throw;
            result.notice << *refusal;
            result.value.stoppedTarget = target;
            return result;
        }
        // Counts committed targets only, as the continue for an inactive user skips this line.
        // With five targets, the third inactive and the fourth refused, the result is 2 with the
        // fourth as stoppedTarget.
        ++result.value.targets;
    }
    return result;
}

bool ReadAuthorisationList(DbConnection& db, const QString& company, const QString& typedUser,
                           const std::function<void(const AuthorisationListRow&)>& sink)
{
    // Each record is turned into a row and handed to the sink. The row is assigned whole, so
    // nothing of the previous record can remain in it.
    return WalkRows<AuthorisationListRow>(
        db, AuthorisationListSql(company, typedUser),
        [](const DbReader& r, AuthorisationListRow& row) { row = ReadAuthorisationListRow(r); }, sink);
}

std::optional<AuthorisationRow> ReadAuthorisationRow(DbConnection& db, const QString& company, const QString& user,
                                                     const QString& function)
{
    AuthorisationRow row;
    // User and function are not trimmed, so they can carry the column's trailing blanks; a
    // comparison with typed text has to allow for that.
    const auto read = [](const DbReader& r, AuthorisationRow& to) {
        to.user = r.text(u"MATRICULA");
        to.function = r.text(u"FUNCAO");
        to.observation = WithoutTrailingBlanks(r.text(u"DESCRICAO"));
    };
    // Without a matching row the caller gets nullopt, which tells a new key from one that already
    // exists.
    if (!ReadFirstRow(db, AuthorisationRowSql(company, user, function), read, row))
        return std::nullopt;
    return row;
}

void WriteAuthorisation(DbConnection& db, bool include, const QString& company, const QString& user,
                        const QString& function, const QString& observation, const QString& writer,
                        const QString& dialect)
{
    // Read before the transaction opens, so the date query does not prolong the time the catalogue
    // row is held.
    const QString date = SaveDateLiteral(db, dialect);
    DbTransaction t(db);
    // The function's catalogue row first (LockCataloguedFunctions): its deletion then
    // counts this row, or this write waits for it.
    LockCataloguedFunctions(t, QStringLiteral(" WHERE FUNCAO = ") + SqlQuoted(FunctionCodeKey(function)));
    // The include does not look for an existing row first: if the table's key refuses a duplicate,
    // the error leaves this function before the commit. A change that matches no row throws at the
    // same stage.
    if (include)
        t.execute(AuthorisationInsertSql(company, user, function, observation, date, writer));
    else
        RequireChanged(t.execute(AuthorisationUpdateSql(company, user, function, observation, date, writer)));
    t.commit();
}

// No catalogue lock is taken here, unlike in WriteAuthorisation: removing a row cannot leave one
// behind for a function that is being deleted.
void DeleteAuthorisation(DbConnection& db, const QString& company, const QString& user, const QString& function)
{
    // A row another user removed since it was shown: nothing to delete.
    RequireChanged(RunWrite(db, AuthorisationDeleteSql(company, user, function)));
}

void DeleteUserAuthorisations(DbConnection& db, const QString& company, const QString& user)
{
    // The count is not checked, unlike in the single-row delete: a user who has no rows left is
    // already in the state asked for, so zero is no error.
    RunWrite(db, AuthorisationDeleteAllSql(company, user));
}
