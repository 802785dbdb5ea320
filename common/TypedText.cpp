/*
 * Builds the refusal from the first character Windows-1252 lacks; when there is none, the notice
 * stays empty.
 */
#include "common/TypedText.h"

#include "common/Cp1252.h"

Notice TypedTextRefusal(const QString& box, const QString& text)
{
    // Kept as a string: "😀" takes two UTF-16 units.
    const QString character = Cp1252::firstMissingCharacter(text);
    if (character.isEmpty())
        return {};
    return Refusal(QStringLiteral("O caractere \"") + character + QStringLiteral("\" de ") + box +
                       QStringLiteral(" não pode ser gravado no banco de dados, verifique e corrija."));
}
