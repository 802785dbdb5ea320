/*
 * Finds text that a laid-out window cannot show whole, and columns of two grids that do not line
 * up. FindCutTexts runs one Checker over the window and its visible descendants: it picks a
 * routine by widget class, compares the size of the text in the widget's font with the room the
 * style leaves for it, and appends a CutText for a shortfall. It then checks that the control
 * itself stands inside its parents. FindMisalignedColumns compares column edges instead of texts
 * and reports in the same CutText form, and DescribeCutTexts turns such a list into a message.
 * Nothing here shows or resizes a widget, so the window must be shown and laid out beforehand:
 * hidden widgets are passed over.
 */
#include "tests/support/TextFit.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>
#include <QValidator>

namespace {
// The styles' own option builders are protected; reaching them through a member
// pointer keeps the measurements exactly those the widgets paint with.
struct PushButtonOption : QPushButton {
    using QPushButton::initStyleOption;
};
struct CheckBoxOption : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct RadioButtonOption : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct GroupBoxOption : QGroupBox {
    using QGroupBox::initStyleOption;
};
struct LineEditOption : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct ComboBoxOption : QComboBox {
    using QComboBox::initStyleOption;
};

// A caption as drawn: "&" marks the mnemonic letter and "&&" stands for one "&".
QString withoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size() && text.at(i + 1) == u'&')
                out.append(u'&');
            // Steps onto the character after the "&", which the loop then does not see again.
            // "&Sair" gives "Sair"; in "A&&B" the first "&" has already put one "&" out, so the
            // second is only consumed and the result is "A&B". A lone "&" at the end adds nothing.
            ++i;
            if (i < text.size() && text.at(i) != u'&')
                out.append(text.at(i));
            continue;
        }
        out.append(text.at(i));
    }
    return out;
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

// Falls back on the class name and the quoted text, so that a control without an object name can
// still be found from the report.
QString nameOf(const QWidget* w, const QString& text)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + quoted(text);
}

// The unit is the third argument but stands after the first number: needs(120, 100) reads "needs
// 120 px, has 100".
QString needs(int needed, int has, const char* what = "px")
{
    return QStringLiteral("needs %1 %3, has %2").arg(needed).arg(has).arg(QLatin1String(what));
}

