// Every masked box of every screen the menu opens, used as a user does: a click in the
// middle of the empty box, then its whole value typed. The box holds every digit typed,
// in order from its first position, whatever spot the click found. And a value pasted
// with Ctrl+V enters whole, its punctuation passed over, or is refused aloud.
#include "app/ui/ScreenCatalog.h"
#include "MainWindowFixture.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

namespace {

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

    // Opens every screen of the menu in turn and hands each visible, enabled masked box
    // to use; gives back "screen.box" of every box handed over.
    QStringList forEveryMaskedBox(const std::function<void(MaskEdBox*)>& use)
    {
        QStringList seen;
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
            QWidget* screen = sub->widget();
            for (MaskEdBox* box : screen->findChildren<MaskEdBox*>()) {
                if (!box->isVisible() || !box->isEnabled() || box->mask().isEmpty())
                    continue;
                const QString where = screen->objectName() + u'.' + box->objectName();
                SCOPED_TRACE(where.toStdString());
                use(box);
                seen << where;
            }
            MainWindow()->area()->closeAllSubWindows();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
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

// {box empty, half typed, all selected} x {digits that fit, one too many, with
// punctuation}, pasted with Ctrl+V into every masked box of every screen.
TEST_F(MaskedBoxes, EveryMaskedBoxOfEveryScreenTakesAPasteWholeOrRefusesItAloud)
{
    startMainWindow(QSize(1280, 1024));
    const QStringList seen = forEveryMaskedBox([](MaskEdBox* box) {
        const MaskPaste* p = pasteFor(box->mask());
        ASSERT_NE(p, nullptr) << "a mask this test has no value for: " << box->mask().toStdString();
        const QString digits = QString::fromLatin1(p->digits);
        const QString half = QString::fromLatin1(p->half);
        const QString shown = QString::fromLatin1(p->shown);
        const QString empty = MaskEdBox(box->mask()).maskedText();
        const struct {
            const char* start;
            QString pasted;
            QString text;
            bool refused;
        } cases[] = {
            {"empty", digits, shown, false},
            {"empty", digits + u'1', empty, true},
            {"empty", QString::fromLatin1(p->punctuated), shown, false},
            {"half", digits.mid(half.size()), shown, false},
            {"half", digits, QString::fromLatin1(p->halfShown), true},
            {"half", digits.mid(half.size()) + QStringLiteral("\t\r"), shown, false},
            {"selected", digits, shown, false},
            {"selected", digits + u'1', QString::fromLatin1(p->otherShown), true},
            {"selected", QString::fromLatin1(p->punctuated), shown, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.start) + " pasted '" + c.pasted.toStdString() + "'");
            box->setFocus();
            QCoreApplication::processEvents();
            if (qstrcmp(c.start, "empty") == 0) {
                box->clear();
                clickOnCharacter(box, 0);
            } else if (qstrcmp(c.start, "half") == 0) {
                clickInTheMiddleAndType(box, half);
            } else {
                box->setText(QString::fromLatin1(p->other));
                box->selectWhole();
            }
            const QString refusedBefore = box->lastRefusal();
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(box->maskedText(), c.text);
            if (c.refused)
                EXPECT_TRUE(box->lastRefusal().contains(QStringLiteral("não foi colado"))) << box->lastRefusal().toStdString();
            else
                EXPECT_EQ(box->lastRefusal(), refusedBefore);
        }
    });
    EXPECT_TRUE(seen.contains(QStringLiteral("frmCeiQXNdft.txtCódigoEmpresa"))) << seen.join(u' ').toStdString();
    EXPECT_GT(seen.filter(QStringLiteral("Final")).size(), 0) << seen.join(u' ').toStdString();
    RecordProperty("boxes", seen.join(u' ').toStdString());
}

}  // namespace
