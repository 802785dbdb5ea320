#pragma once
// The hand-off from the late-instalments list to the detail of the chosen instalment's
// supplier: the row's keys and the days band of the query that filled the list (never
// the days boxes as they may read later). The detail screen registers its factory
// here; until it does, a double click on the list opens nothing.
#include <QPointer>
#include <QString>
#include <functional>

class Screen;

struct LateInstalmentHandOff {
    QPointer<Screen> caller;  // the list, disabled while the detail is open
    QString MChaveRel;        // supplier type
    QString NChaveRel;        // supplier code
    QString OChaveRel;        // order type
    QString PChaveRel;        // order number
    QString QChaveRel;        // instalment
    QString SChaveRel;        // item code
    QString TChaveRel;        // order line
    qint64 daysMin = 0;       // the band the list was queried with
    qint64 daysMax = 999999;
};

using LateInstalmentDetailFactory = std::function<Screen*(const LateInstalmentHandOff&)>;
// An empty factory removes the registration.
void RegisterLateInstalmentDetail(LateInstalmentDetailFactory make);
bool IsLateInstalmentDetailRegistered();
// The detail for a hand-off, or null while none is registered.
Screen* MakeLateInstalmentDetail(const LateInstalmentHandOff& handOff);
