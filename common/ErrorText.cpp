/*
 * Turns errors into the Portuguese texts the user reads and wraps them as boxes for the caller to
 * show. What leads the text is the error's cause: SignInError can add one from the driver's state
 * or words, DatabaseCauseLine maps it to a fixed sentence, and ErrorText puts that sentence above
 * the technical lines. WriteRefusalMessage covers the refusals a screen can go on after, and its
 * empty result leaves the error to the ordinary box. The lost-connection sentence doubles as a
 * mark by which IsConnectionLostMessage knows its box again.
 */
#include "common/ErrorText.h"

#include "common/SessionValues.h"

const QString kLockMessage = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");
const QString kIncludedMeanwhileMessage =
    QStringLiteral("Impossível gravar dados, Registro já foi incluído por outro usuário");
const QString kChangedMeanwhileMessage =
    QStringLiteral("Impossível gravar dados, Registro foi alterado ou excluído por outro usuário");
const QString kRecordInUseMessage = QStringLiteral("Registro em uso por outro usuário, tente mais tarde");

// IsConnectionLostMessage looks for this text at the start of a box, so it must stay non-empty and
// must not open another message: an empty text would match every box.
const QString kConnectionLostLine = QStringLiteral(
    "A conexão com o Banco de Dados foi perdida. O programa será encerrado e deverá ser iniciado novamente.");
// The file and the server form differ in the remedy: here the user checks file permissions, there
// the administrator is asked. The blank ending a piece of a split literal keeps the words apart
// where the pieces join.
const QString kReadOnlyFileLine = QStringLiteral(
    "O Banco de Dados está somente para leitura. Verifique a permissão de gravação do arquivo do Banco de Dados "
    "e de sua pasta.");
const QString kReadOnlyServerLine = QStringLiteral(
    "O Banco de Dados está somente para leitura. Verifique com o administrador do Banco de Dados a permissão de "
    "gravação.");

const QString kServerNotReachedLine = QStringLiteral(
    "Não foi possível conectar ao servidor do Banco de Dados. Verifique se o servidor está ativo e se o servidor e "
    "a porta da string de conexão estão corretos.");
const QString kServerNotAnsweringLine = QStringLiteral(
    "O servidor do Banco de Dados não respondeu a tempo. Verifique se o servidor está ativo e se a rede entre esta "
    "estação e o servidor está funcionando.");
const QString kLoginRefusedLine = QStringLiteral(
    "O Banco de Dados recusou o usuário ou a senha da string de conexão. Verifique o usuário e a senha com o "
    "administrador do Banco de Dados.");
const QString kDatabaseMissingLine = QStringLiteral(
    "O Banco de Dados da string de conexão não foi encontrado. Verifique o nome do Banco de Dados (ou o caminho do "
    "arquivo) na string de conexão.");
const QString kDatabaseIsFolderLine = QStringLiteral(
    "O caminho do Banco de Dados na string de conexão indica uma pasta, não um arquivo. Verifique o caminho do "
    "arquivo do Banco de Dados na string de conexão.");
const QString kDatabaseUnreadableLine = QStringLiteral(
    "O arquivo do Banco de Dados da string de conexão existe, mas não pôde ser aberto. Verifique a permissão de "
    "leitura e gravação do arquivo do Banco de Dados e de sua pasta.");
const QString kClientCertificateLine = QStringLiteral(
    "O certificado SSL do cliente, a sua chave ou o certificado raiz indicados na string de conexão (ou nas "
    "configurações da estação) não puderam ser usados. Verifique esses arquivos e suas permissões.");
const QString kDriverMissingLine = QStringLiteral(
    "O driver ODBC da string de conexão não está instalado nesta estação. Verifique o nome do driver na string de "
    "conexão ou instale o driver.");
// The least specific of the connection lines: it names no failed part and points to the whole
// connect string.
const QString kOpenRefusedLine = QStringLiteral(
    "Não foi possível conectar ao Banco de Dados. Verifique a string de conexão do arquivo de conexão.");
const QString kPermissionDeniedLine = QStringLiteral(
    "O usuário do Banco de Dados não tem permissão para esta operação. Verifique com o administrador do Banco de "
    "Dados as permissões do usuário da string de conexão.");
const QString kServerSchemaMissingLine = QStringLiteral(
    "O Banco de Dados não tem as tabelas ou as funções de servidor do programa. Prepare-o como descreve a seção "
    "\"On a database server\" do README.");
const QString kFileSchemaMissingLine = QStringLiteral(
    "O arquivo do Banco de Dados não tem as tabelas do programa. Verifique se a string de conexão indica o arquivo "
    "do Banco de Dados do programa.");
const QString kFileFunctionsMissingLine = QStringLiteral(
    "A string de conexão não carrega a extensão SQLite do programa, que dá ao Banco de Dados as funções do "
    "programa. Verifique o LoadExt da string de conexão.");

