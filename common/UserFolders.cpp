/*
 * Keeps one folder per user and option in PARAMIMPINTQX. Storing pads the text to a fixed width,
 * reading gives it back with single backslashes, and the usable form builds on the plain read,
 * dropping the blanks and testing the path on disk. Errors come back as notices beside an empty
 * value.
 */
#include "common/UserFolders.h"

#include "common/CodeLookups.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

#include <QDir>
#include <QFileInfo>

// The trailing blank fills the name to the ten characters of kOptionWidth.
const QString kFolderCteImport = QStringLiteral("MOVRETXML ");
const QString kFolderFreightAttachment = QStringLiteral("MOVDESPFRT");

namespace {

constexpr int kFolderUserWidth = 15;
constexpr int kOptionWidth = 10;
constexpr int kFolderWidth = 150;

// Both keys get the same widths here as in the INSERT below, so a stored row is found again by the
// next read or update.
QString RowFilter(const QString& user, const QString& option)
{
    return QStringLiteral(" WHERE CodigoMatricula = ") + SqlQuoted(KeyText(user, kFolderUserWidth)) +
           QStringLiteral(" AND OPCAO = ") + SqlQuoted(KeyText(option, kOptionWidth));
}

}  // namespace

Outcome<QString> ReadUserDefaultFolder(DbConnection& db, const QString& user, const QString& option)
{
    try {
        DbReader r = db.read(QStringLiteral("SELECT LocalAnexo FROM PARAMIMPINTQX") + RowFilter(user, option));
        return {r.eof() ? QString() : UndoubleBackslashes(r.text(0))};
    } catch (const AppError& e) {
        // A missing record counts as no folder stored, so it gives "" without a box.
        if (e.number() == ErrNo::NoCurrentRecord)
            return {QString()};
        return {QString(), Notice{{ErrorMessage(e, QStringLiteral("Erro na obtenção do Diretório padrão do usuário"))}}};
    }
}

Notice StoreUserDefaultFolder(DbConnection& db, const QString& dialect, const QString& user, const QString& option,
                              const QString& folder)
{
    // Doubling comes before the cut, so the added backslashes count towards the 150: a folder of
    // 148 characters with 5 backslashes becomes 153 and loses its last 3.
    const QString stored = PadRight(dialect == u"SYBASEANY" ? DoubleBackslashes(folder) : folder, kFolderWidth);
    try {
        // Update first and insert only when no row changed: one transaction either way,
        // so two saves cannot both insert.
        DbTransaction t(db);
        if (t.execute(QStringLiteral("UPDATE PARAMIMPINTQX SET LOCALANEXO = ") + SqlQuoted(stored) +
                      RowFilter(user, option)) == 0)
            t.execute(QStringLiteral("INSERT INTO PARAMIMPINTQX (CodigoMatricula, OPCAO, LOCALANEXO) VALUES (") +
                      SqlQuoted(KeyText(user, kFolderUserWidth)) + QStringLiteral(", ") +
                      SqlQuoted(KeyText(option, kOptionWidth)) + QStringLiteral(", ") + SqlQuoted(stored) +
                      QStringLiteral(")"));
        t.commit();
    } catch (const AppError& e) {
        if (!e.isLock() && !e.isWriteRefused() && e.number() != ErrNo::NoCurrentRecord)
            return Notice{{ErrorMessage(e)}};
    }
    return {};
}

Outcome<QString> ReadUsableUserDefaultFolder(DbConnection& db, const QString& user, const QString& option)
{
    Outcome<QString> stored = ReadUserDefaultFolder(db, user, option);
    // The stored padding must go first, or the path tested would end in blanks.
    const QString folder = WithoutTrailingBlanks(stored.value);
    const QFileInfo info(folder);
    // Only the value is replaced, so a read error's notice still reaches the caller. A relative
    // path is refused because QFileInfo would resolve it against the working directory.
    stored.value = !folder.isEmpty() && QDir::isAbsolutePath(folder) && info.isDir() ? folder : QString();
    return stored;
}
