/*
 * Builds the SQL that looks up active users, and normalises a registration so that it can be
 * compared with the stored one. IsActiveUser runs ActiveUserSql, which applies UserKey itself, so
 * callers may pass the text as typed.
 */
#include "admin/AdminUsers.h"

#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

const QString kBlankUser = QStringLiteral("Matrícula inválida, não pode estar em branco");
const QString kInactiveUser =
    QStringLiteral("Usuário não possui permissão para acessar o sistema, verifique e corrija");

QString UserKey(const QString& typed) { return QuotesToSpaces(typed).leftJustified(15, u' ', true).toUpper(); }

// Unlike UserKey, keeps the case and does not cut: a text longer than 15 stays at its full length.
QString TypedUserKey(const QString& typed) { return QuotesToSpaces(typed).leftJustified(15, u' '); }

QString ActiveUserSql(const QString& user)
{
    return QStringLiteral("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = ") + SqlQuoted(UserKey(user)) +
           QStringLiteral(" AND AMATR_STS_ATIVA = 'S' ");
}

QString ActiveUserChooserSql()
{
    return QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' ORDER BY 1 ");
}

bool IsActiveUser(DbConnection& db, const QString& user)
{
    bool found = false;
    // The callback needs no column: being called with a row is already the answer, and without a
    // row found stays false.
    ReadFirstRow(db, ActiveUserSql(user), [](const DbReader&, bool& any) { any = true; }, found);
    return found;
}
