/*
 * Builds the controls that screens share and gives them behaviour through event filters, which
 * react to focus, key, font and style events. Each filter object is a child of the control or
 * screen it serves, so it is deleted with it and callers keep no pointer. Most filters only
 * observe and let the event through, while the key preview can swallow a press. The rest are free
 * functions that measure captions, order the Tab chain, choose where focus lands, answer the
 * function keys, end after an error and place windows. Tab order and focus choice share one
 * recorded start, so the chain is set before the first stop is sought.
 */
#include "common/ui/ScreenParts.h"

#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/FontRefit.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOption>
#include <QPushButton>

#include <algorithm>

const QString kPreviousHint = QStringLiteral("Exibir o registro anterior");
const QString kNextHint = QStringLiteral("Exibir o próximo registro");
const QString kClearHint = QStringLiteral("Cancelar a operação em andamento");
const QString kEndHint = QStringLiteral("Terminar a execução do programa");

namespace {
class PlainHint : public QObject {
public:
    PlainHint(QWidget* control, QString hint) : QObject(control), control_(control), hint_(std::move(hint)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The hint line is looked up at each event, so it may be created after this filter, and a
        // screen with none is left alone. FocusOut empties the line before the next control's
        // FocusIn fills it.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            if (QLabel* line = ScreenHintLine(control_))
                line->setText(e->type() == QEvent::FocusIn ? hint_ : QString());
        }
        return false;
    }

private:
    QWidget* control_;
    QString hint_;
};

// Keeps a box's minimum width large enough for its widest expected value or the text it shows now,
// whichever is wider. It measures again whenever the text, font or style changes, since each
// alters the pixels needed.
class ValueRoom : public QObject {
public:
    ValueRoom(QLineEdit* box, QString widest) : QObject(box), box_(box), widest_(std::move(widest))
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &ValueRoom::update);
        update();
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            update();
        return false;
    }

private:
    void update()
    {
        const QFontMetrics fm(box_->font());
        const int text = std::max(fm.horizontalAdvance(box_->displayText()), fm.horizontalAdvance(widest_));
        const QMargins margins = box_->textMargins();
        // Two pixels each side of the text and one for the cursor, inside the frame.
        const int frame = box_->hasFrame() ? 2 * box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box_) : 0;
        // With a widest text of 80 pixels, no text margins and a frame 2 pixels wide, the minimum
        // is 80 + 5 + 4 = 89.
        box_->setMinimumWidth(text + 5 + margins.left() + margins.right() + frame);
    }

    QLineEdit* box_;
    QString widest_;
};

class KeyPreview : public QObject {
public:
    KeyPreview(QObject* parent, std::function<bool(QWidget*, QKeyEvent*)> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // The cast holds because PreviewKeys installs this filter on widgets alone. A handler that
        // returns true stops the key before the control and the filters installed earlier see it.
        return handler_(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(e));
    }

private:
    std::function<bool(QWidget*, QKeyEvent*)> handler_;
};

class GotFocus : public QObject {
public:
    GotFocus(QWidget* field, std::function<void()> handler) : QObject(field), field_(field), handler_(std::move(handler))
    {
        WatchFocusReturns();
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A focus that merely came back to the field does not run the handler. The constructor's
        // WatchFocusReturns call comes first so that such returns can be told apart.
        if (e->type() == QEvent::FocusIn && !FocusCameBack(field_))
            handler_();
        return false;
    }

private:
    QWidget* field_;
    std::function<void()> handler_;
};
}  // namespace

QPushButton* CommandButton(QWidget* screen, QStringView name, const QString& caption)
{
    auto* b = new QPushButton(caption, screen);
    b->setObjectName(name.toString());
    // Outside a dialog a push button is not auto-default, and Enter would then not press it while
    // it has the focus.
    b->setAutoDefault(true);
    return b;
}

QPushButton* CommandButton(QWidget* screen, QStringView name, const QString& caption, const QString& hint)
{
    QPushButton* b = CommandButton(screen, name, caption);
    OnPlainHint(b, hint);
    return b;
}

QLabel* NamedLabel(QWidget* parent, QStringView name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name.toString());
    return l;
}

QLabel* NamedLabel(QWidget* parent, QStringView name, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name.toString());
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

