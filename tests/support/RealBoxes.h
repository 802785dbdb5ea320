#pragma once
// Real message boxes, each in its own modal loop as the user meets it, for tests of
// what reaches the windows behind a box. While a RealBoxes lives, MsgBox shows the real
// box; when one shows, the test's action runs (on a window behind it, say), the box's
// loop goes on for a while (timers, deferred deletions run in it as they would), and
// then the box is answered with its default button, unless the action answered it.
//
//     RealBoxes boxes([&](QMessageBox*) { PressAccessibly(screen->cmdFim); });
//     screen->consultar();               // shows a box; the press reaches "&Fim" behind it
//     EXPECT_EQ(boxes.texts(), ...);
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QAbstractButton;
class QMessageBox;
class QWidget;

// Runs the action in the loop of each modal window (a box, a dialog, Qt's own dialogs)
// as it comes up, once for each: the test acts while the window waits for its answer.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget*)> onModal);
    ~ModalWatch();
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

private:
    std::function<void(QWidget*)> onModal_;
    QTimer watch_;
    QList<QPointer<QWidget>> seen_;
};

class RealBoxes {
public:
    explicit RealBoxes(std::function<void(QMessageBox*)> behind = {});
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    // The texts of the boxes shown so far, in order.
    const QStringList& texts() const { return texts_; }

private:
    void look(QWidget* modal);

    std::function<void(QMessageBox*)> behind_;
    QStringList texts_;
    ModalWatch watch_;
};

// What a screen reader does to "press" a button: the button's accessible press action.
void PressAccessibly(QAbstractButton* button);
