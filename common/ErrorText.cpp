#include "common/ErrorText.h"

#include "common/SessionValues.h"

const QString kLockMessage = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");

const QString kConnectionLostLine = QStringLiteral(
    "A conexão com o Banco de Dados foi perdida. O programa será encerrado e deverá ser iniciado novamente.");
const QString kReadOnlyFileLine = QStringLiteral(
    "O Banco de Dados está somente para leitura. Verifique a permissão de gravação do arquivo do Banco de Dados "
    "e de sua pasta.");
const QString kReadOnlyServerLine = QStringLiteral(
    "O Banco de Dados está somente para leitura. Verifique com o administrador do Banco de Dados a permissão de "
    "gravação.");

QString DatabaseCauseLine(const AppError& error)
{
    switch (error.cause()) {
    case DbCause::ConnectionLost:
        return kConnectionLostLine;
    case DbCause::ReadOnlyFile:
        return kReadOnlyFileLine;
    case DbCause::ReadOnlyServer:
        return kReadOnlyServerLine;
    case DbCause::None:
        break;
    }
    return QString();
}

QString ErrorText(const AppError& error, const QString& context)
{
    const QChar cr(u'\r');
    // A refusal the user can act on is said first in the system's words; the driver's
    // own lines follow unchanged for the support.
    const QString cause = DatabaseCauseLine(error);
    QString text = cause.isEmpty() ? QString() : cause + cr;
    text += QStringLiteral("Error #  ") + QString::number(error.number()) + cr;
    text += QStringLiteral("    ") + error.description() + cr;
    text += QStringLiteral("    (Origem : ") + error.source() + QStringLiteral(")") + cr;
    text += QStringLiteral("  (Programa : ") + ActiveProgram + QStringLiteral(")") + cr;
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
