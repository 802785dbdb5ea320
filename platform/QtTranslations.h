#pragma once
// Qt's own texts (the print, printer-properties and file dialogs, the standard buttons)
// in Brazilian Portuguese, like the rest of the program. The catalogue is the one the
// system's Qt translation package installs.
#include <QString>

// Installs Qt's pt_BR catalogue into the application once; later calls do nothing.
// False when the catalogue is not installed: Qt's texts then stay in English.
bool LoadQtTranslations();
// The folder the catalogue is read from.
QString QtTranslationsFolder();
