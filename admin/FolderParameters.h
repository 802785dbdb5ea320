#pragma once
// The folder parameters: the print folder (PARAMQXIMP.LOCALANEXO) and the two e-mail
// attachment folders (PARAMQXIMPEMAIL.LOCALEMAIL and LOCALANEXO), each table one row
// at most and without a key. The statements their two screens run, the written form of
// a folder and its check, as plain functions a test runs without a window.
//
// A folder is written as typed (apostrophes to blanks), its backslashes doubled on
// SYBASEANY, blank-padded to the column's 80 characters; it is read back with every
// doubled backslash made single again, whatever the dialect.
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

// The folder as its column holds it, without the padding: on SYBASEANY each backslash
// doubled.
QString FolderWrittenText(const QString& typed, const QString& dialect);
// The literal's text: FolderWrittenText padded with blanks to 80 and cut to 80.
QString FolderColumnText(const QString& typed, const QString& dialect);
// A stored folder as its field shows it: doubled backslashes made single, not trimmed.
QString FolderShownText(const QString& stored);
// Whether a typed folder can be stored: not blank, an existing directory (trailing
// blanks, which the column adds, cut before looking), and a written text that fits the
// column whole (a longer one would be cut and name another folder).
bool IsFolderValid(const QString& typed, const QString& dialect);

// One table's statements: the print folder, or the two attachment folders.
QString PrintFolderRowSql();      // "SELECT * FROM PARAMQXIMP  "
QString PrintFolderInsertSql(const QString& folder, const QString& dialect);
QString PrintFolderUpdateSql(const QString& folder, const QString& dialect);  // every row
QString PrintFolderDeleteSql();   // every row
QString MailFoldersRowSql();
QString MailFoldersInsertSql(const QString& first, const QString& second, const QString& dialect);
QString MailFoldersUpdateSql(const QString& first, const QString& second, const QString& dialect);
QString MailFoldersDeleteSql();

// The two tables, as their screens read and write them.
enum class FolderTable { Print, Mail };
// The folders of the table's row as their fields show them (FolderShownText): the print
// folder; the first and the second attachment folder. Nothing when the table has no row.
std::optional<QStringList> ReadFolderParameters(DbConnection& db, FolderTable table);
// The include (`include`) or the change of the row with the typed folders, in the same
// order; one transaction. An include when another user included the row since the check
// writes nothing (IncludedMeanwhileError), and so does a change when another user
// deleted it since (ChangedMeanwhileError).
void WriteFolderParameters(DbConnection& db, FolderTable table, bool include, const QStringList& typed,
                           const QString& dialect);
// The delete of the table's row, one transaction; a row another user deleted since it
// was shown: ChangedMeanwhileError.
void DeleteFolderParameters(DbConnection& db, FolderTable table);

extern const QString kInvalidFolder;           // "Diretorio inválido"
extern const QString kFolderDeleteRefused;     // "Registro não pode ser excluído, há registros associados a ele"
