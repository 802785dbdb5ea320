/*
 * Holds what the compose windows share: checking and queueing the typed message, following the
 * focus between boxes, and choosing attachments. A window first calls CheckComposedMessage, which
 * fills the prepared texts or shows the refusal and places the focus, and then passes those texts
 * to QueueComposedMessage. ComposeFocus filters the focus events of the boxes registered with it,
 * while PickAttachmentOnClick hangs its own filter on an attachment box. Notices and dialogs let
 * other events run, so code that goes on after one holds its widgets through QPointer.
 */
#include "mail/ui/MailBoxes.h"

#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "mail/MailAttachments.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MsgBox.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

// One answer for the whole program, empty until installed; installing an empty one brings the real
// dialog back.
AttachmentFileSeam::Answer& fileSeam()
{
    static AttachmentFileSeam::Answer answer;
    return answer;
}

// Gives no value when the user cancels or the dialog is destroyed while open.
std::optional<QString> askFile(QWidget* parent, const AttachmentFileSeam::Request& request)
{
    if (fileSeam())
        return fileSeam()(request);
    QPointer<QFileDialog> dialog = FileDialogs::create(parent, QString(), request.initialFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // "*.*" would hide every name without a dot here: the all-files entry matches all.
    QStringList filters = request.filters;
    for (QString& f : filters)
        f.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    dialog->setNameFilters(filters);
    // The request counts its filters from 1, so index 2 selects the second entry, at position 1 of
    // the list.
    dialog->selectNameFilter(filters.value(request.filterIndex - 1));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The dialog can be destroyed along with its parent while exec runs, so it is tested before
    // the selection is read and before it is deleted.
    if (!dialog)
        return std::nullopt;
    const QString chosen = dialog->selectedFiles().value(0);
    delete dialog;
    if (!accepted)
        return std::nullopt;
    return chosen;
}

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The handler waits for the event loop, so the box finishes with the mouse release before
        // a dialog opens. With this filter as the timer's context, the call is dropped if the box
        // and its filter are gone by then.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            QTimer::singleShot(0, this, handler_);
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void SetBoxText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText leaves the cursor at the end, which would scroll a long text's beginning out of
    // view.
    box->setCursorPosition(0);
}

// Selects backwards, from the end to position 0: for abc that is start 3, length -3. The cursor
// ends at the start, so the beginning of a long text stays in view.
void SelectWholeFromStart(QLineEdit* box)
{
    const int length = int(box->text().size());
    box->setSelection(length, -length);
}

// Tab moves to the next box instead of being typed into the text.
MailTextBox::MailTextBox(int limit, QWidget* parent) : LimitedTextBox(limit, parent) { setTabChangesFocus(true); }

const QString kMailListHint = QStringLiteral("Informe um ou mais e-mails separados por ; (ponto e virgula) ");
const QString kMailAttachmentHint = QStringLiteral("Selecione ou informe um arquivo a anexar no email");

QWidget* ComposeBoxes::box(MailBox which) const
{
    switch (which) {
    case MailBox::To:
        return to;
    case MailBox::Cc:
        return cc;
    case MailBox::Bcc:
        return bcc;
    case MailBox::Subject:
        return subject;
    case MailBox::Body:
        return body;
    case MailBox::Attachment1:
        return attachment1;
    case MailBox::Attachment2:
        return attachment2;
    }
    return nullptr;
}

MailTexts ComposeBoxes::texts() const
{
    // The order must be that of the MailTexts members; all are strings, so a swapped pair would
    // still compile.
    return {to->text(), cc->text(), bcc->text(), subject->text(), body->text(), attachment1->text(),
            attachment2->text()};
}

// A box that is not a QLineEdit is cast to MailTextBox unchecked, so a box of a third type must
// not be put here.
void ComposeBoxes::clear(MailBox which) const
{
    QWidget* w = box(which);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->clear();
    else
        static_cast<MailTextBox*>(w)->clear();
}

// Returns true with prepared filled, or false with prepared untouched after the refusal has been
// shown.
bool CheckComposedMessage(QWidget* window, const ComposeBoxes& boxes, const QString& senderAddress, bool copyToSelf,
                          RecipientRule rule, MailBox ownFocus, const std::function<void()>& focusOwn,
                          MailTexts& prepared)
{
    const Outcome<MailPreparation> outcome = CheckMessage(boxes.texts(), senderAddress, copyToSelf, DbDialect, rule);
    if (outcome.notice.isEmpty()) {
        prepared = outcome.value.prepared;
        return true;
    }
    QPointer<QWidget> self(window);
    ShowNotice(outcome.notice);
    // The window may have been destroyed while the notice stood; its boxes must not be touched
    // then.
    if (!self)
        return false;
    for (MailBox b : outcome.value.emptied)
        boxes.clear(b);
    // The box named by ownFocus gets the focus through the window's own function, the others
    // directly. The emptying comes first, so the box is already blank when the focus arrives.
    if (outcome.notice.field == NoticeField(ownFocus))
        focusOwn();
    else if (QWidget* box = NoticeBox(outcome.notice, [&boxes](MailBox b) { return boxes.box(b); }))
        box->setFocus(Qt::OtherFocusReason);
    return false;
}

