#pragma once
// The font every window of the program is drawn in, whatever the desktop's default:
// the screens are laid out for it. Arial's metrics, which Debian's Liberation Sans
// shares (fonts-liberation), so a fresh workstation measures as the developer's does.
#include <QFont>

QFont ProgramFont();
// Makes it the application's font; call once the application object exists.
void UseProgramFont();