// Parts of compound controls (a combo box's own text box, a spin box's) are measured
// with their control.
bool isInnerPart(const QWidget* w)
{
    // Qt names the inner widgets of its own compound controls with this prefix; the walk up the
    // parents below catches those without such a name.
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// The state of one pass: findings gather in `cut` in the order the widgets are checked, and one
// control can add more than one, such as a text too wide and a control cut by its parent.
class Checker {
public:
    explicit Checker(const QSize& screen) : screen_(screen) {}
    QList<CutText> cut;

    void check(QWidget* w)
    {
        if (isInnerPart(w))
            return;
        // The first class that matches decides, and a derived class is measured as its base. A
        // widget of no class listed here leaves before clipping(), so a plain container is never
        // reported as cut itself, though it can be named as the parent that cuts a control.
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QPushButton*>(w))
            pushButton(b);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            checkBox(c);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            radioButton(r);
        else if (auto* t = qobject_cast<QToolButton*>(w))
            toolButton(t);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            groupBox(g);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            lineEdit(e);
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            comboBox(cb);
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            title(frame);
        else if (auto* grid = qobject_cast<FlexGrid*>(w))
            gridColumns(grid);
        else
            return;
        clipping(w);
    }

    void window(QWidget* w)
    {
        if (!w->isWindow())
            return;
        // A window of its own shows its caption in the title bar the desktop gives it,
        // measured as the main window's area measures its windows' title bars; a window
        // without a frame has no title bar to show it in.
        if (!qobject_cast<QMainWindow*>(w) && !w->windowTitle().isEmpty() &&
            !(w->windowFlags() & Qt::FramelessWindowHint)) {
            const int room = TitleBarTextRoom(w);
            const int width = TitleBarTextWidth(w);
            if (width > room)
                add(w, w->windowTitle(), QStringLiteral("title ") + needs(width, room));
        }
        // An invalid size, such as a default QSize(), turns the screen check off; the title above
        // is measured all the same.
        if (!screen_.isValid())
            return;
        // The frame geometry takes in the title bar and borders, not just the contents. The screen
        // is taken to start at 0,0: a window at x 300 that is 800 wide ends at 1100 and is
        // reported on a screen 1024 wide, and so is one at a negative position.
        const QRect frame = w->frameGeometry();
        if (!QRect(QPoint(0, 0), screen_).contains(frame))
            cut.append({nameOf(w, w->windowTitle()), w->windowTitle(),
                        QStringLiteral("window at %1,%2 %3 x %4 on a screen of %5 x %6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen_.width())
                            .arg(screen_.height())});
    }

private:
    void add(const QWidget* w, const QString& text, const QString& why) { cut.append({nameOf(w, text), text, why}); }

    // One line of text in `room`: `margin` pixels of the room are not for text.
    void line(const QWidget* w, const QString& shown, int width, int height, const QRect& room, int margin = 0)
    {
        // Text that fills the room exactly still fits. With 98 px of text and a margin of 5, 103
        // px are needed and a room of 100 is reported. Height is looked at only when the width
        // fits, so one call adds at most one finding, which lineEdit relies on.
        if (width + margin > room.width())
            add(w, shown, needs(width + margin, room.width()));
        else if (height > room.height())
            add(w, shown, needs(height, room.height(), "px of height"));
    }

    // The caption in a window's title bar in the main window's area.
    void title(QMdiSubWindow* frame)
    {
        const int room = TitleBarTextRoom(frame);
        const int width = TitleBarTextWidth(frame);
        if (width > room)
            add(frame, frame->windowTitle(), QStringLiteral("title ") + needs(width, room));
    }

    // Each shown column's title and values in the room the column gives its text. A
    // merged cell spans more than its column and is left out.
    void gridColumns(FlexGrid* g)
    {
        const GridData& d = g->data();
        // Bounds the work on a long grid: rows past kGridRowsChecked are not measured.
        const int rows = std::min(g->rows(), kGridRowsChecked);
        for (int c = 0; c < g->cols(); ++c) {
            if (g->colWidth(c) <= 0)
                continue;
            const int room = g->textRoom(c);
            for (int r = 0; r < rows; ++r) {
                const QString text = g->textMatrix(r, c);
                // Blanks draw nothing: a key the server hands over padded to its width
                // (a column kept a pixel wide to hold it) shows nothing that is cut.
                if (text.trimmed().isEmpty())
                    continue;
                // The row's or column's merge flag is enough to pass the cell over, whether or not
                // it is in fact joined to a neighbour.
                if (g->mergeCells() != FlexGrid::MergeNever && (g->mergeRow(r) || g->mergeCol(c)))
                    continue;
                // Bold text is wider than plain text, so the cell's own style goes into the font
                // before measuring.
                QFont f = g->font();
                f.setBold(d.cellFontBoldAt(r, c));
                f.setUnderline(d.cellFontUnderlineAt(r, c));
                const int width = QFontMetrics(f).horizontalAdvance(text);
                if (width > room) {
                    add(g, text, QStringLiteral("column %1, row %2 ").arg(c).arg(r) + needs(width, room));
                    // One finding per column is enough: the first row that is too wide names it,
                    // and the remaining rows would only repeat it.
                    break;
                }
            }
        }
    }

    void label(QLabel* l)
    {
        QString text = l->text();
        if (text.isEmpty())
            return;
        // Automatic format is resolved with the same test Qt offers for it, because tags left in
        // the text would be counted as width.
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        } else if (l->buddy()) {
            // A label treats "&" as a mnemonic mark only when it has a buddy; without one the
            // character is drawn and must be counted.
            text = withoutMnemonic(text);
        }
        const QFontMetrics fm(l->font());
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A negative indent means the label chooses its own: none without a frame, half the width
        // of an "x" with one. An "x" of 7 px therefore takes 3 px from the room.
        int indent = l->indent();
        if (indent < 0 && l->frameWidth() > 0)
            indent = fm.horizontalAdvance(u'x') / 2;
        if (indent > 0)
            room.setWidth(room.width() - indent);
        if (l->wordWrap() || text.contains(u'\n')) {
            // The room's width is fixed and the height practically unlimited, so wrapped text
            // flows down as far as it must. Text that needs 45 px of height in a room of 40 is
            // reported for its height, while a single word wider than the room still shows up as a
            // width.
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
            line(l, text, need.width(), need.height(), room);
            return;
        }
        line(l, text, fm.horizontalAdvance(text), fm.height(), room);
    }

    void pushButton(QPushButton* b)
    {
        const QString text = withoutMnemonic(b->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        (b->*(&PushButtonOption::initStyleOption))(&opt);
        // The style's contents rectangle already leaves out the button's border, so the icon and
        // the menu arrow are what must be added to the text. With 60 px of text and an icon 16 px
        // wide, 80 px are needed, 4 of them the gap between the two.
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const QFontMetrics fm(b->font());
        int width = fm.horizontalAdvance(text);
        if (!b->icon().isNull())
            width += b->iconSize().width() + 4;
        if (b->menu())
            width += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        line(b, text, width, fm.height(), room);
    }

    // `init` is the button class's own option builder, reached through the member
    // pointer's type (the button's class, not the helper that made it public), so it is
    // called on the button as the object it is.
    template <typename Button>
    void option(Button* b, QStyle::SubElement contents, void (Button::*init)(QStyleOptionButton*) const)
    {
        const QString text = withoutMnemonic(b->text());
        QStyleOptionButton opt;
        (b->*init)(&opt);
        // The contents rectangle begins after the indicator, so the indicator's width need not be
        // added to the text's.
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const QFontMetrics fm(b->font());
        if (text.isEmpty()) {
            // The indicator alone must still show.
            const QRect indicator = b->style()->subElementRect(
                contents == QStyle::SE_CheckBoxContents ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                &opt, b);
            if (!b->rect().contains(indicator))
                add(b, text, QStringLiteral("indicator cut"));
            return;
        }
        line(b, text, fm.horizontalAdvance(text), fm.height(), room);
    }

    void checkBox(QCheckBox* c)
    {
        option<QCheckBox>(c, QStyle::SE_CheckBoxContents, &CheckBoxOption::initStyleOption);
    }

    void radioButton(QRadioButton* r)
    {
        option<QRadioButton>(r, QStyle::SE_RadioButtonContents, &RadioButtonOption::initStyleOption);
    }

    void toolButton(QToolButton* t)
    {
        const QString text = withoutMnemonic(t->text());
        // An icon-only button draws no text, so a caption set on it cannot be cut.
        if (text.isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        const QFontMetrics fm(t->font());
        const int frame = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        // The frame comes off on both sides and 4 px more are kept free: with a frame of 2, a
        // button 80 px wide has a room of 76 and holds text up to 72 px.
        line(t, text, fm.horizontalAdvance(text), fm.height(), t->rect().adjusted(frame, frame, -frame, -frame), 4);
    }

    void groupBox(QGroupBox* g)
    {
        const QString text = withoutMnemonic(g->title());
        if (text.isEmpty())
            return;
        QStyleOptionGroupBox opt;
        (g->*(&GroupBoxOption::initStyleOption))(&opt);
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        const QFontMetrics fm(g->font());
        const int width = fm.horizontalAdvance(text);
        // Two ways to lose the title: its rectangle is narrower than the text, or the rectangle
        // itself runs past the box. QRect::right() is the last pixel inside, hence the +1 in the
        // message: a title at x 10 that is 90 wide has right() 99 and reaches x 100.
        if (width > title.width())
            add(g, text, needs(width, title.width()));
        else if (!g->rect().contains(title))
            add(g, text, QStringLiteral("title reaches x %1, box is %2 wide").arg(title.right() + 1).arg(g->width()));
        if (g->isCheckable()) {
            const QRect box = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, g);
            if (!g->rect().contains(box))
                add(g, text, QStringLiteral("check box cut"));
        }
    }

    // The widest value a text box is made to hold.
    static QString widestValue(QLineEdit* e, const QStyleOptionFrame& opt)
    {
        // A dynamic property "widestValue" on the control comes before anything worked out below.
        // Declared as an empty text, it leaves only the current text to be measured.
        const QVariant declared = e->property("widestValue");
        if (declared.isValid())
            return declared.toString();
        if (auto* masked = qobject_cast<MaskEdBox*>(e)) {
            QString filled;
            bool literal = false;
            // Fills the mask with a wide character for each placeholder: "##/##/####" becomes
            // "00/00/0000". A backslash is dropped and the character after it kept as it is, so
            // "99\-A" becomes "00-Z".
            for (QChar c : masked->mask()) {
                if (literal) {
                    filled.append(c);
                    literal = false;
                } else if (c == u'\\') {
                    literal = true;
                } else if (c == u'#' || c == u'9') {
                    filled.append(u'0');
                } else if (c == u'?' || c == u'A' || c == u'a' || c == u'&' || c == u'C') {
                    filled.append(u'Z');
                } else {
                    filled.append(c);
                }
            }
            return filled;
        }
        const int length = e->maxLength();
        // 32767 is the length a QLineEdit has when none was set, so there is no widest value to
        // speak of; the empty result makes lineEdit skip this measurement.
        if (length >= 32767)
            return QString();
        // A password box draws the style's mask character in place of what is typed, so that
        // character is the one measured.
        if (e->echoMode() == QLineEdit::Password || e->echoMode() == QLineEdit::PasswordEchoOnEdit)
            return QString(length, QChar(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &opt, e)));
        if (e->echoMode() == QLineEdit::NoEcho)
            return QString();
        QChar widest = u'Z';
        // The validator is asked about a single "Z": if it can never be part of a valid entry, the
        // box is measured with digits. A limit of 6 gives "999999" under an integer validator and
        // "ZZZZZZ" without one. validate() takes both arguments by reference, which is why they
        // are variables.
        if (const QValidator* v = e->validator()) {
            QString letter = QStringLiteral("Z");
            int at = 1;
            if (v->validate(letter, at) == QValidator::Invalid)
                widest = u'9';
        }
        return QString(length, widest);
    }

    void lineEdit(QLineEdit* e)
    {
        QStyleOptionFrame opt;
        (e->*(&LineEditOption::initStyleOption))(&opt);
        // Text margins set on the box are room the text cannot use, and the style's rectangle does
        // not take them off.
        const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        // The box keeps two pixels each side and the cursor one after the text.
        const QRect room = contents.adjusted(2, 0, -2, 0);
        const QFontMetrics fm(e->font());
        // The text on show is measured first, then the widest the box may hold, so a box that
        // already cuts its text is reported with that text and not a made-up one.
        for (const QString& text : {e->displayText(), widestValue(e, opt)}) {
            if (text.isEmpty())
                continue;
            // line() returns nothing, so a longer list is the sign that it reported; stopping
            // there keeps a box to one finding.
            const int before = int(cut.size());
            line(e, text, fm.horizontalAdvance(text), fm.height(), room, 1);
            if (cut.size() > before)
                return;
        }
        // An empty box with no limit and no declared value gave the loop no text to measure. Its
        // height is checked here, or a box too low for a line of text would pass unnoticed.
        if (e->text().isEmpty() && e->maxLength() >= 32767 && !e->property("widestValue").isValid() &&
            fm.height() > room.height())
            add(e, QString(), needs(fm.height(), room.height(), "px of height"));
    }

    void comboBox(QComboBox* c)
    {
        QStyleOptionComboBox opt;
        (c->*(&ComboBoxOption::initStyleOption))(&opt);
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const QFontMetrics fm(c->font());
        // The current text is listed apart from the items because an editable box can hold one
        // that is not among them.
        QStringList texts{c->currentText()};
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        const QVariant declared = c->property("widestValue");
        if (declared.isValid())
            texts << declared.toString();
        // Only the widest candidate is measured, as the others then fit too. It stays empty when
        // there are no texts or only empty ones, and in that case the height alone is checked
        // below.
        QString widest;
        for (const QString& t : texts)
            if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest))
                widest = t;
        // An editable box draws through its text box (two pixels each side and the
        // cursor); the others keep a pixel each side.
        const int margin = c->isEditable() ? 5 : 2;
        if (!widest.isEmpty())
            line(c, widest, fm.horizontalAdvance(widest), fm.height(), field, margin);
        else if (fm.height() > field.height())
            add(c, QString(), needs(fm.height(), field.height(), "px of height"));
    }

    // A control must stand whole inside each of its parents up to its window.
    void clipping(QWidget* w)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            // Both rectangles are in the parent's coordinates. A button at x 180 that is 40 wide
            // does not fit a parent 200 wide, as it would end at 220.
            const QRect inParent(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(inParent)) {
                add(w, textOf(w),
                    QStringLiteral("cut by %1: stands at %2,%3 %4 x %5 in %6 x %7")
                        .arg(nameOf(p, textOf(p)))
                        .arg(inParent.x())
                        .arg(inParent.y())
                        .arg(inParent.width())
                        .arg(inParent.height())
                        .arg(p->width())
                        .arg(p->height()));
                // The nearest parent that cuts the control is the one named; those further out are
                // not looked at.
                return;
            }
            if (p->isWindow())
                return;
        }
    }

    // The text that identifies a control or its parent in a clipping report. QAbstractButton
    // covers push, tool, check and radio buttons at once; a plain container falls through to its
    // window title, which may be empty.
    static QString textOf(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        if (auto* g = qobject_cast<const QGroupBox*>(w))
            return g->title();
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            return e->text();
        if (auto* c = qobject_cast<const QComboBox*>(w))
            return c->currentText();
        return w->windowTitle();
    }

    QSize screen_;
};
}  // namespace

