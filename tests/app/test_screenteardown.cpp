// Every screen of the menu, deleted while each of its controls in turn has the focus (as
// when the main window goes with its children, or a caller deletes a child): once the
// screen is being destroyed no focus event reaches any filter or handler of its
// controls, which would otherwise run on what is left of the screen.
#include "SignInFixture.h"
#include "tests/support/BuyerUser.h"

#include "app/ActiveConnections.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/ui/Screen.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest/QTest>

namespace {

// Sees each focus event of the controls it watches before their own filters do, and
// notes those that come once the screen is no longer a whole Screen.
class LateFocusSpy : public QObject {
public:
    explicit LateFocusSpy(QWidget* screen) : screen_(screen)
    {
        for (QWidget* w : screen->findChildren<QWidget*>())
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const bool focus =
            e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::FocusAboutToChange;
        if (focus && screen_ && !screen_->inherits("Screen"))
            late << watched->objectName() + QStringLiteral(" ") + QString::number(int(e->type()));
        return false;
    }
    QStringList late;

private:
    QPointer<QWidget> screen_;
};

class ScreenTeardown : public SignedInAtMainWindow, public ::testing::WithParamInterface<QString> {
protected:
    // The buyer's screen stands open to be tried like the others.
    void SetUp() override
    {
        SignedInAtMainWindow::SetUp();
        MakeAnaABuyerWithAChangeRequest(db);
    }
    // The screen the menu item opens, in the main window's area, active.
    QWidget* open(const QString& item)
    {
        QAction* action = MainWindow()->menuItem(item);
        if (!action)
            return nullptr;
        action->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        if (!sub || !sub->widget())
            return nullptr;
        MainWindow()->activateWindow();
        (void)QTest::qWaitForWindowActive(MainWindow());
        return sub->widget();
    }
    static QList<QWidget*> focusable(QWidget* screen)
    {
        QList<QWidget*> out;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen) && w->isEnabled() && !w->focusProxy())
                out << w;
        return out;
    }
};

TEST_P(ScreenTeardown, NoFocusEventReachesTheControlsOfAScreenBeingDestroyed)
{
    QWidget* first = open(GetParam());
    ASSERT_NE(first, nullptr) << GetParam().toStdString();
    const qsizetype controls = focusable(first).size();
    delete first;
    for (qsizetype i = 0; i < controls; ++i) {
        for (QMdiSubWindow* s : MainWindow()->area()->subWindowList())
            delete s;
        QWidget* screen = open(GetParam());
        ASSERT_NE(screen, nullptr);
        const QList<QWidget*> list = focusable(screen);
        if (i >= list.size())
            break;
        QWidget* control = list[i];
        const QString name = control->objectName();
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        LateFocusSpy spy(screen);
        delete screen;
        QCoreApplication::processEvents();
        EXPECT_EQ(spy.late, QStringList()) << GetParam().toStdString() << " with the focus on " << name.toStdString();
    }
}

std::vector<QString> catalogItems()
{
    const QStringList items = ScreenCatalogItems();
    return {items.begin(), items.end()};
}

INSTANTIATE_TEST_SUITE_P(Catalog, ScreenTeardown, ::testing::ValuesIn(catalogItems()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

}  // namespace
