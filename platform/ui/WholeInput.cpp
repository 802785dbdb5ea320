#include "platform/ui/WholeInput.h"

#include "platform/ui/ApplicationFilter.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/MaskEdBox.h"

#include <QAction>
#include <QBasicTimer>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <QVariant>
#include <optional>

namespace {
// Kept on the box, so that they go with it.
constexpr char kUserTextLimit[] = "qxUserTextLimit";
constexpr char kLastRefusal[] = "qxLastRefusal";

RefusalWatcher& refusalWatcher()
{
    static RefusalWatcher watcher;
    return watcher;
}

// A masked box pastes and types by its own rules; without a mask it is a plain box.
MaskEdBox* maskedBox(QLineEdit* box)
{
    auto* masked = qobject_cast<MaskEdBox*>(box);
    return masked && !masked->mask().isEmpty() ? masked : nullptr;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool roomIn(const QLineEdit* box, qsizetype inserted)
{
    return RoomFor(box->text().size(), box->selectionLength(), inserted, UserTextLimit(box));
}

// The line edit keeps what is typed and inserted as steps that Ctrl+Z takes back whole,
// and a move of the caret ends a step. Its own paste is a step of its own; an insert
// would join the typing before it, and Ctrl+Z would take back both. So the caret moves
// off and back around the insert, and the selection it replaces is made again.
void moveCaretOffAndBack(QLineEdit* box)
{
    const int length = int(box->text().size());
    if (length == 0)
        return;
    const int caret = box->cursorPosition();
    const int start = box->selectionStart();
    const int selected = box->selectionLength();
    box->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    if (selected <= 0)
        box->setCursorPosition(caret);
    else if (caret == start)
        box->setSelection(start + selected, -selected);
    else
        box->setSelection(start, selected);
}

void insertAsOneStep(QLineEdit* box, const QString& text)
{
    moveCaretOffAndBack(box);
    box->insert(text);
    moveCaretOffAndBack(box);
}

void refuse(QLineEdit* box, const QString& input, bool pasted)
{
    SayRefused(box, FullFieldRefusal(UserTextLimit(box), input, pasted, box->echoMode() != QLineEdit::Normal));
}

// A paste of the keys or the menu: the clipboard's text (or `selection`, the text selected
// elsewhere that Ctrl+Shift+Insert pastes), entered as the line edit's own paste enters
// it, one step Ctrl+Z takes back, once it is known to fit.
void pasteClipboard(QLineEdit* box, const std::optional<QString>& selection = std::nullopt)
{
    if (!box->isEnabled() || box->isReadOnly())
        return;
    const QString text = selection ? *selection : QGuiApplication::clipboard()->text();
    PasteWhole(box, text);
}

class WholeInputFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                takeOverMenuPaste(menu);
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::MouseButtonPress &&
            type != QEvent::MouseButtonRelease && type != QEvent::DragEnter && type != QEvent::DragMove &&
            type != QEvent::Drop)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->isReadOnly() || !box->isEnabled())
            return false;
        // A drag over the selected text keeps the selection for the drop to replace; the
        // line edit would move its caret under the pointer and drop the selection.
        if (type == QEvent::DragEnter || type == QEvent::DragMove)
            return draggedOverSelection(box, static_cast<QDropEvent*>(e));
        if (maskedBox(box))
            return false;
        switch (type) {
        case QEvent::KeyPress:
            return keyPressed(box, static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod:
            return inputMethod(box, static_cast<QInputMethodEvent*>(e));
        case QEvent::Drop:
            return dropped(box, static_cast<QDropEvent*>(e));
        default:
            return middleButton(box, static_cast<QMouseEvent*>(e));
        }
    }

