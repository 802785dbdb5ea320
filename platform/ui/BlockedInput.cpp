#include "platform/ui/BlockedInput.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/WholeInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVersionNumber>
#include <QWindow>

#include <utility>

QWidget* OpenerOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    if (QWidget* parent = window->parentWidget())
        return parent;
    if (!window->isWindow())
        return nullptr;
    // A completer gives its list no parent and makes the box it completes the list's
    // focus proxy: the keys the list takes are the box's.
    if (window->windowType() == Qt::Popup) {
        QWidget* proxy = window->focusProxy();
        if (proxy && proxy != window && !window->isAncestorOf(proxy))
            return proxy;
    }
    const QWindow* handle = window->windowHandle();
    const QWindow* transient = handle ? handle->transientParent() : nullptr;
    if (!transient)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->windowHandle() == transient)
            return w;
    return nullptr;
}

namespace {
bool IsPopup(const QWidget* window) { return window->windowType() == Qt::Popup; }

// More steps than any chain of windows has; a chain that loops ends there.
constexpr int kOpenerSteps = 64;
}  // namespace

QWidget* InputWindow(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    QWidget* window = widget->window();
    for (int step = 0; step < kOpenerSteps && IsPopup(window); ++step) {
        const QWidget* opener = OpenerOf(window);
        if (!opener)
            break;
        window = opener->window();
    }
    return window;
}

bool BlockedByModalWindow(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !widget)
        return false;
    int windows = 0;
    for (const QWidget* w = widget; w;) {
        if (w == modal)
            return false;
        if (!w->isWindow()) {
            w = w->parentWidget();
            continue;
        }
        if (w->windowType() == Qt::ToolTip)
            return false;
        const QWidget* opener = OpenerOf(w);
        if (!opener)
            return !IsPopup(w);
        if (++windows > kOpenerSteps)
            break;
        w = opener;
    }
    return true;
}

bool TakesNoInput(const QWidget* widget)
{
    return !widget || !widget->isEnabled() || BlockedByModalWindow(widget) || InputHeld(widget);
}

