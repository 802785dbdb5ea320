#include "platform/ui/ProgramFont.h"

#include <QApplication>

QFont ProgramFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Where Liberation Sans is missing the metric twin takes its place, never the
    // desktop's wider default.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(9);
    return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }
