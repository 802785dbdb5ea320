#include "common/ui/ErrorBox.h"

#include "common/SessionValues.h"
#include "platform/ui/MsgBox.h"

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

QString ShowError(const AppError& error, const QString& context)
{
    const QString text = ErrorText(error, context);
    MsgBox(text, Mb::OkOnly);
    return text;
}

void ShowLockMessage() { MsgBox(kLockMessage, Mb::Exclamation); }