private:
    // The menu a line edit makes of its own (the right click): its paste entry pastes as
    // the keys do, whole or not at all.
    static void takeOverMenuPaste(QMenu* menu)
    {
        auto* box = qobject_cast<QLineEdit*>(menu->parentWidget());
        if (!box)
            return;
        for (QAction* action : menu->actions())
            if (QObject::disconnect(action, SIGNAL(triggered()), box, SLOT(paste())) ||
                QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::paste))
                QObject::connect(action, &QAction::triggered, box, [box] { pasteClipboard(box); });
    }

    static bool keyPressed(QLineEdit* box, QKeyEvent* key)
    {
        if (key->matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert pastes the text selected elsewhere, where the system keeps one.
            std::optional<QString> selection;
            if (key->key() == Qt::Key_Insert &&
                (key->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier))
                selection = Clipboard::selectionText();
            pasteClipboard(box, selection);
            key->accept();
            return true;
        }
        if (!TypesText(key))
            return false;
        const QString line = OneLineText(key->text());
        if (!roomIn(box, line.size())) {
            refuse(box, key->text(), false);
        } else if (line == key->text()) {
            return false;
        } else {
            // A key whose text carries a tab or a line break (a tool that types a whole
            // text as one key) types the rest.
            box->insert(line);
        }
        key->accept();
        return true;
    }

    // What an input method commits is typed text too (an accented letter made with a dead
    // key, say), in place of the selection and of what the method says it replaces.
    static bool inputMethod(QLineEdit* box, QInputMethodEvent* input)
    {
        const QString commit = input->commitString();
        if (commit.isEmpty())
            return false;
        const QString line = OneLineText(commit);
        if (!RoomFor(box->text().size(), box->selectionLength() + input->replacementLength(), line.size(),
                     UserTextLimit(box))) {
            refuse(box, commit, false);
        } else if (line == commit) {
            return false;
        } else {
            // The same commit without its tabs and line breaks.
            QInputMethodEvent oneLine(input->preeditString(), input->attributes());
            oneLine.setCommitString(line, input->replacementStart(), input->replacementLength());
            QCoreApplication::sendEvent(box, &oneLine);
        }
        input->accept();
        return true;
    }

    static bool middleButton(QLineEdit* box, QMouseEvent* mouse)
    {
        if (mouse->button() != Qt::MiddleButton)
            return false;
        const std::optional<QString> selection = Clipboard::selectionText();
        if (!selection)
            return false;
        // Pressed on the selected text, the selection stays for the paste to replace;
        // elsewhere the press puts the caret under the pointer, as the line edit does.
        if (mouse->type() == QEvent::MouseButtonPress)
            return box->hasSelectedText() && PointerOnSelection(box, mouse->position());
        PasteWhole(box, *selection);
        mouse->accept();
        return true;
    }

    static bool draggedOverSelection(QLineEdit* box, QDropEvent* drag)
    {
        if (!drag->mimeData()->hasText() || drag->source() == box || !PointerOnSelection(box, drag->position()))
            return false;
        drag->acceptProposedAction();
        return true;
    }

    // A text dropped on the box is a paste at the spot it was dropped on, or in place of
    // the selection when dropped on the selected text. A text moved within the box keeps
    // its length: the line edit moves it.
    static bool dropped(QLineEdit* box, QDropEvent* drop)
    {
        if (!drop->mimeData()->hasText())
            return false;
        const bool fromItself = drop->source() == box;
        if (fromItself && drop->dropAction() == Qt::MoveAction)
            return false;
        if (fromItself || !PointerOnSelection(box, drop->position())) {
            box->deselect();
            box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
        }
        if (PasteWhole(box, drop->mimeData()->text()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        // The caret the line edit showed under the pointer during the drag goes, as after
        // its own drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(box, &leave);
        return true;
    }
};

// The tip of a refusal. Qt's tool tip goes at the first event anywhere that may mean the
// pointer or the focus moved (any widget left or entered, any window activated, a focus
// given back): the events a menu's closing brings, which come after its paste entry has
// run and said its refusal, took that tip away before anyone saw it (a window the menu's
// closing deactivates and activates again, too). This one stays its time unless the user
// acts (a click, the wheel) or the box leaves: the focus gone to another control, the box
// hidden or gone, its window closed.
class RefusalTip : public QLabel {
public:
    static void say(QWidget* box, const QPoint& at, const QString& text)
    {
        RefusalTip*& tip = instance();
        if (!tip || tip->parentWidget() != box) {
            delete tip;
            tip = new RefusalTip(box);
        }
        tip->setText(text);
        tip->adjustSize();
        tip->place(at);
        tip->expiry_.start(kShownMilliseconds, tip);
        tip->show();
        tip->raise();
    }
    static QString shown()
    {
        const RefusalTip* tip = instance();
        return tip && tip->isVisible() ? tip->text() : QString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            close();
            break;
        case QEvent::FocusOut: {
            // The focus gone to another control; not the window's activation, which a
            // menu's closing may take away and give back.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (watched == parentWidget() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                close();
            break;
        }
        case QEvent::Hide:
            if (watched == parentWidget())
                close();
            break;
        case QEvent::Close:
            if (watched == parentWidget()->window())
                close();
            break;
        default:
            break;
        }
        return false;
    }
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() == expiry_.timerId())
            close();
        QLabel::timerEvent(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
        painter.end();
        QLabel::paintEvent(e);
    }
    void showEvent(QShowEvent* e) override
    {
        QLabel::showEvent(e);
        qApp->installEventFilter(this);
    }
    void hideEvent(QHideEvent* e) override
    {
        qApp->removeEventFilter(this);
        expiry_.stop();
        QLabel::hideEvent(e);
    }

