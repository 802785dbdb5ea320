/*
 * Names controls by climbing to the nearest named ancestor, and finds a typed key's target by
 * sending a key click to the focus window while an application-wide event filter listens.
 */
#include "tests/support/KeyProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <QtTest/QTest>

QString ControlName(const QWidget* control)
{
    // An unnamed QLabel inside a control named "graph" yields "graph > QLabel".
    if (control->objectName().isEmpty() && control->parentWidget())
        return ControlName(control->parentWidget()) + QStringLiteral(" > ") + control->metaObject()->className();
    QString name = control->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(control))
        name += QStringLiteral(" \"%1\"").arg(b->text().remove(u'&'));
    return name;
}

QString FocusedControl(const QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && window->isAncestorOf(focus) ? ControlName(focus) : QStringLiteral("-");
}

QWidget* TypedKeyReaches(Qt::Key key)
{
    struct FirstReceiver : QObject {
        QPointer<QWidget> first;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            // The QWindow sees the key before its widgets and is passed over; an ignored key
            // climbs to the parents, so only the first widget counts.
            if (e->type() == QEvent::KeyPress && !first && watched->isWidgetType())
                first = static_cast<QWidget*>(watched);
            return false;
        }
    } receiver;
    QWindow* keyboard = QGuiApplication::focusWindow();
    if (!keyboard)
        return nullptr;
    qApp->installEventFilter(&receiver);
    QTest::keyClick(keyboard, key, Qt::NoModifier);
    qApp->removeEventFilter(&receiver);
    QCoreApplication::processEvents();
    // Null as well when handling the key destroyed the widget.
    return receiver.first;
}
