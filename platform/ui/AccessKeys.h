#pragma once
// An access key (Alt and the letter a caption underlines) acts on the control of the
// screen the user is working in, on every press, as its caption promises: a button is
// pressed (a check box or option toggled by it), a label's box takes the focus (a
// label's button is pressed), a frame's first box takes the focus (a frame with a check
// box toggles), a tab is shown.
//
// Qt hands a letter with more than one owner to each owner in turn, and the main
// window's menu bar carries letters of its own (T, M, W, C, A, E, J, ?, V, S) in the
// very window that holds the child screens: the first Alt+V on a screen's "&Voltar"
// only moved the focus to it and the next ran "&Volta", and where the button was
// disabled the first press did. So no key is decided by turns here:
// - a letter a shown control of the active screen carries is that screen's, even while
//   the control is disabled (the key then does nothing): it never reaches the menu bar;
// - where the screen shows one letter on two controls, the first of them in its tab
//   order has it (a label counts at its box's place), whether or not it is enabled;
// - a letter the active screen does not carry is left to Qt: the menu bar keeps its
//   letters there, and Alt alone and F10 reach it;
// - a key Qt still finds two owners for does nothing, rather than act for the next
//   owner in turn;
// - a letter held down acts once: its repeats do nothing, so that they never press on
//   in the caller a "&Voltar" went back to, nor in the menu bar once no screen is left;
// - Alt and a letter nobody carries does nothing: a text box would type the letter.
// The active screen is the window the key was typed in, and in a window with a
// multiple-document area the child window active in that area. A hidden control (a
// hidden button, a tab's page not shown, a child window minimised) carries no letter.
// A menu or list that is open keeps its own keys.

#include <QList>
#include <Qt>

class QKeyEvent;
class QWidget;

// Installs the filter on the application once; later calls do nothing. It also installs
// itself when the application object is made in a program that links it.
void InstallAccessKeys();

// One letter a control shows.
struct AccessKey {
    Qt::Key key;        // the letter, as Qt names the key (Qt::Key_V for "&Voltar")
    QWidget* control;   // the button, label, frame or tab bar that shows it
    int tab = -1;       // the tab, on a tab bar
};

// Every letter the screen's shown controls carry, in the screen's tab order (a label at
// its box's place); a letter the screen shows twice comes twice.
QList<AccessKey> AccessKeysOf(const QWidget* screen);

// The screen whose controls own the access keys typed into `window`: the active child
// window of its multiple-document area (nullptr when none is active), else the window.
QWidget* AccessKeyScreen(QWidget* window);

// The letter of an access key typed as `e` (Alt, with or without Shift, and a key);
// Qt::Key_unknown for any other key.
Qt::Key AccessKeyTyped(const QKeyEvent* e);

// What the control's access key does, as Qt's own would: the press of a button, the
// focus on a label's box, the show of a tab. Nothing when the control (or the label's
// box) is disabled.
void ActOnAccessKey(const AccessKey& k);