private:
    static constexpr int kShownMilliseconds = 4000;

    explicit RefusalTip(QWidget* box) : QLabel(box, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    {
        setObjectName(QStringLiteral("qxRefusalTip"));
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        ensurePolished();
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setFrameStyle(QFrame::NoFrame);
        setAlignment(Qt::AlignLeft);
        setIndent(1);
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    ~RefusalTip() override
    {
        if (instance() == this)
            instance() = nullptr;
    }

    static RefusalTip*& instance()
    {
        static RefusalTip* tip = nullptr;
        return tip;
    }

    // Below and right of the caret, inside the screen, as a tool tip stands.
    void place(const QPoint& at)
    {
        QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen)
            screen = parentWidget()->screen();
        const QRect area = screen ? screen->geometry() : QRect(at, size());
        QPoint p = at + QPoint(2, 16);
        if (p.x() + width() > area.right() + 1)
            p.setX(area.right() + 1 - width());
        if (p.y() + height() > area.bottom() + 1)
            p.setY(at.y() - 24 - height());
        p.setX(std::max(p.x(), area.left()));
        p.setY(std::max(p.y(), area.top()));
        move(p);
    }

    QBasicTimer expiry_;
};

QPointer<WholeInputFilter>& installedFilter()
{
    static QPointer<WholeInputFilter> filter;
    return filter;
}
}  // namespace

QString FieldFullText(int places, bool digitsOnly)
{
    const QString unit = digitsOnly ? (places == 1 ? QStringLiteral("dígito") : QStringLiteral("dígitos"))
                                    : (places == 1 ? QStringLiteral("caractere") : QStringLiteral("caracteres"));
    return QStringLiteral("Campo completo (%1 %2)").arg(places).arg(unit);
}

QString NotAcceptedText(const QString& typed) { return QStringLiteral("\"%1\" não foi aceito.").arg(typed); }

QString NotPastedText(const QString& pasted)
{
    const QString line = pasted.simplified();
    const QString quoted = line.size() > 20 ? line.left(20) + u'…' : line;
    return QStringLiteral("\"%1\" não foi colado.").arg(quoted);
}

QString FullFieldRefusal(int places, const QString& input, bool pasted, bool secret)
{
    const QString full = FieldFullText(places, false);
    if (pasted)
        return full + (secret ? QStringLiteral(": nada foi colado.") : QStringLiteral(": ") + NotPastedText(input));
    const bool shown = !secret && !input.isEmpty() && input[0].isPrint();
    return shown ? full + QStringLiteral(": ") + NotAcceptedText(input) : full + u'.';
}

QString OneLineText(const QString& text)
{
    QString line;
    line.reserve(text.size());
    bool apart = false;  // a tab or a line break since the last character kept
    for (const QChar c : text) {
        if (c == u'\t' || isLineBreak(c)) {
            apart = !line.isEmpty();
            continue;
        }
        if (c.category() == QChar::Other_Control)
            continue;
        if (apart)
            line += u' ';
        apart = false;
        line += c;
    }
    return line;
}

void SayRefused(QWidget* box, const QString& why)
{
    box->setProperty(kLastRefusal, why);
    QApplication::beep();
    const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    RefusalTip::say(box, box->mapToGlobal(caret.bottomLeft()), why);
    if (refusalWatcher())
        refusalWatcher()(box, why);
}

QString LastRefusal(const QWidget* box) { return box->property(kLastRefusal).toString(); }

QString ShownRefusal() { return RefusalTip::shown(); }

void WatchRefusals(RefusalWatcher watcher) { refusalWatcher() = std::move(watcher); }

int UserTextLimit(const QLineEdit* box)
{
    const QVariant limit = box->property(kUserTextLimit);
    return limit.isValid() ? std::min(limit.toInt(), box->maxLength()) : box->maxLength();
}

void SetUserTextLimit(QLineEdit* box, int limit) { box->setProperty(kUserTextLimit, limit); }

bool RoomFor(qsizetype length, qsizetype selected, qsizetype inserted, int limit)
{
    const qsizetype after = length - selected + inserted;
    return after <= limit || after <= length;
}

bool TypesText(const QKeyEvent* key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    for (const Qt::KeyboardModifier chord : {Qt::ControlModifier, Qt::AltModifier})
        if (held == chord || held == (chord | Qt::ShiftModifier))
            return false;
    return text[0].isPrint() || text[0].category() == QChar::Other_Format || text[0].isHighSurrogate();
}

bool PasteWhole(QLineEdit* box, const QString& text)
{
    if (!box->isEnabled() || box->isReadOnly())
        return false;
    if (MaskEdBox* masked = maskedBox(box))
        return masked->pasteText(text);
    const QString line = OneLineText(text);
    if (!roomIn(box, line.size())) {
        refuse(box, text, true);
        return false;
    }
    // A paste of tabs and line breaks alone brings nothing to enter.
    if (line.isEmpty() && !text.isEmpty())
        return true;
    insertAsOneStep(box, line);
    return true;
}

bool PointerOnSelection(QLineEdit* box, const QPointF& pos)
{
    if (!box->hasSelectedText())
        return false;
    // The caret position nearest the pointer: the selection's ends count, so that a
    // pointer on the half of a character beside the selection, or past the end of a
    // text selected to its end, lands on it.
    const int at = box->cursorPositionAt(pos.toPoint());
    return at >= box->selectionStart() && at <= box->selectionEnd();
}

void InstallWholeInput()
{
    InstallApplicationFilter(installedFilter());
}
