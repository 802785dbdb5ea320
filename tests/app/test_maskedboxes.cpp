// Every masked box of every screen the menu opens, used as a user does: a click in the
// middle of the empty box, then its whole value typed. The box holds every digit typed,
// in order from its first position, whatever spot the click found. And a value pasted
// enters whole, its punctuation passed over, or is refused aloud, the same by every way
// of pasting: Ctrl+V, Shift+Insert, the box's menu, the middle button and a drop; so does
// a plain text box.
#include "app/ui/ScreenCatalog.h"
#include "MainWindowFixture.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WholeInput.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// The ways a text is pasted into a box.
enum class PastePath { CtrlV, ShiftInsert, Menu, MiddleButton, Drop };
const std::pair<PastePath, const char*> kPastePaths[] = {{PastePath::CtrlV, "Ctrl+V"},
                                                         {PastePath::ShiftInsert, "Shift+Insert"},
                                                         {PastePath::Menu, "the menu's paste"},
                                                         {PastePath::MiddleButton, "the middle button"},
                                                         {PastePath::Drop, "a drop"}};

// Pastes `text` into the box, which has the focus, by `path`; the pointer of the middle
// button, the right click and the drop at `at`. The menu opens on a real context-menu
// event and its paste entry is chosen with Enter, so that the menu closes (giving the
// focus back to the box) before the entry runs, as a click on it does. The middle button
// pastes the text selected elsewhere, here the system's selection the test stands in for.
// A drop comes as during a drag: the drag enters the box, then drops.
void pasteBy(PastePath path, QLineEdit* box, const QString& text, const QPoint& at)
{
    QGuiApplication::clipboard()->setText(text);
    switch (path) {
    case PastePath::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case PastePath::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PastePath::Menu: {
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = pasteEntryOf(menu);
        ASSERT_NE(paste, nullptr);
        menu->setActiveAction(paste);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The offscreen platform lets the menu's window take the activation on its way and
        // leaves none when it goes; a desktop gives it back to the box's window.
        QCoreApplication::processEvents();
        if (!box->window()->isActiveWindow()) {
            box->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
        }
        break;
    }
    case PastePath::MiddleButton:
        Clipboard::installSelection([text] { return std::optional<QString>(text); });
        QTest::mouseClick(box, Qt::MiddleButton, {}, at);
        Clipboard::installSelection({});
        break;
    case PastePath::Drop: {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
}


// A value for each mask the screens use, as typed: the box shows it through its mask.
struct MaskValue {
    const char* mask;
    const char* typed;
    const char* shown;
};
const MaskValue kValues[] = {
    {"##/##/####", "01022025", "01/02/2025"},
    {"##/####", "022025", "02/2025"},
    {"##:##:##", "083000", "08:30:00"},
    {"##:##", "0745", "07:45"},
    // A carrier's CNPJ base, the first eight of its fourteen places.
    {"##############", "87654321", "87654321______"},
};

const MaskValue* valueFor(const QString& mask)
{
    for (const MaskValue& v : kValues)
        if (mask == QLatin1String(v.mask))
            return &v;
    return nullptr;
}

// A paste into a box of each mask: the whole value as digits and as it is copied with
// its punctuation, the part typed before the rest is pasted, and another whole value
// the box holds selected.
struct MaskPaste {
    const char* mask;
    const char* digits;
    const char* punctuated;
    const char* shown;
    const char* half;
    const char* halfShown;
    const char* other;
    const char* otherShown;
};
const MaskPaste kPastes[] = {
    {"##/##/####", "01022025", "01.02.2025", "01/02/2025", "0102", "01/02/____", "31122024", "31/12/2024"},
    {"##/####", "022025", "02-2025", "02/2025", "02", "02/____", "122024", "12/2024"},
    {"##:##:##", "083000", "08:30:00", "08:30:00", "08", "08:__:__", "235959", "23:59:59"},
    {"##:##", "0745", "07.45", "07:45", "07", "07:__", "2359", "23:59"},
    {"##############", "12345678000190", "12.345.678/0001-90", "12345678000190", "1234567", "1234567_______",
     "99999999999999", "99999999999999"},
};

const MaskPaste* pasteFor(const QString& mask)
{
    for (const MaskPaste& p : kPastes)
        if (mask == QLatin1String(p.mask))
            return &p;
    return nullptr;
}

class MaskedBoxes : public MainWindowFixture {
protected:
    // A click on the middle character of the emptied box, then the value typed.
    static void clickInTheMiddleAndType(MaskEdBox* box, const QString& typed)
    {
        box->clear();
        clickOnCharacter(box, box->maxLength() / 2);
        QTest::keyClicks(box, typed);
    }

    // Opens every screen of the menu in turn and hands it to `use`, then closes it.
    void forEveryScreen(const std::function<void(QWidget*)>& use)
    {
        for (const QString& item : ScreenCatalogItems()) {
            SCOPED_TRACE(item.toStdString());
            QAction* action = MainWindow()->menuItem(item);
            EXPECT_NE(action, nullptr);
            if (!action || !action->isVisible() || !action->isEnabled())
                continue;
            action->trigger();
            // What the screen does as it opens has run: one that finds nothing to work
            // on (no buyer for the signed-in user, say) has closed again.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
            if (!sub)
                continue;
            use(sub->widget());
            MainWindow()->area()->closeAllSubWindows();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Hands each visible, enabled masked box of every screen to `use`; gives back
    // "screen.box" of every box handed over.
    QStringList forEveryMaskedBox(const std::function<void(MaskEdBox*)>& use)
    {
        QStringList seen;
        forEveryScreen([&](QWidget* screen) {
            for (MaskEdBox* box : screen->findChildren<MaskEdBox*>()) {
                if (!box->isVisible() || !box->isEnabled() || box->mask().isEmpty())
                    continue;
                const QString where = screen->objectName() + u'.' + box->objectName();
                SCOPED_TRACE(where.toStdString());
                use(box);
                seen << where;
            }
        });
        return seen;
    }
};

TEST_F(MaskedBoxes, EveryMaskedBoxOfEveryScreenKeepsEveryDigitTypedAfterAClickInItsMiddle)
{
    startMainWindow(QSize(1280, 1024));
    const QStringList seen = forEveryMaskedBox([](MaskEdBox* box) {
        const MaskValue* value = valueFor(box->mask());
        ASSERT_NE(value, nullptr) << "a mask this test has no value for: " << box->mask().toStdString();
        clickInTheMiddleAndType(box, QString::fromLatin1(value->typed));
        EXPECT_EQ(box->maskedText(), QString::fromLatin1(value->shown));
        EXPECT_EQ(box->clipText(), QString::fromLatin1(value->typed));
        EXPECT_EQ(box->lastRefusal(), QString());
    });
    // The boxes the issue was found in are among those tried.
    EXPECT_TRUE(seen.contains(QStringLiteral("frmCeiQXNdft.txtCódigoEmpresa"))) << seen.join(u' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("frmConEMLGer.txtHoraInicio"))) << seen.join(u' ').toStdString();
    RecordProperty("boxes", seen.join(u' ').toStdString());
}

// A box's starts before a paste, and where a pointer that pastes is then: in the middle
// of the empty box, past the half typed (where the caret stands), on the text selected
// whole.
enum class PasteStart { Empty, Half, Selected };
const char* const kStartNames[] = {"empty", "half typed", "all selected"};

struct PasteCase {
    PasteStart start;
    QString pasted;
    QString text;  // what the box holds afterwards (a password box's text, not its dots)
    bool refused;
    QString tip = QString();  // the refusal's tip, where the case gives it whole
};

// The refusals the box says while this lives.
class Refusals {
public:
    explicit Refusals(const QWidget* box)
    {
        WatchRefusals([this, box](QWidget* w, const QString& why) {
            if (w == box)
                said << why;
        });
    }
    ~Refusals() { WatchRefusals({}); }
    Refusals(const Refusals&) = delete;
    Refusals& operator=(const Refusals&) = delete;
    QStringList said;
};

// What the box holds as the user sees it; a password box's text, which it shows as dots.
QString held(const QLineEdit* box)
{
    return box->echoMode() == QLineEdit::Normal ? box->displayText() : box->text();
}

// Each case pasted by each way into the box, from its start made anew: `makeStart` brings
// the box there. Every way gives the case's text, and refuses what it refuses aloud,
// once, leaving the box as it was: its text, its selection, nothing edited.
void expectEveryWayAlike(QLineEdit* box, const std::vector<PasteCase>& cases,
                         const std::function<void(PasteStart)>& makeStart)
{
    Refusals refusals(box);
    for (const PasteCase& c : cases) {
        for (const auto& [path, way] : kPastePaths) {
            SCOPED_TRACE(std::string(kStartNames[int(c.start)]) + ", '" + c.pasted.toStdString() + "' by " + way);
            box->setFocus();
            QCoreApplication::processEvents();
            makeStart(c.start);
            const QPoint at = c.start == PasteStart::Empty ? pointOnCharacter(box, box->maxLength() / 2)
                              : c.start == PasteStart::Half ? pointOnCharacter(box, -1)
                                                            : pointOnCharacter(box, 1);
            const QString before = box->text();
            const int selectionStart = box->selectionStart();
            const int selected = box->selectionLength();
            int edits = 0;
            const QMetaObject::Connection counting =
                QObject::connect(box, &QLineEdit::textEdited, box, [&edits] { ++edits; });
            refusals.said.clear();
            pasteBy(path, box, c.pasted, at);
            QObject::disconnect(counting);
            EXPECT_EQ(held(box), c.text);
            if (c.refused) {
                ASSERT_EQ(refusals.said.size(), 1);
                // The tip says it, whatever way the paste came: the menu's too, whose
                // closing gave the window's activation back after the entry had run.
                EXPECT_EQ(ShownRefusal(), refusals.said[0]);
                if (c.tip.isEmpty())
                    EXPECT_TRUE(refusals.said[0].contains(QStringLiteral("não foi colado")))
                        << refusals.said[0].toStdString();
                else
                    EXPECT_EQ(refusals.said[0], c.tip);
                EXPECT_EQ(box->text(), before);
                EXPECT_EQ(box->selectionStart(), selectionStart);
                EXPECT_EQ(box->selectionLength(), selected);
                EXPECT_EQ(edits, 0);
            } else {
                EXPECT_EQ(refusals.said, QStringList());
            }
        }
    }
}

// {box empty, half typed, all selected} x {digits that fit, one too many, with
// punctuation}, pasted into every masked box of every screen by each way of pasting: the
// same text whatever the way. The half typed box was "1234567" in the carrier's CNPJ and
// "12" in a month box: its menu's paste replaced them, as the box took the focus coming
// back from the menu for a new entry and selected itself whole.
TEST_F(MaskedBoxes, EveryMaskedBoxOfEveryScreenTakesAPasteWholeOrRefusesItAloudByEveryWay)
{
    startMainWindow(QSize(1280, 1024));
    const QStringList seen = forEveryMaskedBox([](MaskEdBox* box) {
        const MaskPaste* p = pasteFor(box->mask());
        ASSERT_NE(p, nullptr) << "a mask this test has no value for: " << box->mask().toStdString();
        const QString digits = QString::fromLatin1(p->digits);
        const QString half = QString::fromLatin1(p->half);
        const QString shown = QString::fromLatin1(p->shown);
        const QString empty = MaskEdBox(box->mask()).maskedText();
        const std::vector<PasteCase> cases = {
            {PasteStart::Empty, digits, shown, false},
            {PasteStart::Empty, digits + u'1', empty, true},
            {PasteStart::Empty, QString::fromLatin1(p->punctuated), shown, false},
            {PasteStart::Half, digits.mid(half.size()), shown, false},
            {PasteStart::Half, digits, QString::fromLatin1(p->halfShown), true},
            {PasteStart::Half, digits.mid(half.size()) + QStringLiteral("\t\r"), shown, false},
            {PasteStart::Selected, digits, shown, false},
            {PasteStart::Selected, digits + u'1', QString::fromLatin1(p->otherShown), true},
            {PasteStart::Selected, QString::fromLatin1(p->punctuated), shown, false},
        };
        expectEveryWayAlike(box, cases, [box, p, half](PasteStart start) {
            if (start == PasteStart::Empty) {
                box->clear();
                clickOnCharacter(box, 0);
            } else if (start == PasteStart::Half) {
                clickInTheMiddleAndType(box, half);
            } else {
                box->setText(QString::fromLatin1(p->other));
                box->selectWhole();
            }
        });
    });
    EXPECT_TRUE(seen.contains(QStringLiteral("frmCeiQXNdft.txtCódigoEmpresa"))) << seen.join(u' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("frmCeiQXEst.txtEntregaInicial"))) << seen.join(u' ').toStdString();
    EXPECT_GT(seen.filter(QStringLiteral("Final")).size(), 0) << seen.join(u' ').toStdString();
    RecordProperty("boxes", seen.join(u' ').toStdString());
}

// Every plain box of every screen that holds a limit: a paste as long as the limit fits
// and fills it, one character more is refused whole and aloud, the same by every way;
// and a key typed into the box the paste filled is refused aloud. Qt's line edit kept
// what had room and dropped the rest, and let a key typed into a full box go nowhere,
// both without a word.
TEST_F(MaskedBoxes, EveryPlainBoxOfEveryScreenTakesAPasteWholeOrRefusesItAloudByEveryWay)
{
    startMainWindow(QSize(1280, 1024));
    QStringList seen;
    forEveryScreen([&](QWidget* screen) {
        QList<QPointer<QLineEdit>> plain;
        for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
            auto* masked = qobject_cast<MaskEdBox*>(box);
            if (box->isVisible() && box->isEnabled() && !box->isReadOnly() &&
                box->echoMode() == QLineEdit::Normal && !(masked && !masked->mask().isEmpty()) &&
                UserTextLimit(box) < 32767)
                plain << box;
        }
        const QPointer<QWidget> alive(screen);
        for (const QPointer<QLineEdit>& box : plain) {
            if (!alive || !box || !box->isVisible() || !box->isEnabled())
                continue;
            const QString where = screen->objectName() + u'.' + box->objectName();
            SCOPED_TRACE(where.toStdString());
            const int limit = UserTextLimit(box);
            QString full;
            while (full.size() < limit)
                full += QString::number((full.size() + 1) % 10);
            const QString tooLong = full + u'1';
            const QString quoted = tooLong.size() > 20 ? tooLong.left(20) + u'…' : tooLong;
            const std::vector<PasteCase> cases = {
                {PasteStart::Empty, full, full, false},
                {PasteStart::Empty, tooLong, QString(), true,
                 QStringLiteral("Campo completo (%1 %2): \"%3\" não foi colado.")
                     .arg(limit)
                     .arg(limit == 1 ? QStringLiteral("caractere") : QStringLiteral("caracteres"), quoted)},
            };
            expectEveryWayAlike(box, cases, [box](PasteStart) { box->clear(); });
            if (!alive || !box || !box->isEnabled())
                continue;
            box->setText(full);
            box->end(false);
            Refusals refusals(box);
            QTest::keyClick(box, Qt::Key_1);
            EXPECT_EQ(box->text(), full);
            ASSERT_EQ(refusals.said.size(), 1);
            EXPECT_TRUE(refusals.said[0].endsWith(QStringLiteral(": \"1\" não foi aceito.")))
                << refusals.said[0].toStdString();
            seen << where;
        }
    });
    // The box the issue was found in, a mail compose list (whose limit is below the
    // length the program may write into it) and a coverage bound are among those tried.
    EXPECT_TRUE(seen.contains(QStringLiteral("frmCeiQXNdft.txtMunicipioInicial"))) << seen.join(u' ').toStdString();
    EXPECT_GT(seen.filter(QStringLiteral(".txtCC")).size(), 0) << seen.join(u' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("frmGemQXCob.txtValorCobPInicial"))) << seen.join(u' ').toStdString();
    RecordProperty("boxes", seen.join(u' ').toStdString());
}

// A plain text box takes a paste alike by every way too, and one that would not fit whole
// is refused aloud by every way: the city box of the freight expenses by carrier, 30
// characters. Qt's line edit kept the first 30 characters of the 46 pasted and dropped
// the rest without a word.
TEST_F(MaskedBoxes, APlainTextBoxTakesAPasteAlikeByEveryWay)
{
    startMainWindow(QSize(1280, 1024));
    MainWindow()->menuItem(QStringLiteral("mnuCeiQXNdft"))->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* box = sub->widget()->findChild<QLineEdit*>(QStringLiteral("txtMunicipioInicial"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(qobject_cast<MaskEdBox*>(box), nullptr);
    ASSERT_EQ(box->maxLength(), 30);
    const std::vector<PasteCase> cases = {
        {PasteStart::Empty, QStringLiteral("3550308"), QStringLiteral("3550308"), false},
        {PasteStart::Empty, QStringLiteral("Bom Jesus dos Perdões, Região Bragantina - SP."), QString(), true,
         QStringLiteral("Campo completo (30 caracteres): \"Bom Jesus dos Perdõe…\" não foi colado.")},
        {PasteStart::Half, QStringLiteral("0308"), QStringLiteral("3550308"), false},
        {PasteStart::Half, QStringLiteral("0308 - São Paulo, zona central"), QStringLiteral("355"), true,
         QStringLiteral("Campo completo (30 caracteres): \"0308 - São Paulo, zo…\" não foi colado.")},
        {PasteStart::Selected, QStringLiteral("3550308"), QStringLiteral("3550308"), false},
        // As long as the box: it fits in place of the selection only.
        {PasteStart::Selected, QStringLiteral("Santana de Parnaíba - Grande S"),
         QStringLiteral("Santana de Parnaíba - Grande S"), false},
    };
    expectEveryWayAlike(box, cases, [box](PasteStart start) {
        box->clear();
        if (start == PasteStart::Half) {
            clickOnCharacter(box, 0);
            QTest::keyClicks(box, QStringLiteral("355"));
        } else if (start == PasteStart::Selected) {
            box->setText(QStringLiteral("São José dos Campos, Jardim Ap"));
            box->selectAll();
        }
    });
}

// A one-line box takes no tab or line break, by any way of pasting: those at the ends of
// the paste are passed over, a run of them between words becomes one blank, and the box's
// limit is judged on what enters. The city box kept "SAO PAULOX\tY\nZ" as pasted, where
// the masked boxes passed over them.
TEST_F(MaskedBoxes, AOneLineBoxTakesNoTabOrLineBreakByAnyWay)
{
    startMainWindow(QSize(1280, 1024));
    MainWindow()->menuItem(QStringLiteral("mnuCeiQXNdft"))->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* box = sub->widget()->findChild<QLineEdit*>(QStringLiteral("txtMunicipioInicial"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->maxLength(), 30);
    const QString thirty = QStringLiteral("SANTANA DE PARNAIBA - GRANDE S");
    const std::vector<PasteCase> cases = {
        {PasteStart::Empty, QStringLiteral("SAO PAULOX\tY\nZ"), QStringLiteral("SAO PAULOX Y Z"), false},
        {PasteStart::Empty, QStringLiteral("3550308\r\n"), QStringLiteral("3550308"), false},
        {PasteStart::Empty, QStringLiteral("\tRIO\r\n\r\nDE JANEIRO\n"), QStringLiteral("RIO DE JANEIRO"), false},
        // Thirty characters and the line end of the cell they were copied from.
        {PasteStart::Empty, thirty + QStringLiteral("\r\n"), thirty, false},
        {PasteStart::Empty, thirty.left(29) + QStringLiteral("\tSP"), QString(), true,
         QStringLiteral("Campo completo (30 caracteres): \"SANTANA DE PARNAIBA …\" não foi colado.")},
        {PasteStart::Half, QStringLiteral("0308\n"), QStringLiteral("3550308"), false},
        {PasteStart::Selected, QStringLiteral("\tSANTOS\t"), QStringLiteral("SANTOS"), false},
    };
    expectEveryWayAlike(box, cases, [box](PasteStart start) {
        box->clear();
        if (start == PasteStart::Half) {
            clickOnCharacter(box, 0);
            QTest::keyClicks(box, QStringLiteral("355"));
        } else if (start == PasteStart::Selected) {
            box->setText(QStringLiteral("SAO JOSE DOS CAMPOS"));
            box->selectAll();
        }
    });

    // The paste is a step of its own, as the line edit's own paste is: Ctrl+Z takes it
    // back and leaves what was typed before it.
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("355"));
    QGuiApplication::clipboard()->setText(QStringLiteral("0308\n"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("3550308"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("355"));

    // What an input method commits, and a key whose text carries a tab, the same.
    box->clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("SAO\tPAULO\n"));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), QStringLiteral("SAO PAULO"));
    QTest::keyClicks(box, QStringLiteral("S"));
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("P\tSP"));
    QApplication::sendEvent(box, &typed);
    EXPECT_EQ(box->text(), QStringLiteral("SAO PAULOSP SP"));

    // A value the program shows is shown as it is stored.
    box->setText(QStringLiteral("SAO\tPAULO"));
    EXPECT_EQ(box->text(), QStringLiteral("SAO\tPAULO"));
}

// A screen of the test's own with the two other kinds of plain box: a masked box without
// a mask, 10 characters, and a password box of 8.
class PlainBoxesScreen : public Screen {
public:
    PlainBoxesScreen() : Screen(QStringLiteral("frmCaixasSimples"))
    {
        setWindowTitle(QStringLiteral("Caixas simples"));
        txtLivre = new MaskEdBox(this);
        txtLivre->setObjectName(QStringLiteral("txtLivre"));
        txtLivre->setMaxLength(10);
        txtSenha = new QLineEdit(this);
        txtSenha->setObjectName(QStringLiteral("txtSenha"));
        txtSenha->setMaxLength(8);
        txtSenha->setEchoMode(QLineEdit::Password);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtLivre);
        layout->addWidget(txtSenha);
        resize(300, 100);
    }
    MaskEdBox* txtLivre;
    QLineEdit* txtSenha;
};

// The box emptied (with the caret at its start), half typed, or holding `whole` selected.
std::function<void(PasteStart)> startsOf(QLineEdit* box, const QString& half, const QString& whole)
{
    return [box, half, whole](PasteStart start) {
        box->clear();
        if (start == PasteStart::Half) {
            clickOnCharacter(box, 0);
            QTest::keyClicks(box, half);
        } else if (start == PasteStart::Selected) {
            box->setText(whole);
            box->selectAll();
        }
    };
}

// A masked box without a mask is a plain box, and takes a paste as one.
TEST_F(MaskedBoxes, AMaskedBoxWithoutAMaskTakesAPasteAsAPlainBox)
{
    startMainWindow(QSize(1280, 1024));
    auto* screen = static_cast<PlainBoxesScreen*>(showOwned(new PlainBoxesScreen));
    const std::vector<PasteCase> cases = {
        {PasteStart::Empty, QStringLiteral("01/02/2025"), QStringLiteral("01/02/2025"), false},
        {PasteStart::Empty, QStringLiteral("01/02/20251"), QString(), true,
         QStringLiteral("Campo completo (10 caracteres): \"01/02/20251\" não foi colado.")},
        {PasteStart::Half, QStringLiteral("2025"), QStringLiteral("01022025"), false},
        {PasteStart::Half, QStringLiteral("/02/2025"), QStringLiteral("0102"), true,
         QStringLiteral("Campo completo (10 caracteres): \"/02/2025\" não foi colado.")},
        {PasteStart::Selected, QStringLiteral("01/02/2025"), QStringLiteral("01/02/2025"), false},
    };
    expectEveryWayAlike(screen->txtLivre, cases,
                        startsOf(screen->txtLivre, QStringLiteral("0102"), QStringLiteral("31/12/2024")));
}

// A password box refuses a paste as any box, but its tip never quotes what was pasted.
TEST_F(MaskedBoxes, APasswordBoxRefusesAPasteWithoutQuotingIt)
{
    startMainWindow(QSize(1280, 1024));
    auto* screen = static_cast<PlainBoxesScreen*>(showOwned(new PlainBoxesScreen));
    const QString secretFull = QStringLiteral("Campo completo (8 caracteres): nada foi colado.");
    const std::vector<PasteCase> cases = {
        {PasteStart::Empty, QStringLiteral("s3nh@"), QStringLiteral("s3nh@"), false},
        {PasteStart::Empty, QStringLiteral("s3nh@Forte"), QString(), true, secretFull},
        {PasteStart::Half, QStringLiteral("defgh"), QStringLiteral("abcdefgh"), false},
        {PasteStart::Half, QStringLiteral("defghi"), QStringLiteral("abc"), true, secretFull},
        {PasteStart::Selected, QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh"), false},
    };
    expectEveryWayAlike(screen->txtSenha, cases,
                        startsOf(screen->txtSenha, QStringLiteral("abc"), QStringLiteral("12345678")));
}

// A key typed into a full box is refused aloud and the box stays as it was; a password
// box says only that it is full. With the whole text selected the key takes its place.
TEST_F(MaskedBoxes, AKeyTypedIntoAFullPlainBoxIsRefusedAloud)
{
    startMainWindow(QSize(1280, 1024));
    MainWindow()->menuItem(QStringLiteral("mnuCeiQXNdft"))->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    auto* city = sub->widget()->findChild<QLineEdit*>(QStringLiteral("txtMunicipioInicial"));
    ASSERT_NE(city, nullptr);
    auto* screen = static_cast<PlainBoxesScreen*>(showOwned(new PlainBoxesScreen));
    const struct {
        QLineEdit* box;
        QString full;
        QString tip;
    } cases[] = {
        {city, QStringLiteral("São José dos Campos, Jardim Ap"),
         QStringLiteral("Campo completo (30 caracteres): \"x\" não foi aceito.")},
        {screen->txtLivre, QStringLiteral("01/02/2025"),
         QStringLiteral("Campo completo (10 caracteres): \"x\" não foi aceito.")},
        {screen->txtSenha, QStringLiteral("abcdefgh"), QStringLiteral("Campo completo (8 caracteres).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.box->window()));
        c.box->setFocus();
        QCoreApplication::processEvents();
        c.box->setText(c.full);
        c.box->end(false);
        Refusals refusals(c.box);
        QTest::keyClick(c.box, Qt::Key_X);
        EXPECT_EQ(c.box->text(), c.full);
        EXPECT_EQ(refusals.said, QStringList{c.tip});
        refusals.said.clear();
        // What an input method commits (an accented letter made with a dead key) is typed
        // text too.
        QInputMethodEvent accented;
        accented.setCommitString(QStringLiteral("x"));
        QApplication::sendEvent(c.box, &accented);
        EXPECT_EQ(c.box->text(), c.full);
        EXPECT_EQ(refusals.said, QStringList{c.tip});
        refusals.said.clear();
        c.box->selectAll();
        QTest::keyClick(c.box, Qt::Key_X);
        EXPECT_EQ(c.box->text(), QStringLiteral("x"));
        EXPECT_EQ(refusals.said, QStringList());
    }
}

// Every plain box of every screen left empty, then typed into ("1"), each time with Enter
// (which runs its check) and then the screen's query asked for: no box is left holding
// blanks up to its length. Checks that padded a code to its column's width and wrote it
// back filled the box with blanks that looked empty and took no more typing, without a
// word; the statements take the padded codes, the boxes keep what was typed.
TEST_F(MaskedBoxes, NoBoxOfAnyScreenIsLeftFilledWithBlanksByItsChecks)
{
    startMainWindow(QSize(1280, 1024));
    QStringList filled;
    int tried = 0;
    forEveryScreen([&](QWidget* screen) {
        QList<QPointer<QLineEdit>> plain;
        for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
            auto* masked = qobject_cast<MaskEdBox*>(box);
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || box->echoMode() != QLineEdit::Normal ||
                (masked && !masked->mask().isEmpty()) || box->maxLength() >= 32767 ||
                qobject_cast<QComboBox*>(box->parentWidget()))
                continue;
            plain << box;
        }
        const QPointer<QWidget> alive(screen);
        for (const QString& typed : {QString(), QStringLiteral("1")}) {
            for (const QPointer<QLineEdit>& box : plain) {
                if (!alive || !box || !box->isVisible() || !box->isEnabled())
                    continue;
                box->setFocus();
                QCoreApplication::processEvents();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, typed);
                QTest::keyClick(box, Qt::Key_Return);
                QCoreApplication::processEvents();
                ++tried;
            }
            if (alive)
                if (auto* query = screen->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
                    query && query->isEnabled())
                    click(query);
            for (const QPointer<QLineEdit>& box : plain) {
                if (!alive || !box)
                    continue;
                const QString text = box->text();
                if (text.size() >= box->maxLength() && text.endsWith(u' '))
                    filled << screen->objectName() + u'.' + box->objectName() + QStringLiteral(" \"") + text + u'"';
            }
        }
    });
    EXPECT_GT(tried, 200);
    EXPECT_EQ(filled, QStringList());
}

}  // namespace
