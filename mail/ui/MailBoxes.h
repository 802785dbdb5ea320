#pragma once
// The text boxes of the mail windows and the attachment boxes' file dialog.
//
// A box holds its limit on what the user types or pastes, whole or refused aloud as in
// every box (platform/ui/WholeInput.h), but a text the program writes into it arrives
// whole: the address book writes back lists longer than the 250 characters a compose
// box takes from the keyboard, and the send then refuses them with a message instead
// of losing their end.
#include "common/ui/FocusReturn.h"
#include "mail/OutgoingMail.h"
#include "platform/ui/LimitedTextBox.h"

#include <QHash>
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <optional>

// A text the window writes into an address or path box, shown from its start: a long
// list would otherwise show only its last characters.
void SetBoxText(QLineEdit* box, const QString& text);
// The box's whole text selected, its start in view (the caret at the start).
void SelectWholeFromStart(QLineEdit* box);

// A multi-line box with its limit; breaks are read as LF. Tab moves the focus on.
class MailTextBox : public LimitedTextBox {
    Q_OBJECT
public:
    explicit MailTextBox(int limit, QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
};

// The hints of a compose window's address lists and attachment boxes.
extern const QString kMailListHint;
extern const QString kMailAttachmentHint;

// The seven boxes of a compose window, by the field each holds.
struct ComposeBoxes {
    QLineEdit* to = nullptr;
    QLineEdit* cc = nullptr;
    QLineEdit* bcc = nullptr;
    MailTextBox* subject = nullptr;
    MailTextBox* body = nullptr;
    QLineEdit* attachment1 = nullptr;
    QLineEdit* attachment2 = nullptr;

    QWidget* box(MailBox which) const;
    MailTexts texts() const;
    void clear(MailBox which) const;
};

// A compose window's check before it queues (CheckMessage on its boxes and copy to
// self). The boxes keep what was typed: the prepared texts go to the statement only. A
// refusal shows its message and, the window still open, empties the boxes it names and
// puts the focus on its box, through `focusOwn` when that box is `ownFocus` (the box
// whose focus the window moves itself, reading the sender). True, with `prepared` set,
// when the message may go.
bool CheckComposedMessage(QWidget* window, const ComposeBoxes& boxes, const QString& senderAddress, bool copyToSelf,
                          RecipientRule rule, MailBox ownFocus, const std::function<void()>& focusOwn,
                          MailTexts& prepared);
// Queues a checked message under the hourglass (QueueOutgoingMail) and shows what that
// came to. With the copy to self the Cc box shows the list as queued, the sender last.
MailQueued QueueComposedMessage(QLineEdit* ccBox, const QString& senderAddress, const QString& senderName,
                                const MailTexts& prepared, bool copyToSelf);

// The window sending the focus to the box that reads the sender (`gotFocus`), with
// `focusing` set while it does so the box's focus-in knows it; a box that already has
// the focus, or cannot take it now (an inactive window), reads the sender all the same.
void FocusReadingBox(QWidget* box, bool& focusing, const std::function<void()>& gotFocus);

// The user moving the focus: Tab, Backtab, a click, a shortcut.
bool FocusMovedByUser(QEvent* focusEvent);
// A box's apostrophes become blanks, when it holds any.
void BlankQuotes(QWidget* box);

// The focus glue of a compose window. One box reads the sender (and what the window
// reads with it) when it gets the focus from the user or from the window itself, never
// when the focus only comes back with the window nor before the window first stands.
// Every other box shows its hint while it has the focus, a text box its text selected;
// a box the focus leaves has its apostrophes turned into blanks (an attachment's path
// keeps its own) and its focus colours taken off. Made before the window's boxes, it
// goes before them when the window is deleted.
class ComposeFocus : public QObject {
public:
    explicit ComposeFocus(QWidget* window);

    // The box that reads the sender, and what reads it.
    void setReadingBox(QWidget* box, std::function<void()> gotFocus);
    // A box with its hint; a text box with its text selected as it gets the focus.
    void addBox(QLineEdit* box, const QString& hint);
    void addBox(MailTextBox* box, const QString& hint);
    // An attachment box: the attachments' hint, apostrophes kept.
    void addAttachmentBox(QLineEdit* box);

    // The window sending the focus to the reading box (FocusReadingBox).
    void focusReadingBox();
    // The window shown: the first time, once it stands, the focus goes to the reading box.
    void windowShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        QString hint;
        MailTextBox* selects = nullptr;
        bool keepsQuotes = false;
    };
    void watch(QWidget* box, Box what);

    QWidget* reading_ = nullptr;
    std::function<void()> readingGotFocus_;
    QHash<const QObject*, Box> boxes_;
    bool focusing_ = false;
    bool opened_ = false;
};

// The file dialog of an attachment box. Tests answer it instead of the user.
namespace AttachmentFileSeam {
struct Request {
    QStringList filters;    // descriptions with their patterns
    int filterIndex = 1;    // 1-based, the filter preselected
    QString initialFolder;  // empty: the dialog's own choice
};
// The chosen file, or no value when the user cancels.
using Answer = std::function<std::optional<QString>(const Request&)>;
void install(Answer answer);  // an empty function restores the real dialog
}  // namespace AttachmentFileSeam

// A click in an attachment box: the default folder of the box (mode "1" for the first,
// "2" for the second) becomes the dialog's initial folder when it names a folder (else
// "Diretório de anexo inválido. Verifique e corrija" and the folder stays as it was),
// the file dialog opens on the text files, and a chosen file goes into the box between
// double quotes. Cancel leaves the box as it was. `initialFolder` is the box's dialog
// folder, kept between clicks.
void PickAttachment(QWidget* window, QLineEdit* box, const QString& mode, QString& initialFolder);
// Runs PickAttachment after each click in the box, once the click is through.
void PickAttachmentOnClick(QWidget* window, QLineEdit* box, const QString& mode);

// Opens a stored attachment (OpenMailAttachment) and shows what it has to say.
void ShowMailAttachment(const QString& storedPath);