QList<CutText> FindCutTexts(QWidget* window, const QSize& screen)
{
    Checker checker(screen);
    // Title bar and screen position belong to the top-level window, so they are checked there even
    // when `window` is a part of it.
    checker.window(window->window());
    if (window->isVisible())
        checker.check(window);
    // findChildren goes down through every level, and isVisible() is false for a widget whose
    // parent is hidden, so the controls on a tab page that is not showing are left out.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible())
            checker.check(w);
    return checker.cut;
}

// Expects the right edge of each shown totals column to meet some column edge of the result grid;
// result columns without a counterpart are no finding. Both grids must stand in the same window,
// since their left edges are compared in the coordinates of the result grid's window.
QList<CutText> FindMisalignedColumns(const FlexGrid* result, const FlexGrid* totals)
{
    QList<CutText> off;
    const QWidget* window = result->window();
    const auto leftOfGrid = [window](const FlexGrid* g) { return g->viewport()->mapTo(window, QPoint(0, 0)).x(); };
    // The column edges from the grid's left edge, shown columns only.
    const auto edges = [](const FlexGrid* g) {
        QList<int> at;
        int x = 0;
        for (int c = 0; c < g->cols(); ++c) {
            if (g->colWidth(c) <= 0)
                continue;
            // Each width is turned from twips into pixels before it is added, so `x` is a sum of
            // whole pixels. Widths of 100 and 80 px give the edges 100 and 180.
            x += FlexGrid::twipsToPixels(g->colWidth(c));
            at << x;
        }
        return at;
    };
    // Edges are counted from each grid's own left side, so a grid that is displaced as a whole is
    // reported here and not by the loop below. Totals at 14 and results at 10 give 4; a negative
    // number means the totals begin further left.
    const int shift = leftOfGrid(totals) - leftOfGrid(result);
    if (shift != 0)
        off.append({totals->objectName(), QString(),
                    QStringLiteral("begins %1 px right of %2").arg(shift).arg(result->objectName())});
    const QList<int> under = edges(result);
    int c = 0;
    for (const int edge : edges(totals)) {
        // edges() leaves hidden columns out, so they are skipped here as well; otherwise `c` would
        // fall behind and the message would name the wrong column and heading.
        while (c < totals->cols() && totals->colWidth(c) <= 0)
            ++c;
        bool met = false;
        int nearest = 1 << 30;
        for (const int e : under) {
            // One pixel of difference is let through.
            if (std::abs(e - edge) <= 1)
                met = true;
            // `nearest` keeps its sign, from the totals edge to the result edge, and the message
            // turns it round. With result edges at 100 and 180 and a totals edge at 150, the
            // distances are -50 and 30, so 30 is kept and -30 printed: the column ends 30 px left
            // of the nearest edge.
            if (std::abs(e - edge) < std::abs(nearest))
                nearest = e - edge;
        }
        if (!met)
            off.append({totals->objectName(), totals->textMatrix(0, c),
                        QStringLiteral("column %1 ends %2 px off the nearest column edge of %3")
                            .arg(c)
                            .arg(-nearest)
                            .arg(result->objectName())});
        ++c;
    }
    return off;
}

QString DescribeCutTexts(const QString& screen, const QList<CutText>& cut)
{
    QString out = screen + QStringLiteral(": %1 control(s) cut").arg(cut.size());
    // The three texts go into one arg() call, which replaces all the places in one pass; in
    // chained calls a "%2" inside a control's own text would be taken for a place to fill.
    for (const CutText& c : cut)
        out += QStringLiteral("\n  %1 %2: %3").arg(c.control, quoted(c.text), c.why);
    return out;
}
