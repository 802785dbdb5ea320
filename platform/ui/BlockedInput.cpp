#include "platform/ui/BlockedInput.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/WholeInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

bool BlockedByModalWindow(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !widget)
        return false;
    // A popup (a list, a menu, a completion) belongs to the window that opened it; a
    // tooltip to no window.
    if (widget->window()->windowType() == Qt::ToolTip)
        return false;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == modal)
            return false;
    return true;
}

bool TakesNoInput(const QWidget* widget) { return !widget || !widget->isEnabled() || BlockedByModalWindow(widget); }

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
        if (!BlockedByModalWindow(window)) {
            run();
            return;
        }
        if (item->isCheckable())
            item->setChecked(!checked);
    });
}

namespace {

// Qt's own interface of a widget, behind one that refuses what would act on the widget
// while it takes no input. Qt's interface stays registered under its own id (it is made
// the only way Qt makes one, by asking for the widget's interface); this one, made
// right after it for the same widget, is the one every later request gets, and takes
// Qt's with it when it goes.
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
        if (QAccessible::accessibleInterface(qts_))
            QAccessible::deleteAccessibleInterface(qts_);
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
        return pass(&QAccessibleInterface::relations, match);
    }
    QAccessibleInterface* focusChild() const override { return pass(&QAccessibleInterface::focusChild); }
    QAccessibleInterface* childAt(int x, int y) const override { return pass(&QAccessibleInterface::childAt, x, y); }
    QAccessibleInterface* parent() const override { return pass(&QAccessibleInterface::parent); }
    QAccessibleInterface* child(int index) const override { return pass(&QAccessibleInterface::child, index); }
    int childCount() const override { return pass(&QAccessibleInterface::childCount); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleInterface* q = qts();
        return q ? q->indexOfChild(child) : -1;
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
        if (QAccessibleInterface* q = qts())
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
            return static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TableInterface:
            return static_cast<QAccessibleTableInterface*>(this);
        default:
            return theirs;
        }
    }

    // QAccessibleActionInterface: pressing, toggling, opening a list, taking the focus.
    QStringList actionNames() const override { return actions() ? actions()->actionNames() : QStringList(); }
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
    QAccessibleInterface* caption() const override { return table() ? table()->caption() : nullptr; }
    QAccessibleInterface* summary() const override { return table() ? table()->summary() : nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return table() ? table()->cellAt(row, column) : nullptr;
    }
    int selectedCellCount() const override { return table() ? table()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        return table() ? table()->selectedCells() : QList<QAccessibleInterface*>();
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
        if (table())
            table()->modelChange(event);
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
};

// The widgets whose interfaces can write text, set a value, press, toggle, choose, open
// something or take the focus (a window of the main window's area, say, which takes the
// activation with it). The result grid answers for itself.
bool wrapped(const QObject* object)
{
    if (qobject_cast<const FlexGrid*>(object))
        return false;
    return static_cast<const QWidget*>(object)->focusPolicy() != Qt::NoFocus ||
           qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractButton*>(object) ||
           qobject_cast<const QGroupBox*>(object) || qobject_cast<const QAbstractSlider*>(object) ||
           qobject_cast<const QAbstractItemView*>(object);
}

// The widget whose own interface Qt is being asked for, for a wrapper.
QObject* unwrapped = nullptr;

QAccessibleInterface* blockedInputFactory(const QString& className, QObject* object)
{
    // Asked once for a widget, by its own class, before the classes it derives from.
    if (!object || object == unwrapped || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()) || !wrapped(object))
        return nullptr;
    QObject* const outer = unwrapped;
    unwrapped = object;
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(object);
    unwrapped = outer;
    if (!qts)
        return nullptr;
    return new BlockedInputAccessible(static_cast<QWidget*>(object), QAccessible::uniqueId(qts));
}

}  // namespace

void InstallBlockedInputAccessibility()
{
    // The factory installed last is asked first.
    QAccessible::removeFactory(blockedInputFactory);
    QAccessible::installFactory(blockedInputFactory);
}
