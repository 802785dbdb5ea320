#include "common/ErrorText.h"

#include "common/SessionValues.h"

const QString kLockMessage = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");

QString ErrorText(const AppError& error, const QString& context)
{
    const QChar cr(u'\r');
    QString text = QStringLiteral("Error #  ") + QString::number(error.number()) + cr;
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

BoxMessage LockMessage() { return BoxMessage{kLockMessage, Mb::Exclamation}; }