bool TakesNoText(const QWidget* widget)
{
    if (TakesNoInput(widget))
        return true;
    if (auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->isReadOnly();
    if (auto* box = qobject_cast<const QTextEdit*>(widget))
        return box->isReadOnly();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        return box->isReadOnly();
    if (auto* box = qobject_cast<const QAbstractSpinBox*>(widget))
        return box->isReadOnly();
    return false;
}

void WhenChosen(QAction* item, QWidget* window, std::function<void()> run)
{
    QObject::connect(item, &QAction::triggered, window, [item, window, run = std::move(run)](bool checked) {
        if (!BlockedByModalWindow(window) && !InputHeld(window)) {
            run();
            return;
        }
        if (item->isCheckable())
            item->setChecked(!checked);
    });
}


bool WrappingTriedOn(const QString& qtVersion, bool debugBuild)
{
    // A debug Qt checks that its accessibility cache holds one interface for a widget,
    // and stops the program at the wrapper's second one.
    if (debugBuild)
        return false;
    const QVersionNumber running = QVersionNumber::fromString(qtVersion);
    const QStringList tried = QStringLiteral(QX_ACCESSIBILITY_TRIED_QT).split(u',', Qt::SkipEmptyParts);
    for (const QString& version : tried) {
        const QVersionNumber t = QVersionNumber::fromString(version.trimmed());
        if (running.majorVersion() == t.majorVersion() && running.minorVersion() == t.minorVersion())
            return true;
    }
    return false;
}

namespace {

class BlockedInputAccessible;

// The wrapper of `widget`'s interface, or none.
BlockedInputAccessible* wrapperOf(QWidget* widget);

// A part of a wrapped widget that is no widget of its own (a list's or a table's cell, a
// header, a menu's item), behind one that refuses what would act on it while the widget
// takes no input: a cell's toggle selects it in its list, an item's press chooses it.
// Qt's part stays Qt's (its widget's interface makes it, keeps it and deletes it); this
// one is made the first time the part is handed out and goes with the widget's wrapper,
// when the widget's rows change, or once Qt's part is gone.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(QWidget* owner, QAccessibleInterface* part)
        : owner_(owner), part_(part), partId_(QAccessible::uniqueId(part))
    {
    }

    // Qt's part, while it is there.
    QAccessibleInterface* part() const
    {
        return owner_ && QAccessible::accessibleInterface(partId_) == part_ ? part_ : nullptr;
    }

    bool isValid() const override
    {
        const QAccessibleInterface* q = part();
        return q && q->isValid();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return pass(&QAccessibleInterface::window); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override { return pass(&QAccessibleInterface::parent); }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return pass(&QAccessibleInterface::childCount); }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override { return pass(&QAccessibleInterface::text, t); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (QAccessibleInterface* q = part(); q && !TakesNoInput(owner_))
            q->setText(t, text);
    }
    QRect rect() const override { return pass(&QAccessibleInterface::rect); }
    QAccessible::Role role() const override { return pass(&QAccessibleInterface::role); }
    QAccessible::State state() const override
    {
        if (!part()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        return part()->state();
    }
    QColor foregroundColor() const override { return pass(&QAccessibleInterface::foregroundColor); }
    QColor backgroundColor() const override { return pass(&QAccessibleInterface::backgroundColor); }
    void virtual_hook(int id, void* data) override
    {
        if (QAccessibleInterface* q = part(); q && !TakesNoInput(owner_))
            q->virtual_hook(id, data);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        QAccessibleInterface* q = part();
        void* theirs = q ? q->interface_cast(t) : nullptr;
        if (!theirs)
            return nullptr;
        switch (t) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TableCellInterface:
        case QAccessible::ImageInterface:
        case QAccessible::HyperlinkInterface:
            // What a cell, a picture or a link tells: it only reads.
            return theirs;
        default:
            // Any other: what it might act on is not known here, so it is offered only
            // while the widget takes input.
            return TakesNoInput(owner_) ? nullptr : theirs;
        }
    }

    // QAccessibleActionInterface: while the widget takes no input the part has no action
    // to offer, so a screen reader's press or toggle is answered as failed.
    QStringList actionNames() const override
    {
        QAccessibleActionInterface* a = actions();
        return a && !TakesNoInput(owner_) ? a->actionNames() : QStringList();
    }
    QString localizedActionName(const QString& name) const override
    {
        return actions() ? actions()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return actions() ? actions()->localizedActionDescription(name) : QString();
    }
    void doAction(const QString& name) override
    {
        if (actions() && !TakesNoInput(owner_))
            actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return actions() ? actions()->keyBindingsForAction(name) : QStringList();
    }

private:
    QAccessibleActionInterface* actions() const
    {
        QAccessibleInterface* q = part();
        return q ? q->actionInterface() : nullptr;
    }
    template <typename R, typename... Arguments>
    R pass(R (QAccessibleInterface::*read)(Arguments...) const, Arguments... arguments) const
    {
        const QAccessibleInterface* q = part();
        return q ? (q->*read)(arguments...) : R();
    }
    // A part's own parts, handed out as the widget's wrapper hands out its parts.
    QAccessibleInterface* handOut(QAccessibleInterface* part) const;

    QPointer<QWidget> owner_;
    QAccessibleInterface* part_;
    QAccessible::Id partId_;
};

// Qt's own interface of a widget, behind one that refuses what would act on the widget
// while it takes no input. Qt's interface stays registered under its own id (it is made
// the only way Qt makes one, by asking for the widget's interface); this one, made
// right after it for the same widget, is the one every later request gets, and takes
// Qt's with it when it goes. The parts Qt's interface hands out are handed out behind
// a PartAccessible each.
//
// While the widget takes no input it offers a screen reader nothing to act with: no
// action (a press, a toggle, the focus) and, behind a modal window, no value to set, so
// that Qt's bridge to the screen reader answers such a call as failed, never as done; a
// row chosen is answered by what selectRow returns. Behind a modal window no text to
// edit is offered either, but Qt's bridge answers every text edit as done whatever came
// of it, falling back to setting the whole text, which is refused here as well: the box
// keeps its text. What reads stays: names, texts, values, the rows of a list. An
// interface type not known here is offered only while the widget takes input.
class BlockedInputAccessible : public QAccessibleInterface,
                               public QAccessibleActionInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface,
                               public QAccessibleValueInterface,
                               public QAccessibleTableInterface {
public:
    BlockedInputAccessible(QWidget* widget, QAccessible::Id qts) : widget_(widget), qts_(qts) {}
    ~BlockedInputAccessible() override
    {
        dropParts();
        if (QAccessible::accessibleInterface(qts_))
            QAccessible::deleteAccessibleInterface(qts_);
    }

    // Qt's interface is there behind this one.
    bool wrapsQts() const { return qts() != nullptr && qts() != this; }

    // The interface a screen reader gets for a part Qt's interface hands out (a cell, a
    // header, a menu's item): the part's wrapper, made once; a widget's interface as it
    // is (the cache gives the wrapped one).
    QAccessibleInterface* handOut(QAccessibleInterface* part) const
    {
        if (!part || (part->object() && part->object()->isWidgetType()) || !widget_)
            return part;
        if (dynamic_cast<PartAccessible*>(part))
            return part;
        const QAccessible::Id id = parts_.value(part);
        if (QAccessibleInterface* known = id ? QAccessible::accessibleInterface(id) : nullptr) {
            if (static_cast<PartAccessible*>(known)->part() == part)
                return known;
            // The wrapper of a part Qt deleted, whose place a new part of Qt's took.
            QAccessible::deleteAccessibleInterface(id);
        }
        // The wrappers of parts Qt has deleted since (the items of a menu made again
        // each time it opens, say) go before the wrappers kept have doubled, so that a
        // long list's cells are not all looked over for each new one.
        if (parts_.size() >= sweepAt_) {
            for (auto it = parts_.begin(); it != parts_.end();) {
                auto* wrapper = static_cast<PartAccessible*>(QAccessible::accessibleInterface(it.value()));
                if (wrapper && wrapper->part()) {
                    ++it;
                    continue;
                }
                if (wrapper)
                    QAccessible::deleteAccessibleInterface(it.value());
                it = parts_.erase(it);
            }
            sweepAt_ = qMax<qsizetype>(kFirstSweep, 2 * parts_.size());
        }
        auto* wrapper = new PartAccessible(widget_, part);
        parts_.insert(part, QAccessible::registerAccessibleInterface(wrapper));
        return wrapper;
    }
    // Qt's part behind a wrapper of a part, for Qt's own interface to look up.
    static const QAccessibleInterface* unwrap(const QAccessibleInterface* child)
    {
        if (auto* wrapper = dynamic_cast<const PartAccessible*>(child))
            return wrapper->part();
        return child;
    }

    // QAccessibleInterface
    bool isValid() const override
    {
        const QAccessibleInterface* q = qts();
        return widget_ && q && q->isValid();
    }
    QObject* object() const override { return widget_; }
    QWindow* window() const override { return pass(&QAccessibleInterface::window); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto list = pass(&QAccessibleInterface::relations, match);
        for (auto& [other, relation] : list)
            other = handOut(other);
        return list;
    }
    QAccessibleInterface* focusChild() const override { return handOut(pass(&QAccessibleInterface::focusChild)); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return handOut(pass(&QAccessibleInterface::childAt, x, y));
    }
    QAccessibleInterface* parent() const override { return pass(&QAccessibleInterface::parent); }
    QAccessibleInterface* child(int index) const override { return handOut(pass(&QAccessibleInterface::child, index)); }
    int childCount() const override { return pass(&QAccessibleInterface::childCount); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleInterface* q = qts();
        const QAccessibleInterface* theirs = unwrap(child);
        return q && theirs ? q->indexOfChild(theirs) : -1;
    }
    QString text(QAccessible::Text t) const override { return pass(&QAccessibleInterface::text, t); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        QAccessibleInterface* q = qts();
        if (!q || TakesNoText(widget_))
            return;
        // A box's whole text written at once is a paste over all of it.
        if (t == QAccessible::Value && writeWhole(0, -1, text))
            return;
        q->setText(t, text);
    }
    QRect rect() const override { return pass(&QAccessibleInterface::rect); }
    QAccessible::Role role() const override { return pass(&QAccessibleInterface::role); }
    QAccessible::State state() const override { return pass(&QAccessibleInterface::state); }
    QColor foregroundColor() const override { return pass(&QAccessibleInterface::foregroundColor); }
    QColor backgroundColor() const override { return pass(&QAccessibleInterface::backgroundColor); }
    void virtual_hook(int id, void* data) override
    {
        // An extension of Qt's not known here: only while the widget takes input.
        if (QAccessibleInterface* q = qts(); q && !TakesNoInput(widget_))
            q->virtual_hook(id, data);
    }
    // What Qt's interface offers, through this one where it can act.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        QAccessibleInterface* q = qts();
        void* theirs = q ? q->interface_cast(t) : nullptr;
        if (!theirs)
            return nullptr;
        switch (t) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return BlockedByModalWindow(widget_) ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return BlockedByModalWindow(widget_) ? nullptr : static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TableInterface:
            return static_cast<QAccessibleTableInterface*>(this);
        case QAccessible::ImageInterface:
        case QAccessible::TableCellInterface:
        case QAccessible::HyperlinkInterface:
            // What a picture, a cell or a link tells: it only reads.
            return theirs;
        default:
            // A type of a later Qt (a list's selection, say): what it might act on is not
            // known here, so it is offered only while the widget takes input.
            return TakesNoInput(widget_) ? nullptr : theirs;
        }
    }

    // QAccessibleActionInterface: pressing, toggling, opening a list, taking the focus;
    // none while the widget takes no input.
    QStringList actionNames() const override
    {
        return actions() && !TakesNoInput(widget_) ? actions()->actionNames() : QStringList();
    }
    QString localizedActionName(const QString& name) const override
    {
        return actions() ? actions()->localizedActionName(name) : QString();
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return actions() ? actions()->localizedActionDescription(name) : QString();
    }
    void doAction(const QString& name) override
    {
        if (actions() && !TakesNoInput(widget_))
            actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return actions() ? actions()->keyBindingsForAction(name) : QStringList();
    }

    // QAccessibleTextInterface: read as it is; the caret and the selection stay.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (textFace())
            textFace()->selection(index, start, end);
    }
    int selectionCount() const override { return textFace() ? textFace()->selectionCount() : 0; }
    void addSelection(int start, int end) override
    {
        if (textFace() && !TakesNoInput(widget_))
            textFace()->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (textFace() && !TakesNoInput(widget_))
            textFace()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (textFace() && !TakesNoInput(widget_))
            textFace()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return textFace() ? textFace()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (textFace() && !TakesNoInput(widget_))
            textFace()->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return textFace() ? textFace()->text(start, end) : QString(); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        *start = *end = -1;
        return textFace() ? textFace()->textBeforeOffset(offset, boundary, start, end) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        *start = *end = -1;
        return textFace() ? textFace()->textAfterOffset(offset, boundary, start, end) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        *start = *end = -1;
        return textFace() ? textFace()->textAtOffset(offset, boundary, start, end) : QString();
    }
    int characterCount() const override { return textFace() ? textFace()->characterCount() : 0; }
    QRect characterRect(int offset) const override { return textFace() ? textFace()->characterRect(offset) : QRect(); }
    int offsetAtPoint(const QPoint& point) const override { return textFace() ? textFace()->offsetAtPoint(point) : -1; }
    void scrollToSubstring(int start, int end) override
    {
        // A text box scrolls by moving its caret.
        if (textFace() && !TakesNoInput(widget_))
            textFace()->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = -1;
        return textFace() ? textFace()->attributes(offset, start, end) : QString();
    }

    // QAccessibleEditableTextInterface: the box takes the text only when a user could
    // type it there.
    void deleteText(int start, int end) override
    {
        if (editable() && !TakesNoText(widget_))
            editable()->deleteText(start, end);
    }
    void insertText(int offset, const QString& text) override
    {
        if (editable() && !TakesNoText(widget_) && !writeWhole(offset, offset, text))
            editable()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        if (editable() && !TakesNoText(widget_) && !writeWhole(start, end, text))
            editable()->replaceText(start, end, text);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return value() ? value()->currentValue() : QVariant(); }
    void setCurrentValue(const QVariant& v) override
    {
        if (value() && !TakesNoText(widget_))
            value()->setCurrentValue(v);
    }
    QVariant maximumValue() const override { return value() ? value()->maximumValue() : QVariant(); }
    QVariant minimumValue() const override { return value() ? value()->minimumValue() : QVariant(); }
    QVariant minimumStepSize() const override { return value() ? value()->minimumStepSize() : QVariant(); }

    // QAccessibleTableInterface: a list's rows are chosen only where a user could.
    QAccessibleInterface* caption() const override { return handOut(table() ? table()->caption() : nullptr); }
    QAccessibleInterface* summary() const override { return handOut(table() ? table()->summary() : nullptr); }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return handOut(table() ? table()->cellAt(row, column) : nullptr);
    }
    int selectedCellCount() const override { return table() ? table()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells = table() ? table()->selectedCells() : QList<QAccessibleInterface*>();
        for (QAccessibleInterface*& cell : cells)
            cell = handOut(cell);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return table() ? table()->columnDescription(column) : QString();
    }
    QString rowDescription(int row) const override { return table() ? table()->rowDescription(row) : QString(); }
    int selectedColumnCount() const override { return table() ? table()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return table() ? table()->selectedRowCount() : 0; }
    int columnCount() const override { return table() ? table()->columnCount() : 0; }
    int rowCount() const override { return table() ? table()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return table() ? table()->selectedColumns() : QList<int>(); }
    QList<int> selectedRows() const override { return table() ? table()->selectedRows() : QList<int>(); }
    bool isColumnSelected(int column) const override { return table() && table()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return table() && table()->isRowSelected(row); }
    bool selectRow(int row) override { return table() && !TakesNoInput(widget_) && table()->selectRow(row); }
    bool selectColumn(int column) override
    {
        return table() && !TakesNoInput(widget_) && table()->selectColumn(column);
    }
    bool unselectRow(int row) override { return table() && !TakesNoInput(widget_) && table()->unselectRow(row); }
    bool unselectColumn(int column) override
    {
        return table() && !TakesNoInput(widget_) && table()->unselectColumn(column);
    }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Qt's interface deletes or renumbers its cells; the wrappers of the cells it
        // handed out go, and are made again as they are asked for.
        if (table())
            table()->modelChange(event);
        dropParts();
    }

