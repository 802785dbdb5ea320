/*
 * Builds the SQL for the two folder tables and reads, writes and deletes their single row. Typed
 * text reaches a statement through FolderWrittenText and then FolderColumnText, and stored text
 * comes back through FolderShownText. FolderTable picks the table, and a folder list keeps the
 * same order in both directions. WriteFolderParameters does not call IsFolderValid, so the caller
 * has to check each folder first. The statements carry no WHERE clause, which holds as long as
 * each table has one row at most.
 */
#include "admin/FolderParameters.h"

#include "common/SessionValues.h"
#include "platform/RowWalk.h"

#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SqlLiterals.h"

#include <QFileInfo>

const QString kInvalidFolder = QStringLiteral("Diretorio inválido");
const QString kFolderDeleteRefused = QStringLiteral("Registro não pode ser excluído, há registros associados a ele");

namespace {
// Used for the padding and cutting as well as for the length check, so that a folder accepted by
// the check is never shortened when written.
constexpr int kWidth = 80;
}  // namespace

QString FolderWrittenText(const QString& typed, const QString& dialect)
{
    const QString text = QuotesToSpaces(typed);
    // Doubling lengthens the text: C:\a has 4 characters and becomes C:\\a with 5.
    return dialect == u"SYBASEANY" ? DoubleBackslashes(text) : text;
}

QString FolderColumnText(const QString& typed, const QString& dialect)
{
    // The last argument makes leftJustified cut as well as pad, so an 85-character text would
    // silently lose its last 5.
    return FolderWrittenText(typed, dialect).leftJustified(kWidth, u' ', true);
}

QString FolderShownText(const QString& stored) { return UndoubleBackslashes(stored); }

bool IsFolderValid(const QString& typed, const QString& dialect)
{
    const QString folder = WithoutTrailingBlanks(QuotesToSpaces(typed));
    // The length is taken from the written form, not the typed one: 78 characters with 3
    // backslashes become 81 on SYBASEANY and are refused, while another dialect accepts them.
    if (folder.trimmed().isEmpty() || WithoutTrailingBlanks(FolderWrittenText(typed, dialect)).size() > kWidth)
        return false;
    // The isDir test refuses a path that names an ordinary file.
    return FolderExists(folder) && QFileInfo(folder).isDir();
}

QString PrintFolderRowSql() { return QStringLiteral("SELECT * FROM PARAMQXIMP  "); }

QString PrintFolderInsertSql(const QString& folder, const QString& dialect)
{
    return QStringLiteral("INSERT INTO PARAMQXIMP (             LOCALANEXO ) VALUES (  ") +
           SqlQuoted(FolderColumnText(folder, dialect)) + QStringLiteral(") ");
}

QString PrintFolderUpdateSql(const QString& folder, const QString& dialect)
{
    // The affected-row count of this statement tells WriteFolderParameters whether the row still
    // exists.
    return QStringLiteral("UPDATE PARAMQXIMP SET LOCALANEXO =  ") + SqlQuoted(FolderColumnText(folder, dialect)) +
           QStringLiteral(" ");
}

QString PrintFolderDeleteSql() { return QStringLiteral("DELETE FROM PARAMQXIMP "); }

QString MailFoldersRowSql() { return QStringLiteral("SELECT * FROM PARAMQXIMPEMAIL  "); }

QString MailFoldersInsertSql(const QString& first, const QString& second, const QString& dialect)
{
    return QStringLiteral("INSERT INTO PARAMQXIMPEMAIL (             LOCALEMAIL,             LOCALANEXO ) VALUES ( ") +
           SqlQuoted(FolderColumnText(first, dialect)) + QStringLiteral(", ") +
           SqlQuoted(FolderColumnText(second, dialect)) +
           QStringLiteral(") ");
}

QString MailFoldersUpdateSql(const QString& first, const QString& second, const QString& dialect)
{
    return QStringLiteral("UPDATE PARAMQXIMPEMAIL  SET  LOCALEMAIL    = ") +
           SqlQuoted(FolderColumnText(first, dialect)) +
           QStringLiteral(",  LOCALANEXO    = ") + SqlQuoted(FolderColumnText(second, dialect)) + QStringLiteral(" ");
}

QString MailFoldersDeleteSql() { return QStringLiteral("DELETE FROM PARAMQXIMPEMAIL "); }

std::optional<QStringList> ReadFolderParameters(DbConnection& db, FolderTable table)
{
    const bool print = table == FolderTable::Print;
    QStringList folders;
    const auto read = [print](const DbReader& r, QStringList& to) {
        if (print) {
            // The whole list is replaced, so Print yields one entry and Mail two.
            to = {FolderShownText(r.text(u"LOCALANEXO"))};
        } else {
            to = {FolderShownText(r.text(u"LOCALEMAIL")), FolderShownText(r.text(u"LOCALANEXO"))};
        }
    };
    // No row gives nullopt, which differs from a row whose folders are blank: that one still gives
    // a list.
    if (!ReadFirstRow(db, print ? PrintFolderRowSql() : MailFoldersRowSql(), read, folders))
        return std::nullopt;
    return folders;
}

void WriteFolderParameters(DbConnection& db, FolderTable table, bool include, const QStringList& typed,
                           const QString& dialect)
{
    const bool print = table == FolderTable::Print;
    DbTransaction t(db);
    if (include) {
        // The table holds one row and has no key: the check that it has none is read
        // again under a claim of the table, so that two users including at once store
        // one row, and the second is told the first included it.
        ClaimKey(t, {print ? QStringLiteral("PARAMIMP") : QStringLiteral("PARAMEML"), QString()}, [&] {
            if (!db.read(print ? PrintFolderRowSql() : MailFoldersRowSql()).eof())
                throw IncludedMeanwhileError();
            // QStringList::value gives an empty string for a missing position, so a list that is
            // too short stores blanks instead of failing. Mail needs two entries.
            t.execute(print ? PrintFolderInsertSql(typed.value(0), dialect)
                            : MailFoldersInsertSql(typed.value(0), typed.value(1), dialect));
        });
    } else {
        // The row another user deleted since the check is not made again by a change.
        RequireChanged(t.execute(print ? PrintFolderUpdateSql(typed.value(0), dialect)
                                       : MailFoldersUpdateSql(typed.value(0), typed.value(1), dialect)));
    }
    // Reached only when the include found the table empty or the change touched a row; the other
    // cases throw before this and nothing is kept.
    t.commit();
}

void DeleteFolderParameters(DbConnection& db, FolderTable table)
{
    // The row another user deleted since it was shown: nothing to delete.
    RequireChanged(RunWrite(db, table == FolderTable::Print ? PrintFolderDeleteSql() : MailFoldersDeleteSql()));
}
