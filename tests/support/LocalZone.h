#pragma once
// The workstation's time zone, another for as long as the object lives: the program then
// reads the clock and makes dates as a workstation in that zone does. The zone before
// comes back when it goes.
//
//     const LocalZone zone("America/Sao_Paulo");
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (wasSet_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    QByteArray before_ = qgetenv("TZ");
    bool wasSet_ = qEnvironmentVariableIsSet("TZ");
};
