#pragma once
// What a user does to a screen in a test: a click, typing into a box, Enter. Each ends
// with what it queued having run, as it would have before the user's next move.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

// What the window system brought has run, and what that posted in turn: the main
// window, say, runs its activation steps once its activation has been delivered.
inline void ProcessEventsAndWhatTheyPost()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// A click: on the square of a check box or an option button (its middle may fall
// beside the caption), in the middle of any other control.
inline void click(QWidget* control)
{
    const bool square = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, square ? QPoint(7, control->height() / 2) : QPoint());
    QCoreApplication::processEvents();
}

// The box gets the focus, is emptied and typed into, without Enter.
inline void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QCoreApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The same, then Enter.
inline void typeAndEnter(QLineEdit* box, const QString& text)
{
    type(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Where the box puts its caret before the character at `position` of its shown text
// when the pointer is there (the middle of the stretch of pixels that maps there); -1: at
// the box's right end, past the text.
inline QPoint pointOnCharacter(QLineEdit* box, int position)
{
    const int y = box->height() / 2;
    int first = -1, last = -1;
    for (int x = 0; position >= 0 && x < box->width(); ++x) {
        if (box->cursorPositionAt(QPoint(x, y)) != position)
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    return QPoint(first < 0 ? box->width() - 4 : (first + last) / 2, y);
}

// A click there.
inline void clickOnCharacter(QLineEdit* box, int position)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, pointOnCharacter(box, position));
    QCoreApplication::processEvents();
}

// Where the close box of a window's frame in the main window's area is, in the frame's
// coordinates. The frame learns which control of its title bar is under the pointer
// from its moves: a click there needs a move onto it first.
inline QPoint closeBoxOf(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar title;
    title.initFrom(frame);
    title.subControls = QStyle::SC_All;
    title.titleBarFlags = frame->windowFlags();
    title.titleBarState = frame->windowState();
    QStyle* style = frame->style();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &title, frame) ? 0 : 4;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &title, frame) - border;
    title.rect = QRect(border, border, frame->width() - 2 * border, height);
    return style->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, frame).center();
}

// The paste entry of a text box's own menu (the right click): the entry whose shortcut
// is the paste key, whatever the language of its caption; nullptr when it has none.
inline QAction* pasteEntryOf(const QMenu* menu)
{
    const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions())
        if (action->text().endsWith(key))
            return action;
    return nullptr;
}