private:
    // A text a screen reader writes into a box that takes it enters as a paste in place of
    // the characters from `start` to `end` (-1: to the end): whole, by the box's own rules
    // (a masked box's positions, the box's length), or refused aloud. Qt's interface
    // would set the box's text, which the box cuts to its length without a word. False
    // for a box this does not write into, whose own interface then does.
    bool writeWhole(int start, int end, const QString& text)
    {
        if (auto* box = qobject_cast<QLineEdit*>(widget_.data())) {
            const int length = int(box->text().size());
            const int from = qBound(0, start, length);
            const int to = end < 0 ? length : qBound(from, end, length);
            box->setSelection(from, to - from);
            PasteWhole(box, text);
            return true;
        }
        if (auto* box = qobject_cast<LimitedTextBox*>(widget_.data())) {
            QTextCursor cursor = box->textCursor();
            const int length = box->document()->characterCount() - 1;
            const int from = qBound(0, start, length);
            cursor.setPosition(from);
            cursor.setPosition(end < 0 ? length : qBound(from, end, length), QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
            box->pasteWhole(text);
            return true;
        }
        return false;
    }

    void dropParts()
    {
        const QHash<const QAccessibleInterface*, QAccessible::Id> parts = std::exchange(parts_, {});
        sweepAt_ = kFirstSweep;
        for (QAccessible::Id id : parts)
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* qts() const { return QAccessible::accessibleInterface(qts_); }
    // What Qt's interface reads, or nothing once it is gone.
    template <typename R, typename... Arguments>
    R pass(R (QAccessibleInterface::*read)(Arguments...) const, Arguments... arguments) const
    {
        const QAccessibleInterface* q = qts();
        return q ? (q->*read)(arguments...) : R();
    }
    QAccessibleActionInterface* actions() const
    {
        QAccessibleInterface* q = qts();
        return q ? q->actionInterface() : nullptr;
    }
    QAccessibleTextInterface* textFace() const
    {
        QAccessibleInterface* q = qts();
        return q ? q->textInterface() : nullptr;
    }
    QAccessibleEditableTextInterface* editable() const
    {
        QAccessibleInterface* q = qts();
        return q ? q->editableTextInterface() : nullptr;
    }
    QAccessibleValueInterface* value() const
    {
        QAccessibleInterface* q = qts();
        return q ? q->valueInterface() : nullptr;
    }
    QAccessibleTableInterface* table() const
    {
        QAccessibleInterface* q = qts();
        return q ? q->tableInterface() : nullptr;
    }

    QPointer<QWidget> widget_;
    QAccessible::Id qts_;
    // Qt's parts handed out, and the ids of their wrappers.
    mutable QHash<const QAccessibleInterface*, QAccessible::Id> parts_;
    // How many wrappers of parts are kept before those of parts Qt deleted are looked for.
    static constexpr qsizetype kFirstSweep = 64;
    mutable qsizetype sweepAt_ = kFirstSweep;
};

BlockedInputAccessible* wrapperOf(QWidget* widget)
{
    return widget ? dynamic_cast<BlockedInputAccessible*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

QAccessibleInterface* PartAccessible::handOut(QAccessibleInterface* part) const
{
    BlockedInputAccessible* wrapper = wrapperOf(owner_);
    return wrapper ? wrapper->handOut(part) : part;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> PartAccessible::relations(QAccessible::Relation match) const
{
    auto list = pass(&QAccessibleInterface::relations, match);
    for (auto& [other, relation] : list)
        other = handOut(other);
    return list;
}

QAccessibleInterface* PartAccessible::focusChild() const { return handOut(pass(&QAccessibleInterface::focusChild)); }

QAccessibleInterface* PartAccessible::childAt(int x, int y) const
{
    return handOut(pass(&QAccessibleInterface::childAt, x, y));
}

QAccessibleInterface* PartAccessible::child(int index) const { return handOut(pass(&QAccessibleInterface::child, index)); }

int PartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleInterface* q = part();
    const QAccessibleInterface* theirs = BlockedInputAccessible::unwrap(child);
    return q && theirs ? q->indexOfChild(theirs) : -1;
}

// The interface of a widget that takes input where the wrapping is not in place: Qt's
// own is never made, and this one reads the widget's role, name and text and acts on
// nothing, wherever the widget stands.
class ReadingOnlyAccessible : public QAccessibleWidget {
public:
    explicit ReadingOnlyAccessible(QWidget* widget) : QAccessibleWidget(widget, roleOf(widget)) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty())
            return own;
        if (t == QAccessible::Name) {
            if (auto* button = qobject_cast<const QAbstractButton*>(widget()))
                return withoutAccessKey(button->text());
            if (auto* group = qobject_cast<const QGroupBox*>(widget()))
                return withoutAccessKey(group->title());
        }
        if (t == QAccessible::Value) {
            if (auto* box = qobject_cast<const QLineEdit*>(widget()))
                return box->echoMode() == QLineEdit::Normal ? box->text() : QString();
            if (auto* box = qobject_cast<const QTextEdit*>(widget()))
                return box->toPlainText();
            if (auto* box = qobject_cast<const QPlainTextEdit*>(widget()))
                return box->toPlainText();
            if (auto* box = qobject_cast<const QComboBox*>(widget()))
                return box->currentText();
            if (auto* box = qobject_cast<const QAbstractSpinBox*>(widget()))
                return box->text();
        }
        return own;
    }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType) override { return nullptr; }

