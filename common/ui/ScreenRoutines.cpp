/*
 * Gives a screen's controls their focus colours, hint text, tab positions, button states and size
 * on the workstation's display, opens help documents and puts keystrokes in the event queue.
 * Rescaling runs in a fixed order: the scale factors are computed, the geometry of the controls is
 * noted as text in their "tag" property, then it is read back, multiplied and cleared, and the
 * window is resized last. Entering a field asks for its tab index, which is counted from a start
 * kept as a property on the screen. The scale factors and the overriding screen size are global,
 * so they hold for all windows at once.
 */
#include "common/ui/ScreenRoutines.h"

#include "common/SessionValues.h"
#include "common/ui/ActiveWindow.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/Screen.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include <cmath>

// Factors from the 1024 by 796 design size to the workstation's screen; ComputeScreenScale sets
// both.
float ScreenScaleX = 1.0f;
float ScreenScaleY = 1.0f;

namespace {
QSize& screenOverride()
{
    // A default QSize is invalid, which ScreenSize takes as "no override".
    static QSize s;
    return s;
}

void setTextColor(QWidget* control, const QColor& color)
{
    // The text colour is set in three palette roles because edit boxes, labels and buttons draw
    // their text with different ones.
    QPalette p = control->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    control->setPalette(p);
}

// The hint line of the screen that holds the control, else the active window's.
QLabel* hintLabel(QWidget* control)
{
    if (QLabel* own = ScreenHintLine(control))
        return own;
    if (QWidget* active = ActiveWindow())
        return active->findChild<QLabel*>(QStringLiteral("lblComentário"));
    return nullptr;
}

void setButtons(QWidget* window, std::initializer_list<const char16_t*> names, bool enabled)
{
    for (const char16_t* n : names)
        RequireChild<QAbstractButton>(window, QString::fromUtf16(n))->setEnabled(enabled);
}

bool isFlexGrid(QWidget* w) { return w->inherits("FlexGrid") || qobject_cast<QTableView*>(w); }

bool isLine(QWidget* w)
{
    auto* f = qobject_cast<QFrame*>(w);
    return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

bool isComboLike(QWidget* w) { return qobject_cast<QComboBox*>(w) != nullptr; }

// The inner parts of a compound control (a combo box's text box, a grid's scroll bars
// and viewport) are drawn by their control, which is rescaled as one.
bool isInnerPart(QWidget* w, QWidget* window)
{
    // Qt gives internal children such as a scroll area's viewport names that start with "qt_".
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // The walk starts at the parent, so a combo box itself counts as a designed control while the
    // edit box inside it does not. It stops before the window, whose own class therefore makes no
    // difference.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The controls a screen was designed with: every widget of the window, captions
// without a name included, but not the inner parts of compound controls.
QList<QWidget*> designedControls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!isInnerPart(w, window))
            out << w;
    return out;
}

// A screen in the main window's area is drawn inside a frame with its title bar.
QMdiSubWindow* mdiFrame(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

QSize frameExtra(QWidget* window)
{
    QMdiSubWindow* frame = mdiFrame(window);
    if (!frame)
        return QSize(0, 0);
    // The border and title bar take room in the frame's own margins or in its layout's, so both
    // are added. Margins of 4 left, 4 right, 30 top and 4 bottom give 8 by 34.
    QMargins m = frame->contentsMargins();
    if (frame->layout())
        m += frame->layout()->contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The room a window can take: the main window's area for a screen shown there, the
// screen for the others.
QSize roomFor(QWidget* window)
{
    // The frame's extra is taken off because the result limits the screen inside the frame, not
    // the frame itself.
    if (QMdiSubWindow* frame = mdiFrame(window))
        if (QMdiArea* area = frame->mdiArea())
            return area->viewport()->size() - frameExtra(window);
    return ScreenSize();
}

// A window that grew keeps its place unless that would put part of it out of reach:
// then it moves back towards the top left as far as it needs.
void keepWithin(QWidget* w, const QRect& frameRect, const QSize& room)
{
    // With a room 1024 wide, a frame at x 700 and 500 wide goes to min(700, 524) = 524. A frame
    // wider than the room gives a negative number, which becomes 0, so its top left corner stays
    // in reach.
    const int x = std::max(0, std::min(frameRect.x(), room.width() - frameRect.width()));
    const int y = std::max(0, std::min(frameRect.y(), room.height() - frameRect.height()));
    if (x != frameRect.x() || y != frameRect.y())
        w->move(w->pos() + QPoint(x - frameRect.x(), y - frameRect.y()));
}

void resizeWindow(QWidget* window, const QSize& size)
{
    // In the main window's area the frame is resized rather than the screen, with its borders
    // added back, and the frame is also what gets moved.
    if (QMdiSubWindow* frame = mdiFrame(window)) {
        frame->resize(size + frameExtra(window));
        if (QMdiArea* area = frame->mdiArea())
            keepWithin(frame, frame->geometry(), area->viewport()->size());
        return;
    }
    window->resize(size);
    if (window->isWindow())
        keepWithin(window, window->frameGeometry(), ScreenSize());
}
}  // namespace

QLabel* ScreenHintLine(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblComentário")))
            return l;
    }
    return nullptr;
}

namespace {
// The property a screen keeps the start of its tab order in.
constexpr const char* kTabOrderStart = "qxTabOrderStart";
}  // namespace

QWidget* ScreenOfControl(QWidget* control)
{
    // The control itself is tested first, so a screen passed in is its own answer. The control
    // must not be null.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (qobject_cast<Screen*>(w))
            return w;
    return control->window();
}

QWidget* TabOrderStart(QWidget* screen)
{
    // The QPointer turns null when the noted control is destroyed, and the ancestor test rejects
    // one that has since moved to another screen. In both cases Qt's own chain gives the start.
    QWidget* start = screen->property(kTabOrderStart).value<QPointer<QWidget>>();
    return start && screen->isAncestorOf(start) ? start : screen->nextInFocusChain();
}

void NoteTabOrderStart(QWidget* control)
{
    // The first control noted wins; a later one is accepted only once the earlier has been
    // destroyed.
    QWidget* screen = ScreenOfControl(control);
    if (!screen->property(kTabOrderStart).value<QPointer<QWidget>>())
        screen->setProperty(kTabOrderStart, QVariant::fromValue(QPointer<QWidget>(control)));
}

int TabIndexOf(QWidget* control)
{
    const QVariant explicitIndex = control->property("tabIndex");
    if (explicitIndex.isValid())
        return explicitIndex.toInt();
    QWidget* screen = ScreenOfControl(control);
    QWidget* const start = TabOrderStart(screen);
    // Counts the Tab stops before the control: with an edit box, a label and a second edit box in
    // the chain, the second box has index 1. Hidden and disabled controls count too, since only
    // the focus policy is tested.
    int index = 0;
    QWidget* w = start;
    // The focus chain is a ring that also passes through widgets outside the screen, so the walk
    // ends on meeting the start again; the guard bounds it in case that never happens.
    for (int guard = 0; w && guard < 10000; ++guard) {
        if (w == control)
            return index;
        if (w != screen && screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            ++index;
        w = w->nextInFocusChain();
        if (w == start)
            break;
    }
    // A control not met in the chain gets 0, the same as the first stop, so FieldGotFocus does not
    // trim its text.
    return 0;
}

void FieldGotFocus(QWidget* control, const QString& hint)
{
    // Colour and hint are set before the test for a returning focus, because FieldLostFocus has
    // turned the text black in the meantime.
    setTextColor(control, ColorFromBgr(kFocusColor));
    if (QLabel* l = hintLabel(control))
        l->setText(hint);
    // The focus coming back from the box's own menu, a tip, a chooser or a box in front
    // is no new entry: what the user typed, the caret and the selection stay as left, so
    // that a paste from the menu lands where the keys would put it.
    if (FocusCameBack(control))
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // A masked box is selected up to its full length and returns here, so its blanks are never
        // trimmed.
        if (control->inherits("MaskEdBox")) {
            edit->setSelection(0, edit->maxLength());
            return;
        }
        // Trim before selecting: replacing the text afterwards would drop the selection.
        if (TabIndexOf(control) > 0) {
            // "AB" followed by two blanks has end going from 4 to 2 and becomes "AB"; a text of
            // blanks alone becomes empty.
            QString t = edit->text();
            qsizetype end = t.size();
            while (end > 0 && t.at(end - 1) == u' ')
                --end;
            // An unchanged text is not written back, since setText also clears the undo history
            // and the modified flag.
            if (end != t.size())
                edit->setText(t.left(end));
        }
        edit->setSelection(0, int(edit->text().size()));
    }
}

void FieldLostFocus(QWidget* control) { setTextColor(control, Qt::black); }

void EnableNavButtons(QWidget* window, const QString& mode)
{
    setButtons(window, {u"cmdLimpar", u"cmdFim"}, true);
    // In any mode but "S" the previous and next buttons keep the state they have.
    if (mode == u"S")
        setButtons(window, {u"cmdAnterior", u"cmdPróximo"}, true);
}

void DisableNavButtons(QWidget* window, const QString& mode)
{
    setButtons(window, {u"cmdLimpar", u"cmdFim"}, false);
    if (mode == u"S")
        setButtons(window, {u"cmdAnterior", u"cmdPróximo"}, false);
}

void EnableQueryButtons(QWidget* window, const QString&)
{
    setButtons(window, {u"cmdConsultar", u"cmdImprimir", u"cmdGeraArq"}, true);
}

void DisableQueryButtons(QWidget* window, const QString&)
{
    setButtons(window, {u"cmdConsultar", u"cmdImprimir", u"cmdGeraArq"}, false);
}

void DisableEditButtons(QWidget* window) { setButtons(window, {u"cmdIncluir", u"cmdAlterar", u"cmdExcluir"}, false); }

void EnableEditButtonsFor(QWidget* window, bool stored)
{
    setButtons(window, {u"cmdIncluir"}, !stored);
    setButtons(window, {u"cmdAlterar", u"cmdExcluir"}, stored);
}

void OverrideScreenSize(const QSize& size) { screenOverride() = size; }

QSize ScreenSize()
{
    if (screenOverride().isValid())
        return screenOverride();
    // With no primary screen the design size is given, so ComputeScreenScale returns false and
    // nothing is rescaled.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 796);
}

bool ComputeScreenScale()
{
    const QSize s = ScreenSize();
    if (s.width() == 1024 && s.height() == 796)
        return false;
    // The horizontal factor keeps four decimals and the vertical one two: 1920 by 1080 gives 1.875
    // and 1.36 (from 1.3568).
    ScreenScaleX = float(std::round(s.width() / 1024.0 * 10000.0) / 10000.0);
    ScreenScaleY = float(std::round(s.height() / 796.0 * 100.0) / 100.0);
    return true;
}

void SaveControlGeometry(QWidget* window)
{
    for (QWidget* w : designedControls(window)) {
        const QRect g = w->geometry();
        // The fraction is cut, so 8.25 points count as 8. A font sized in pixels gives -1, which
        // RescaleForm leaves unscaled.
        const int fontSize = int(w->font().pointSizeF());
        QString tag;
        // The tag has five parts in an order that depends on the kind of control, and RescaleForm
        // must read them in the same order. Lines keep left, right, top, bottom and a font size of
        // 0; combo boxes have 0 in place of their height.
        if (isLine(w))
            tag = QStringLiteral("%1|%2|%3|%4|0").arg(g.left()).arg(g.right()).arg(g.top()).arg(g.bottom());
        else if (isComboLike(w))
            tag = QStringLiteral("%1|0|%2|%3|%4").arg(g.width()).arg(g.left()).arg(g.top()).arg(fontSize);
        else
            tag = QStringLiteral("%1|%2|%3|%4|%5").arg(g.width()).arg(g.height()).arg(g.left()).arg(g.top()).arg(fontSize);
        w->setProperty("tag", tag);
    }
}

bool RescaleForm(QWidget* window)
{
    if (!ComputeScreenScale())
        return false;
    QSize size(int(window->width() * ScreenScaleX), int(window->height() * ScreenScaleY));
    // Everything is noted before anything changes: a new font on a parent passes down to children
    // without their own, and reading their fonts afterwards would scale them twice.
    SaveControlGeometry(window);
    const double fontFactor = (double(ScreenScaleX) + double(ScreenScaleY)) / 2.0;
    for (QWidget* w : designedControls(window)) {
        const QStringList f = w->property("tag").toString().split(u'|');
        w->setProperty("tag", QString());
        if (f.size() != 5)
            continue;
        int v[5];
        for (int i = 0; i < 5; ++i)
            v[i] = int(f[i].toDouble());
        // Controls placed by a layout follow the window; only free-standing ones move.
        const bool placedByHand = !w->parentWidget() || !w->parentWidget()->layout();
        if (placedByHand) {
            // A line has its two corners scaled, a combo box keeps its current height, and other
            // controls scale in both directions.
            if (isLine(w))
                w->setGeometry(QRect(QPoint(int(v[0] * ScreenScaleX), int(v[2] * ScreenScaleY)),
                                     QPoint(int(v[1] * ScreenScaleX), int(v[3] * ScreenScaleY))));
            else if (isComboLike(w))
                w->setGeometry(int(v[2] * ScreenScaleX), int(v[3] * ScreenScaleY), int(v[0] * ScreenScaleX), w->height());
            else
                w->setGeometry(int(v[2] * ScreenScaleX), int(v[3] * ScreenScaleY), int(v[0] * ScreenScaleX),
                               int(v[1] * ScreenScaleY));
        }
        // Fonts are scaled for controls in layouts too. At factors 1.875 and 1.36 the mean is
        // 1.6175, so 8 points become 12.94.
        if (!isLine(w) && !isFlexGrid(w) && v[4] > 0) {
            QFont font = w->font();
            font.setPointSizeF(v[4] * fontFactor);
            w->setFont(font);
        }
    }
    if (QLayout* layout = window->layout()) {
        // Applies the new fonts to the layout at once, so that the minimum size asked for next is
        // up to date.
        layout->activate();
        size = size.expandedTo(window->minimumSizeHint());
    }
    // The order matters: the size is first cut to the room, then raised to the window's minimum
    // size, which wins even when it exceeds the room.
    resizeWindow(window, size.boundedTo(roomFor(window)).expandedTo(window->minimumSize()));
    return true;
}

namespace {
// Linux names are case-sensitive; the help folder and documents are matched without case.
QString findEntry(const QDir& dir, const QString& name, QDir::Filters filters)
{
    for (const QString& entry : dir.entryList(filters))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}
}  // namespace

void OpenHelpFile(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const QString helpFolder = findEntry(QDir(ProgramFolder::path()), QStringLiteral("HELP"), QDir::Dirs | QDir::NoDotAndDotDot);
    if (helpFolder.isEmpty())
        return;
    const QDir help(helpFolder);
    // The order of the extensions is the priority: with both a .DOC and a .PDF of that name, the
    // .DOC opens. When none exists, nothing is shown.
    for (const char* extension : {".DOC", ".TXT", ".PDF", ".CHM"}) {
        const QString path = findEntry(help, trimmed + QLatin1String(extension), QDir::Files);
        if (path.isEmpty())
            continue;
        bool started;
        if (qstrcmp(extension, ".CHM") == 0)
            started = Shell::start(Settings::value(QStringLiteral("Programs/HelpViewer"), QStringLiteral("xchm")), {path});
        else
            started = Shell::openDocument(path);
        // A document that fails to start ends the search with an error box; the remaining
        // extensions are not tried.
        if (!started)
            ShowError(RuntimeError(ErrNo::FileNotFound),
                      QStringLiteral("Erro na Instalação do Aplicativo"));
        return;
    }
}

void SendKeyEvent(int virtualKey, bool keyDown, QWidget* target)
{
    if (!keyDown || !target)
        return;
    const int key = virtualKey == 13 ? Qt::Key_Return : virtualKey;
    const QString text = virtualKey == 13 ? QStringLiteral("\r") : QString();
    // The event must be on the heap, because the queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

bool RefuseField(QWidget* screen, QWidget* field, const QString& message)
{
    MsgBox(message, Mb::Exclamation);
    // Giving a widget the focus it already holds sends no event. Going through the screen lets the
    // field lose the focus and enter it anew.
    screen->setFocus();
    field->setFocus();
    return false;
}

// The two arguments select another overload, so this does not call itself.
QDateTime GetServerNow() { return GetServerNow(SessionDatabase(), DbDialect); }