void KeepRoomForHint(QLabel* hintLine, const QString& longest)
{
    // The width follows the longest hint, not the one showing, so the line does not resize as
    // focus moves between controls.
    RefitOnFontChange(hintLine, [hintLine, longest] {
        const QMargins m = hintLine->contentsMargins();
        hintLine->setMinimumWidth(hintLine->fontMetrics().horizontalAdvance(longest) + m.left() + m.right() +
                                  2 * hintLine->frameWidth() + 2 * hintLine->margin() + 4);
    });
}

QLabel* HintLine(QWidget* screen)
{
    QLabel* line = NamedLabel(screen, u"lblComentário");
    line->setFrameShape(QFrame::Panel);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

FlexGrid* ResultGrid(QWidget* screen)
{
    auto* grid = new FlexGrid(screen);
    grid->setObjectName(QStringLiteral("grdconsulta"));
    grid->setAccessibleName(QStringLiteral("Resultado da consulta"));
    QSizePolicy keepRoom = grid->sizePolicy();
    // The layout keeps the grid's place while it is hidden, so the controls around it do not shift
    // when it appears.
    keepRoom.setRetainSizeWhenHidden(true);
    grid->setSizePolicy(keepRoom);
    return grid;
}

void KeepRoomForValue(QLineEdit* box, const QString& widest)
{
    if (!widest.isEmpty())
        box->setProperty("widestValue", widest);
    // The box owns this object. Call once per box: a second call adds another watcher, and both
    // would then set the same minimum width.
    new ValueRoom(box, widest);
}

namespace {
QStyleOptionTitleBar titleBarOption(QWidget* frame)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(frame);
    opt.text = frame->windowTitle();
    opt.titleBarFlags = frame->windowFlags();
    opt.titleBarState = frame->windowState();
    opt.subControls = QStyle::SC_All;
    // The height comes last because the style reads the flags and state already filled in above.
    opt.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, frame));
    return opt;
}
}  // namespace

int TitleBarTextRoom(QWidget* frame)
{
    const QStyleOptionTitleBar opt = titleBarOption(frame);
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, frame).width();
}

int TitleBarTextWidth(QWidget* frame)
{
    // The style keeps a margin inside the label's room and shortens a text longer than
    // what is left (Fusion leaves 14 pixels), with the title bar's own font.
    const QFont font = qobject_cast<QMdiSubWindow*>(frame) ? QApplication::font("QMdiSubWindowTitleBar") : frame->font();
    // The 16 covers those 14 pixels with two to spare: a caption 200 pixels wide asks for 216.
    return QFontMetrics(font).horizontalAdvance(frame->windowTitle()) + 16;
}

namespace {
// A control of the screen that a typed key reaches and acts on.
bool TakesKeys(const QWidget* screen, const QWidget* control)
{
    // A null control gives false, so callers can pass a focus widget unchecked. The screen itself
    // does not count, even when it holds the focus.
    return control && control != screen && screen->isAncestorOf(control) && control->isVisible() &&
           control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}
}  // namespace

void SetTabChain(const QList<QWidget*>& order)
{
    // Links neighbours from the front: a, b, c gives a to b, then b to c. A list of one makes no
    // link but still sets the start.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (!order.isEmpty())
        NoteTabOrderStart(order.first());
}

QWidget* FirstTabStop(QWidget* screen)
{
    // Qt's chain runs through every widget of the window, the screen's controls among them;
    // Tab goes round the screen's own. Once round from the start, in Tab's order.
    QWidget* const start = TabOrderStart(screen);
    QWidget* w = start;
    // The count bounds the walk should the chain never lead back to its start.
    for (int guard = 0; w && guard < 100000; ++guard) {
        if (TakesKeys(screen, w) && (w->focusPolicy() & Qt::TabFocus))
            return w;
        w = w->nextInFocusChain();
        if (w == start)
            break;
    }
    return nullptr;
}

void GiveOpeningFocus(QWidget* screen)
{
    if (!screen || !screen->isVisible())
        return;
    // In an inactive window no control has the focus: the one the window gives it back
    // to when it is activated counts.
    QWidget* focus = screen->isActiveWindow() ? QApplication::focusWidget() : screen->window()->focusWidget();
    // A focus already on a usable control stays there, so a field chosen while the screen was
    // loading is not overridden.
    if (TakesKeys(screen, focus))
        return;
    if (QWidget* first = FirstTabStop(screen))
        first->setFocus(Qt::OtherFocusReason);
}

