#include "platform/ui/AccessKeys.h"

#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/BlockedInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTabBar>

#include <algorithm>

namespace AccessKeyRoutes {
namespace {

// A key that types a character: a letter, a digit, a sign. Alt with another key (an
// arrow, say, as a file dialog's back button has) is no access key.
bool IsCharacterKey(int key) { return key != 0 && key < Qt::Key_Escape && key != Qt::Key_Space; }

// The letter a caption marks with "&"; Qt::Key_unknown when it marks none.
Qt::Key LetterOf(const QKeySequence& mnemonic)
{
    if (mnemonic.isEmpty())
        return Qt::Key_unknown;
    const QKeyCombination c = mnemonic[0];
    return c.keyboardModifiers() == Qt::AltModifier && IsCharacterKey(c.key()) ? c.key() : Qt::Key_unknown;
}

Qt::Key LetterOf(const QString& caption) { return LetterOf(QKeySequence::mnemonic(caption)); }

// The widget whose place in the tab order a control's letter takes: a label's box, or
// the control itself.
const QWidget* TabPlaceOf(const AccessKey& k)
{
    if (const auto* label = qobject_cast<const QLabel*>(k.control); label && label->buddy())
        return label->buddy();
    return k.control;
}

// Each widget of the screen by its place in the screen's tab order (the focus chain
// from the screen on). The chain of a child screen runs through its main window; only
// the screen's own widgets are numbered.
QHash<const QWidget*, int> TabPlaces(const QWidget* screen)
{
    QHash<const QWidget*, int> places;
    int n = 0;
    // A chain never holds more widgets than the window has; the bound keeps a broken
    // chain from looping.
    const qsizetype bound = screen->window()->findChildren<QWidget*>().size() + 2;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen && n <= bound; w = w->nextInFocusChain(), ++n)
        if (screen->isAncestorOf(w) && !places.contains(w))
            places.insert(w, n);
    return places;
}

// A frame's access key puts the focus on the box inside it that had it last, else on
// its option that is chosen, else on the first of its boxes that takes the focus.
void FocusIntoFrame(QGroupBox* frame)
{
    QWidget* target = frame->focusWidget();
    if (!target || target == frame || !target->isEnabled() || !target->isVisibleTo(frame)) {
        target = nullptr;
        QWidget* first = nullptr;
        for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
            if (!frame->isAncestorOf(w) || w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || !w->isVisibleTo(frame))
                continue;
            if (auto* option = qobject_cast<QRadioButton*>(w); option && option->isChecked()) {
                target = option;
                break;
            }
            if (!first)
                first = w;
        }
        if (!target)
            target = first;
    }
    if (target)
        target->setFocus(Qt::ShortcutFocusReason);
}

void Press(QAbstractButton* button)
{
    if (!button->isEnabled() || !button->isVisible())
        return;
    // As Qt presses a button for its access key: down at once, up and clicked a moment
    // later; a press that comes while it is still down adds nothing.
    if (!button->isDown())
        button->animateClick();
}

// F10 opens the first menu of the window's menu bar, as Alt alone and an arrow key do:
// the keyboard's way into the menus where Qt has none. False where the window has no
// menu to open.
bool OpenMenuBar(QWidget* window)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || !bar->isVisible() || !bar->isEnabled())
            continue;
        for (QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled() && a->menu()) {
                bar->setActiveAction(a);
                return true;
            }
        }
    }
    return false;
}

// The screen whose controls own the keys a widget receives: the child window it stands
// in, or the screen of its window.
QWidget* ScreenReceiving(QWidget* target)
{
    for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->widget();
    return AccessKeyScreen(InputWindow(target));
}

class Filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Shortcut:
            // Two owners of one key: Qt would give it to the next of them in turn (a
            // button's turn only takes the focus, a menu's opens it). It does nothing.
            if (static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
                qWarning("Access keys: a key with two owners did nothing");
                return true;
            }
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyPress && key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier &&
            !QApplication::activePopupWidget())
            return OpenMenuBar(InputWindow(static_cast<QWidget*>(watched)));
        const Qt::Key letter = AccessKeyTyped(key);
        if (letter == Qt::Key_unknown || QApplication::activePopupWidget())
            return false;
        // A key held down acts once: its repeats would press on past the screen it was
        // pressed for, in the caller its "&Voltar" went back to, or in the menu bar
        // ("&Volta", "&Sair") once no screen is left.
        if (key->isAutoRepeat()) {
            key->accept();
            return true;
        }
        const QList<AccessKey> keys = AccessKeysOf(ScreenReceiving(static_cast<QWidget*>(watched)));
        const auto owner =
            std::find_if(keys.cbegin(), keys.cend(), [letter](const AccessKey& k) { return k.key == letter; });
        if (owner == keys.cend()) {
            // Not the screen's: the menu bar takes its own letters before any key press
            // is made of them. One nobody has comes back as a key press, which a text box
            // would type as the plain letter: it does nothing.
            if (e->type() == QEvent::KeyPress) {
                key->accept();
                return true;
            }
            return false;
        }
        // Claimed before Qt looks for an owner of its own: the key comes to the focused
        // control as a plain key press, which acts here.
        key->accept();
        if (e->type() == QEvent::KeyPress)
            ActOnAccessKey(*owner);
        return true;
    }
};

QPointer<Filter>& Installed()
{
    static QPointer<Filter> filter;
    return filter;
}

}  // namespace
}  // namespace AccessKeyRoutes

QList<AccessKey> AccessKeysOf(const QWidget* screen)
{
    QList<AccessKey> keys;
    // A screen not shown (a child window minimised to its title) shows no letter.
    if (!screen || !screen->isVisible())
        return keys;
    const auto add = [&keys](Qt::Key key, QWidget* control, int tab = -1) {
        if (key != Qt::Key_unknown)
            keys.append({key, control, tab});
    };
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Windows of their own that the screen owns have keys of their own.
        if (w->window() != screen->window() || !w->isVisibleTo(screen))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(AccessKeyRoutes::LetterOf(button->shortcut()), button);
        else if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label shows its letter only with a box to take the focus.
            if (label->buddy())
                add(AccessKeyRoutes::LetterOf(label->text()), label);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w))
            add(AccessKeyRoutes::LetterOf(frame->title()), frame);
        else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(AccessKeyRoutes::LetterOf(tabs->tabText(i)), tabs, i);
        }
    }
    const QHash<const QWidget*, int> places = AccessKeyRoutes::TabPlaces(screen);
    std::stable_sort(keys.begin(), keys.end(), [&places](const AccessKey& a, const AccessKey& b) {
        return places.value(AccessKeyRoutes::TabPlaceOf(a), INT_MAX) <
               places.value(AccessKeyRoutes::TabPlaceOf(b), INT_MAX);
    });
    return keys;
}

QWidget* AccessKeyScreen(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QMdiArea* area : window->findChildren<QMdiArea*>()) {
        if (area->window() != window)
            continue;
        QMdiSubWindow* sub = area->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    return window;
}

Qt::Key AccessKeyTyped(const QKeyEvent* e)
{
    // Shift is part of some characters ("?"), and Alt with Shift and a letter is the
    // letter's key all the same; Ctrl, Meta or AltGr make another key.
    const Qt::KeyboardModifiers rest = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (rest != Qt::AltModifier)
        return Qt::Key_unknown;
    const int key = e->key();
    if (!AccessKeyRoutes::IsCharacterKey(key))
        return Qt::Key_unknown;
    return Qt::Key(QChar::toUpper(char32_t(key)));
}

void ActOnAccessKey(const AccessKey& k)
{
    QWidget* control = k.control;
    if (!control || !control->isEnabled() || !control->isVisible())
        return;
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        if (tabs->isTabEnabled(k.tab))
            tabs->setCurrentIndex(k.tab);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QWidget* box = label->buddy();
        if (!box || !box->isEnabled() || !box->isVisible())
            return;
        if (box->focusPolicy() != Qt::NoFocus)
            box->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(box))
            AccessKeyRoutes::Press(button);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        if (frame->isCheckable()) {
            frame->setChecked(!frame->isChecked());
            emit frame->clicked(frame->isChecked());
            frame->setFocus(Qt::ShortcutFocusReason);
        } else {
            AccessKeyRoutes::FocusIntoFrame(frame);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        AccessKeyRoutes::Press(button);
    }
}

void InstallAccessKeys()
{
    InstallApplicationFilter(AccessKeyRoutes::Installed());
}
