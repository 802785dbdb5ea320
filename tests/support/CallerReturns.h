#pragma once
// How a screen stands once it is back from a child screen, for the tables of returns: its
// frame the active one in the main window's area, the control with the focus, the hint
// line's text and the command buttons that are enabled.
#include "common/ui/ActiveWindow.h"
#include "common/ui/ScreenParts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <ostream>

struct ReturnedScreen {
    bool active = false;
    QString focus;  // the control's name; "-" when the focus is outside the screen
    QString hint;
    QStringList buttons;
    bool operator==(const ReturnedScreen&) const = default;
};

inline void PrintTo(const ReturnedScreen& r, std::ostream* os)
{
    *os << (r.active ? "active" : "not active") << ", focus " << r.focus.toStdString() << ", hint \""
        << r.hint.toStdString() << "\", buttons " << r.buttons.join(u' ').toStdString();
}

inline ReturnedScreen ReturnedScreenOf(QWidget* screen)
{
    ReturnedScreen r;
    r.active = ActiveChildWindow() == screen;
    const QWidget* focused = QApplication::focusWidget();
    r.focus = focused && screen->isAncestorOf(focused) ? focused->objectName() : QStringLiteral("-");
    if (const auto* line = screen->findChild<QLabel*>(QStringLiteral("lblComentário")))
        r.hint = line->text();
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^cmd"))))
        if (b->isEnabled())
            r.buttons << b->objectName();
    r.buttons.sort();
    return r;
}
