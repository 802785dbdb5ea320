#pragma once
// What every screen of the program shares: its name and caption, the activation
// bookkeeping (active screen, rescaling once), the validation mode, and the wiring of
// a field's Enter key and focus hint.
#include "platform/ui/BlockedInput.h"

#include <QScopeGuard>
#include <QWidget>
#include <functional>
#include <utility>

class QAbstractButton;

class Screen : public QWidget {
    Q_OBJECT
public:
    enum class CaptionCompany { First15OfName, ShortName };

    explicit Screen(const QString& name, QWidget* parent = nullptr);
    // From here on the screen is no longer what its handlers expect: while its controls
    // are deleted, the focus leaving (or entering) any of them reaches none of their
    // event filters or handlers.
    ~Screen() override;

    // Caption of a screen on loading: title, " - ", the trimmed user, " (", the
    // company, ") - " and the server's date and time.
    void setSessionCaption(const QString& title, CaptionCompany company);
    static QString sessionCaption(const QString& title, CaptionCompany company);

    // Called at every activation (the main window calls it for its child windows).
    void activateScreen();
    void setRescaleOnActivation(bool on) { rescalePending_ = on; }

    // Validation mode "V": Enter checks replay without moving the focus.
    bool validating() const { return validationMode_ == u"V"; }
    void setValidationMode(const QString& mode) { validationMode_ = mode; }
    QString validationMode() const { return validationMode_; }
    // Runs one of the screen's checks as a replay: in validation mode, so that a check
    // that passes leaves the focus where it is; the mode in force restored after it.
    // A check that throws leaves the mode restored too. The same quiets a change of the
    // screen's own boxes (a clearing, a record shown): their handlers see the mode and
    // neither query nor move the focus. Gives what `check` gives (a check's pass, or
    // nothing). The only way into the mode: a screen that set it by hand and then reset
    // it to empty would, run inside another replay, drop the outer one's mode halfway.
    template <class Check>
    decltype(auto) replay(Check&& check)
    {
        const QString before = std::exchange(validationMode_, QStringLiteral("V"));
        const auto restore = qScopeGuard([this, &before] { validationMode_ = before; });
        return std::forward<Check>(check)();
    }

    // A screen made without a control box shows no close, minimise or maximise box and
    // no window menu in the main window's area: it closes through its own buttons (and
    // Esc where it takes Esc).
    void setControlBox(bool on) { controlBox_ = on; }
    bool hasControlBox() const { return controlBox_; }

    // Esc closes only the child screens and dialogs made to close on it; on every
    // other screen it does nothing.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }

signals:
    void activated();
    void unloaded();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString validationMode_;
    QString titleAsName_;  // the caption the screen is read out by, while it has no name of its own
    bool rescalePending_ = true;
    bool escapeCloses_ = false;
    bool controlBox_ = true;
};

// While a modal box or dialog stands in front of a window (BlockedByModalWindow), no
// action reaches it: a close asked of it (by its buttons, a screen reader, a timer that
// was waiting) is refused, so no screen or dialog is destroyed under a box or loop it
// started; a screen reader's press of one of its buttons, or text it writes into one of
// its boxes, does nothing (BlockedInput.h); no menu or list of it opens, by whatever
// path it was asked for (the window would keep every key and click while the box
// waits for them); nothing is dropped into it. Only the end of the program closes such
// windows then.

// The window the error and about boxes name (`ActiveProgram`, `ActiveProgramTitle`):
// the screen, or the dialog that takes a screen's place there, activated last.
void NoteActiveProgram(const QWidget* window);
// The window closes or goes: when it is the one named, the name passes to the main
// window's active screen, or to none. A box never names a screen closed before it.
void ForgetActiveProgram(const QWidget* window);

// Runs the handler when Enter (either key) is pressed in the field; the key does not
// reach the field itself.
void OnEnter(QWidget* field, std::function<void()> handler);
// FieldGotFocus with the hint on focus in, FieldLostFocus on focus out.
void OnFocusHint(QWidget* control, const QString& hint);
// A handler for any key the field receives; returning true swallows the key.
void OnKey(QWidget* field, std::function<bool(QKeyEvent*)> handler);
