#include "app/ui/Startup.h"
#include "platform/HeapReuse.h"
#include "platform/Workstation.h"
#include "platform/ui/ProgramFont.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // glibc re-reads the zone file on every local-time conversion unless TZ is set.
    if (qgetenv("TZ").isEmpty())
        qputenv("TZ", ":/etc/localtime");
    HeapReuse::keepFreedMemory();
    QApplication app(argc, argv);
    UseProgramFont();
    Workstation::forceFormats();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return Main(arguments);
}