MailQueued QueueComposedMessage(QLineEdit* ccBox, const QString& senderAddress, const QString& senderName,
                                const MailTexts& prepared, bool copyToSelf)
{
    MailQueued queued;
    {
        BusyPointer busy;
        // The box shows the list with the copy to self, but the queueing gets the list without it
        // plus the flag, and adds the sender itself; passing the extended list would add the
        // sender twice.
        if (copyToSelf)
            SetBoxText(ccBox, CcWithCopyToSelf(prepared.cc, senderAddress));
        queued = QueueOutgoingMail(SessionDatabase(), senderAddress, senderName, prepared, copyToSelf, DbDialect);
    }
    // Shown outside the block above, so the busy pointer is gone before the message waits for the
    // user.
    ShowNotice(queued.notice);
    return queued;
}

// Makes gotFocus run even when setFocus brings no FocusIn event: the box already has the focus, or
// cannot take it now. When the event does come, the ComposeFocus filter sees focusing set and
// makes the call itself.
void FocusReadingBox(QWidget* box, bool& focusing, const std::function<void()>& gotFocus)
{
    if (box->hasFocus()) {
        gotFocus();
        return;
    }
    focusing = true;
    box->setFocus(Qt::OtherFocusReason);
    focusing = false;
    if (!box->hasFocus())
        gotFocus();
}

// The event must be a focus event, since it is cast unchecked.
bool FocusMovedByUser(QEvent* e)
{
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
           r == Qt::ShortcutFocusReason;
}

// Sets the text only when it holds an apostrophe, so leaving a box without one does not disturb
// its cursor.
void BlankQuotes(QWidget* w)
{
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->text().contains(u'\''))
            SetBoxText(line, QuotesToSpaces(line->text()));
    } else if (auto* multi = qobject_cast<MailTextBox*>(w)) {
        if (multi->text().contains(u'\''))
            multi->setText(QuotesToSpaces(multi->text()));
    }
}

ComposeFocus::ComposeFocus(QWidget* window) : QObject(window) {}

void ComposeFocus::watch(QWidget* box, Box what)
{
    boxes_.insert(box, std::move(what));
    box->installEventFilter(this);
}

void ComposeFocus::setReadingBox(QWidget* box, std::function<void()> gotFocus)
{
    reading_ = box;
    readingGotFocus_ = std::move(gotFocus);
    watch(box, {});
}

void ComposeFocus::addBox(QLineEdit* box, const QString& hint) { watch(box, {hint}); }

void ComposeFocus::addBox(MailTextBox* box, const QString& hint) { watch(box, {hint, box}); }

// An attachment path keeps its apostrophes when the focus leaves; a blank in place of one would
// name another file.
void ComposeFocus::addAttachmentBox(QLineEdit* box) { watch(box, {kMailAttachmentHint, nullptr, true}); }

void ComposeFocus::focusReadingBox() { FocusReadingBox(reading_, focusing_, readingGotFocus_); }

void ComposeFocus::windowShown()
{
    if (opened_)
        return;
    // Several shows may queue this before it first runs, hence the second test of opened_. The
    // flag is set before the focus moves because eventFilter ignores the reading box until then.
    QTimer::singleShot(0, this, [this] {
        if (opened_)
            return;
        opened_ = true;
        focusReadingBox();
    });
}

bool ComposeFocus::eventFilter(QObject* watched, QEvent* e)
{
    // Focus changes that merely follow the window are left out, so switching windows neither
    // selects text nor blanks apostrophes.
    if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || FocusFollowsWindow(e))
        return false;
    const auto box = boxes_.constFind(watched);
    if (box == boxes_.cend())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (e->type() == QEvent::FocusIn) {
        if (w == reading_) {
            // The user moving there, or the window sending the focus there itself; not
            // the main window's area giving the focus back to the window.
            if (opened_ && (FocusMovedByUser(e) || focusing_))
                readingGotFocus_();
        } else {
            FieldGotFocus(w, box->hint);
            if (box->selects)
                box->selects->selectAll();
        }
    } else {
        if (!box->keepsQuotes)
            BlankQuotes(w);
        FieldLostFocus(w);
    }
    // The event is only observed; the box must still receive it to show its cursor and take keys.
    return false;
}

void AttachmentFileSeam::install(Answer answer) { fileSeam() = std::move(answer); }

// initialFolder is both read and written: a valid mail folder replaces it, while a blank or
// invalid one leaves the caller's earlier folder in use. Cancelling leaves the box as it was.
void PickAttachment(QWidget* window, QLineEdit* box, const QString& mode, QString& initialFolder)
{
    QPointer<QLineEdit> guard(box);
    const QString folder = Shown(GetMailFolder(SessionDatabase(), mode));
    if (!folder.isEmpty()) {
        if (!QFileInfo(folder).isDir())
            MsgBox(kMailFolderInvalid, Mb::Exclamation);
        else
            initialFolder = folder;
    }
    // The two entries: all files, text files; the text files come first.
    const AttachmentFileSeam::Request request{
        {QStringLiteral("Todos os Arquivos (*.*)"), QStringLiteral("Arquivos Texto(*.txt)")}, 2, initialFolder};
    const std::optional<QString> chosen = askFile(window, request);
    if (!guard || !chosen || chosen->trimmed().isEmpty())
        return;
    box->setText(QuotedAttachmentPath(*chosen));
}

void PickAttachmentOnClick(QWidget* window, QLineEdit* box, const QString& mode)
{
    // Shared with the click handler, so the folder outlives this call and carries over from one
    // click to the next.
    auto folder = std::make_shared<QString>();
    QPointer<QWidget> w(window);
    QPointer<QLineEdit> b(box);
    box->installEventFilter(new ClickFilter(box, [w, b, mode, folder] {
        if (w && b && b->isEnabled())
            PickAttachment(w, b, mode, *folder);
    }));
}

void ShowMailAttachment(const QString& storedPath) { ShowNotice(OpenMailAttachment(storedPath)); }