private:
    // A caption as it reads: "&Gravar" is "Gravar", "P&&D" is "P&D".
    static QString withoutAccessKey(const QString& caption)
    {
        QString read;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            read += caption[i];
        }
        return read;
    }
    static QAccessible::Role roleOf(const QWidget* w)
    {
        if (qobject_cast<const QCheckBox*>(w))
            return QAccessible::CheckBox;
        if (qobject_cast<const QRadioButton*>(w))
            return QAccessible::RadioButton;
        if (qobject_cast<const QAbstractButton*>(w))
            return QAccessible::Button;
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w))
            return QAccessible::EditableText;
        if (qobject_cast<const QComboBox*>(w))
            return QAccessible::ComboBox;
        if (qobject_cast<const QAbstractSpinBox*>(w))
            return QAccessible::SpinBox;
        if (qobject_cast<const QAbstractSlider*>(w))
            return QAccessible::Slider;
        if (qobject_cast<const QAbstractItemView*>(w))
            return QAccessible::List;
        if (qobject_cast<const QGroupBox*>(w))
            return QAccessible::Grouping;
        return QAccessible::Client;
    }
};

// The widgets whose interfaces can write text, set a value, press, toggle, choose, open
// something or take the focus (a window of the main window's area, say, which takes the
// activation with it), and the menus, whose items a screen reader presses. The result
// grid answers for itself.
bool wrapped(const QObject* object)
{
    if (qobject_cast<const FlexGrid*>(object))
        return false;
    return static_cast<const QWidget*>(object)->focusPolicy() != Qt::NoFocus ||
           qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractButton*>(object) ||
           qobject_cast<const QGroupBox*>(object) || qobject_cast<const QAbstractSlider*>(object) ||
           qobject_cast<const QAbstractItemView*>(object) || qobject_cast<const QMenuBar*>(object) ||
           qobject_cast<const QMenu*>(object);
}