void FocusFirstEnabled(std::initializer_list<QWidget*> candidates)
{
    // The order of the list is the preference. Entries must not be null, and when none is enabled
    // the focus stays where it is.
    for (QWidget* w : candidates) {
        if (w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

void OnPlainHint(QWidget* control, const QString& hint) { control->installEventFilter(new PlainHint(control, hint)); }

void PreviewKeys(QWidget* screen, std::function<bool(QWidget*, QKeyEvent*)> handler)
{
    // A filter installed last runs first, ahead of the fields' own Enter checks.
    auto* preview = new KeyPreview(screen, std::move(handler));
    // Only controls that exist now and accept focus are covered, so call this after the screen is
    // built and its own key filters are installed.
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(preview);
}

void OpenMenuHelp(const QString& menuItem) { OpenHelpFile(QString::number(MenuHelpContext(menuItem))); }

// Returns true when the key is used up. F2 tries the grids first, then the listed boxes, then
// chooseOther; the first match ends the search.
bool HandleChooserKeys(QWidget* control, const QKeyEvent* key, const ChooserKeys& keys)
{
    const int k = key->key();
    if (k == Qt::Key_F1) {
        if (!keys.takeF1)
            return false;
        if (!keys.menuItem.isEmpty())
            OpenMenuHelp(keys.menuItem);
        return true;
    }
    // Without any F3 choice the key passes on to the control untouched.
    if (k == Qt::Key_F3 && std::none_of(keys.choices.cbegin(), keys.choices.cend(),
                                        [](const ChooserKey& c) { return c.key == Qt::Key_F3; }))
        return false;
    if (k != Qt::Key_F2 && k != Qt::Key_F3)
        return false;
    if (k == Qt::Key_F2) {
        for (FlexGrid* grid : keys.grids) {
            if (grid && control == grid) {
                CopyGridToClipboard(grid);
                return true;
            }
        }
    }
    for (const ChooserKey& choice : keys.choices) {
        if (choice.key == k && choice.boxes.contains(control)) {
            choice.open(control);
            return true;
        }
    }
    if (k == Qt::Key_F2 && keys.chooseOther && keys.chooseOther(control))
        return true;
    // Once some choice uses F3, the key is swallowed everywhere: with F3 set for box A, pressing
    // it in box B opens nothing and goes no further.
    return k == Qt::Key_F3 || keys.takeUnansweredF2;
}

void OnGotFocus(QWidget* field, std::function<void()> handler)
{
    field->installEventFilter(new GotFocus(field, std::move(handler)));
}

void LetGoOfFocus(QWidget* screen)
{
    // Asks the screen, not the application, for its focus widget, so it also works while the
    // window is inactive.
    if (QWidget* focused = screen->focusWidget())
        focused->clearFocus();
}

void MarkKeyLabel(QLabel* label, bool confirmed)
{
    QPalette p;
    // The lowest byte is red in BGR order, so 0xFF is pure red. Unconfirmed, the empty palette
    // drops that colour and the label inherits its normal one again.
    if (confirmed)
        p.setColor(QPalette::WindowText, ColorFromBgr(0xFF));
    label->setPalette(p);
}

void EndAfterError(const AppError& error)
{
    // A missing current record is not treated as a failure: no box appears and the program goes
    // on.
    if (error.number() == ErrNo::NoCurrentRecord)
        return;
    ShowError(error);
    // A statement the session refused to send never reached the database: the screen
    // goes on as it was.
    if (!error.isTextRefused())
        CloseMainWindow();
}

QWidget* ScreenFrame(QWidget* screen)
{
    // Inside the main window's area the subwindow holds the position; moving the screen itself
    // would only shift it within its frame.
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : screen;
}

void PlaceBeside(QWidget* child, QWidget* caller, int leftTwips, int topTwips)
{
    // Both frames must share one coordinate system. A caller at (100, 50) with offsets that
    // convert to 20 and 30 pixels puts the child at (120, 80).
    const QPoint at = ScreenFrame(caller)->pos();
    ScreenFrame(child)->move(at.x() + FlexGrid::twipsToPixels(leftTwips), at.y() + FlexGrid::twipsToPixels(topTwips));
}
