// Every masked box of every screen the menu opens, used as a user does: a click in the
// middle of the empty box, then its whole value typed. The box holds every digit typed,
// in order from its first position, whatever spot the click found.
#include "app/ui/ScreenCatalog.h"
#include "MainWindowFixture.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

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

class MaskedBoxes : public MainWindowFixture {
protected:
    // A click on the middle character of the emptied box, then the value typed.
    static void clickInTheMiddleAndType(MaskEdBox* box, const QString& typed)
    {
        box->clear();
        clickOnCharacter(box, box->maxLength() / 2);
        QTest::keyClicks(box, typed);
    }
};

TEST_F(MaskedBoxes, EveryMaskedBoxOfEveryScreenKeepsEveryDigitTypedAfterAClickInItsMiddle)
{
    startMainWindow(QSize(1280, 1024));
    QStringList seen;
    for (const QString& item : ScreenCatalogItems()) {
        SCOPED_TRACE(item.toStdString());
        QAction* action = MainWindow()->menuItem(item);
        ASSERT_NE(action, nullptr);
        if (!action->isVisible() || !action->isEnabled())
            continue;
        action->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        if (!sub)
            continue;
        QWidget* screen = sub->widget();
        for (MaskEdBox* box : screen->findChildren<MaskEdBox*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->mask().isEmpty())
                continue;
            const QString where = screen->objectName() + u'.' + box->objectName();
            SCOPED_TRACE(where.toStdString());
            const MaskValue* value = valueFor(box->mask());
            ASSERT_NE(value, nullptr) << "a mask this test has no value for: " << box->mask().toStdString();
            clickInTheMiddleAndType(box, QString::fromLatin1(value->typed));
            EXPECT_EQ(box->maskedText(), QString::fromLatin1(value->shown));
            EXPECT_EQ(box->clipText(), QString::fromLatin1(value->typed));
            EXPECT_EQ(box->lastRefusal(), QString());
            seen << where;
        }
        MainWindow()->area()->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The boxes the issue was found in are among those tried.
    EXPECT_TRUE(seen.contains(QStringLiteral("frmCeiQXNdft.txtCódigoEmpresa"))) << seen.join(u' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("frmConEMLGer.txtHoraInicio"))) << seen.join(u' ').toStdString();
    RecordProperty("boxes", seen.join(u' ').toStdString());
}

}  // namespace
