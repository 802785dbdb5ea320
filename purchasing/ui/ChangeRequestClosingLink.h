#pragma once
// The hand-off from the buyer's open change requests to the dialog that closes one: the
// seven keys of the chosen request. The closing dialog registers its factory here;
// until it does, a double click on the list opens nothing.
#include <QPointer>
#include <QString>
#include <functional>

class Screen;

struct ChangeRequestHandOff {
    QPointer<Screen> caller;  // the list, disabled while the dialog is open
    QString PChaveRel;        // order type
    QString SChaveRel;        // order number
    QString TChaveRel;        // order line
    QString QChaveRel;        // instalment
    QString RChaveRel;        // the contractual date before the change, "YYYYMMDD"
    QString VChaveRel;        // planner
    QString UChaveRel;        // buyer
};

using ChangeRequestClosingFactory = std::function<Screen*(const ChangeRequestHandOff&)>;
// An empty factory removes the registration.
void RegisterChangeRequestClosing(ChangeRequestClosingFactory make);
bool IsChangeRequestClosingRegistered();
// The dialog for a hand-off, or null while none is registered.
Screen* MakeChangeRequestClosing(const ChangeRequestHandOff& handOff);