// What the factory gives the widgets that take input; decided once, at the first install.
AccessibleGuard& guardInPlace()
{
    static AccessibleGuard guard = AccessibleGuard::Wrapping;
    return guard;
}

// The widget whose own interface Qt is being asked for, for a wrapper.
QObject* unwrapped = nullptr;

QAccessibleInterface* blockedInputFactory(const QString& className, QObject* object)
{
    // Asked once for a widget, by its own class, before the classes it derives from.
    if (!object || object == unwrapped || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()) || !wrapped(object))
        return nullptr;
    if (guardInPlace() != AccessibleGuard::Wrapping) {
        // The menus stay Qt's, read whole: behind a box their items do nothing
        // (WhenChosen) and no menu opens.
        if (qobject_cast<const QMenuBar*>(object) || qobject_cast<const QMenu*>(object))
            return nullptr;
        return new ReadingOnlyAccessible(static_cast<QWidget*>(object));
    }
    QObject* const outer = unwrapped;
    unwrapped = object;
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(object);
    unwrapped = outer;
    if (!qts)
        return nullptr;
    return new BlockedInputAccessible(static_cast<QWidget*>(object), QAccessible::uniqueId(qts));
}

// Whether a text box of its own, taking no input, gets the interface the guard in place
// makes, and refuses through it a written text, a set text and every action.
bool guardWorks(AccessibleGuard guard)
{
    QLineEdit probe;  // never shown
    probe.setEnabled(false);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&probe);
    if (!face || QAccessible::queryAccessibleInterface(&probe) != face)
        return false;
    if (guard == AccessibleGuard::Wrapping) {
        auto* wrapper = dynamic_cast<BlockedInputAccessible*>(face);
        if (!wrapper || !wrapper->wrapsQts())
            return false;
    } else if (!dynamic_cast<ReadingOnlyAccessible*>(face)) {
        return false;
    }
    const QString written = QStringLiteral("x");
    face->setText(QAccessible::Value, written);
    if (QAccessibleEditableTextInterface* edit = face->editableTextInterface())
        edit->insertText(0, written);
    if (QAccessibleActionInterface* actions = face->actionInterface()) {
        if (!actions->actionNames().isEmpty())
            return false;
    }
    return probe.text().isEmpty();
}

}  // namespace