// Goes by the cause alone; the error's number, state and description play no part. An error that
// still needs SignInError to give it a cause must pass through there before its box is built, or
// the box has no leading sentence.
QString DatabaseCauseLine(const AppError& error)
{
    switch (error.cause()) {
    case DbCause::ConnectionLost:
        return kConnectionLostLine;
    case DbCause::ReadOnlyFile:
        return kReadOnlyFileLine;
    case DbCause::ReadOnlyServer:
        return kReadOnlyServerLine;
    case DbCause::ServerNotReached:
        return kServerNotReachedLine;
    case DbCause::ServerNotAnswering:
        return kServerNotAnsweringLine;
    case DbCause::LoginRefused:
        return kLoginRefusedLine;
    case DbCause::DatabaseMissing:
        return kDatabaseMissingLine;
    case DbCause::DatabaseIsFolder:
        return kDatabaseIsFolderLine;
    case DbCause::DatabaseUnreadable:
        return kDatabaseUnreadableLine;
    case DbCause::ClientCertificateUnusable:
        return kClientCertificateLine;
    case DbCause::DriverMissing:
        return kDriverMissingLine;
    case DbCause::OpenRefused:
        return kOpenRefusedLine;
    case DbCause::PermissionDenied:
        return kPermissionDeniedLine;
    case DbCause::ServerSchemaMissing:
        return kServerSchemaMissingLine;
    case DbCause::FileSchemaMissing:
        return kFileSchemaMissingLine;
    case DbCause::FileFunctionsMissing:
        return kFileFunctionsMissingLine;
    // These causes get no sentence here; a duplicate key and a change meanwhile are worded by
    // WriteRefusalMessage. Naming them instead of using a default lets a compiler that checks enum
    // switches report a cause added later.
    case DbCause::DuplicateKey:
    case DbCause::ChangedMeanwhile:
    case DbCause::None:
        break;
    }
    return QString();
}

AppError SignInError(const AppError& error)
{
    // A cause already set wins, so a refused login, for example, is not reworded as a missing
    // schema.
    if (error.cause() != DbCause::None)
        return error;
    // A server names a missing table, function or schema by its state; the embedded
    // database's driver only by its words.
    const QString& state = error.sqlState();
    // The state is enough by itself, whatever the source says: 42P01 gives ServerSchemaMissing,
    // and the box then opens with kServerSchemaMissingLine.
    if (state == u"42P01" || state == u"42S02" || state == u"42883" || state == u"3F000")
        return error.withCause(DbCause::ServerSchemaMissing);
    // The word tests below fit this driver's messages only. Without this check a server error that
    // happened to quote the same words would be blamed on the database file.
    if (!error.source().contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
        return error;
    // A file that is no database at all (SQLITE_NOTADB) is as far from the program's
    // database as one without its tables.
    if (error.description().contains(QLatin1String("no such table")) ||
        error.description().contains(QLatin1String("not a database")))
        return error.withCause(DbCause::FileSchemaMissing);
    // The tables may well be there in this case, so it has its own cause: the remedy is the
    // connect string's LoadExt, not another file.
    if (error.description().contains(QLatin1String("no such function")))
        return error.withCause(DbCause::FileFunctionsMissing);
    return error;
}

// The cause line has to stay first, since IsConnectionLostMessage tests the start of the finished
// text.
QString ErrorText(const AppError& error, const QString& context)
{
    const QChar cr(u'\r');
    // A refusal the user can act on is said first in the system's words; the driver's
    // own lines follow unchanged for the support.
    const QString cause = DatabaseCauseLine(error);
    // The CR is added only together with a cause, so an error without one does not start with an
    // empty line.
    QString text = cause.isEmpty() ? QString() : cause + cr;
    text += QStringLiteral("Error #  ") + QString::number(error.shownNumber()) + cr;
    text += QStringLiteral("    ") + error.description() + cr;
    text += QStringLiteral("    (Origem : ") + error.source() + QStringLiteral(")") + cr;
    // ActiveProgram is read as the text is built, so build it while the screen that met the error
    // is still the active one.
    text += QStringLiteral("  (Programa : ") + ActiveProgram + QStringLiteral(")") + cr;
    // Trimming serves the test only: a context of blanks adds no line, any other is written with
    // its own blanks kept.
    if (!context.trimmed().isEmpty())
        text += QStringLiteral("  ") + context + QStringLiteral(" ") + cr;
    return text;
}

BoxMessage ErrorMessage(const AppError& error, const QString& context)
{
    return BoxMessage{ErrorText(error, context), Mb::OkOnly};
}

bool IsConnectionLostMessage(const BoxMessage& box) { return box.text.startsWith(kConnectionLostLine); }

BoxMessage LockMessage() { return BoxMessage{kLockMessage, Mb::Exclamation}; }

std::optional<BoxMessage> WriteRefusalMessage(const AppError& error, const QString& includedMeanwhile,
                                              const QString& changedMeanwhile)
{
    // The first match decides: an error that answers to more than one of these tests is told as a
    // change by another user before a lock, and as a lock before a duplicate key.
    if (error.isChangedMeanwhile())
        return BoxMessage{changedMeanwhile, Mb::Exclamation};
    if (error.isLock())
        return LockMessage();
    if (error.isDuplicateKey())
        return BoxMessage{includedMeanwhile, Mb::Exclamation};
    return std::nullopt;
}