AccessibleGuard InstallBlockedInputAccessibility()
{
    // Decided once; the check's own text box, whose events may ask again, finds it being
    // decided and goes on.
    static bool decided = false;
    if (!decided) {
        decided = true;
        if (!WrappingTriedOn(QString::fromLatin1(qVersion()), QLibraryInfo::isDebugBuild()))
            guardInPlace() = AccessibleGuard::ReadOnly;
        QAccessible::installFactory(blockedInputFactory);
        if (guardInPlace() == AccessibleGuard::Wrapping && !guardWorks(AccessibleGuard::Wrapping))
            guardInPlace() = AccessibleGuard::ReadOnly;
        if (guardInPlace() == AccessibleGuard::ReadOnly && !guardWorks(AccessibleGuard::ReadOnly)) {
            qCritical("Qt %s: the screen reader's calls are not kept from the windows behind a box.", qVersion());
            guardInPlace() = AccessibleGuard::None;
        } else if (guardInPlace() == AccessibleGuard::ReadOnly) {
            qWarning("Qt %s: the screen reader reads the program and acts on none of its controls.", qVersion());
        }
    }
    // The factory installed last is asked first.
    QAccessible::removeFactory(blockedInputFactory);
    QAccessible::installFactory(blockedInputFactory);
    return guardInPlace();
}

void BlockedInputSeam::useGuard(AccessibleGuard guard)
{
    InstallBlockedInputAccessibility();
    guardInPlace() = guard;
}
