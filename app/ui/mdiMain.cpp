#include "app/ui/mdiMain.h"

#include "app/ProgramRows.h"
#include "app/ui/ActiveConnections.h"
#include "app/ui/MDIMainLog.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/frmSobre.h"
#include "common/ui/ActiveWindow.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/MenuTree.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "platform/AppInfo.h"
#include "platform/ui/BlockedInput.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/LoopReturn.h"
#include "platform/ui/PrintPage.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/Workstation.h"
#include "common/ui/ApplicationFilters.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QTimer>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <functional>

namespace {
QPointer<mdiMain>& instance()
{
    static QPointer<mdiMain> w;
    return w;
}

const unsigned long kBackground = 0xDFBD8A;
const QString kInteractiveSignIn = QStringLiteral("ChamadaModulo");

void busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void idle()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

MDIMainLog* signInWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<MDIMainLog*>(w))
            return s;
    return nullptr;
}

// The companion program of "&Volta": a bare name lives in the program folder.
QString companionProgram()
{
    const QString program = Settings::value(QStringLiteral("Programs/Companion"), QStringLiteral("ERPQX"));
    return QFileInfo(program).isAbsolute() ? program : ProgramFolder::file(program);
}

AppError fileNotFound() { return RuntimeError(ErrNo::FileNotFound); }
}  // namespace

QString ParameterLine()
{
    return PadRight(ConnectString, 60) + PadRight(ConnectionFileName, 15) + (QStringLiteral("00") + CompanyCode).right(2) +
           PadRight(UserId, 15) + PadRight(DbDialect, 15) + DbDecimalSeparator + PadRight(ModuleCall, 8);
}

QString SetParam()
{
    CloseSession();
    QCoreApplication::processEvents();
    return ParameterLine();
}

mdiMain::mdiMain() : area_(new QMdiArea(this))
{
    InstallApplicationFilters();
    busy();
    setObjectName(QStringLiteral("mdiMain"));
    setCentralWidget(area_);
    area_->setBackground(ColorFromBgr(kBackground));
    // A window shown or activated over a maximised one opens at its own size: the area
    // would otherwise maximise it and restore the one behind, and a screen that opened
    // a child would come back from it smaller than it was.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    createMenus();
    connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (auto* screen = sub ? qobject_cast<Screen*>(sub->widget()) : nullptr)
            screen->activateScreen();
    });
    SetActiveChildProvider([this]() -> QWidget* {
        QMdiSubWindow* sub = area_->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    });
    SetMainWindowLink(this);
    setWindowTitle(AppInfo::productName() + u' ' + AppInfo::versionTight());
    // A start from the command line has no sign-in window: the window is ready
    // before it is first shown.
    if (!signInWindow())
        Activate();
    idle();
}

mdiMain::~mdiMain()
{
    SetMainWindowLink(nullptr);
    SetActiveChildProvider({});
}

QMenu* mdiMain::addMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    // Every menu keeps the separator that closes it.
    menu->setSeparatorsCollapsible(false);
    menu->menuAction()->setObjectName(name);
    items_.insert(name, menu->menuAction());
    return menu;
}

QAction* mdiMain::addItem(QWidget* parent, const QString& name, const QString& caption)
{
    QAction* item = parent->addAction(caption);
    item->setObjectName(name);
    items_.insert(name, item);
    return item;
}

QAction* mdiMain::addScreenItem(QMenu* parent, const QString& name, const QString& caption)
{
    QAction* item = addItem(parent, name, caption);
    item->setCheckable(true);
    item->setEnabled(bool(FindScreenFactory(name)));
    whenChosen(item, [this, name] { openScreen(name); });
    return item;
}

void mdiMain::whenChosen(QAction* item, std::function<void()> run)
{
    // Behind a box the item does nothing: it opens no screen, closes no session and ends
    // no program, and a screen's item keeps its tick.
    WhenChosen(item, this, std::move(run));
}

void mdiMain::createMenus()
{
    QHash<QString, QMenu*> submenus;
    for (const MenuEntry& e : NumberedMenu()) {
        const QString name = QString::fromUtf16(e.name);
        const QString caption = QString::fromUtf16(e.caption);
        QMenu* parent = e.parent ? submenus.value(QString::fromUtf16(e.parent)) : nullptr;
        if (e.submenu)
            submenus.insert(name, addMenu(parent, name, caption));
        else
            addScreenItem(parent, name, caption);
    }
    for (QMenu* m : std::as_const(submenus))
        m->addSeparator();

    whenChosen(addItem(menuBar(), QStringLiteral("mnuCalculadora"), QStringLiteral("C&alculadora")),
               [this] { startCalculator(); });

    QMenu* mail = addMenu(nullptr, QStringLiteral("mnuEml"), QStringLiteral("&EMail"));
    addScreenItem(mail, QStringLiteral("mnuMovEmlEn"), QStringLiteral("Novo"));
    addScreenItem(mail, QStringLiteral("mnuConEMLGer"), QStringLiteral("Consulta"));

    windowMenu_ = addMenu(nullptr, QStringLiteral("mnuJan"), QStringLiteral("&Janela"));
    whenChosen(addItem(windowMenu_, QStringLiteral("mnuJanCas"), QStringLiteral("&Cascata")), [this] { cascade(); });
    addScreenItem(windowMenu_, QStringLiteral("mnuTabAmb"), QStringLiteral("Parâmetros de Telas"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &mdiMain::listWindows);

    QMenu* help = addMenu(nullptr, QStringLiteral("mnuAjuda"), QStringLiteral("&?"));
    whenChosen(addItem(help, QStringLiteral("mnuAjudaAjuda"), QStringLiteral("Ajuda")),
               [] { OpenHelpFile(QStringLiteral("ErpQX")); });
    whenChosen(addItem(help, QStringLiteral("mnuAjudaSobre"), QStringLiteral("Sobre")), [this] { showAbout(); });
    addScreenItem(help, QStringLiteral("mnuGridConFun"), QStringLiteral("Consulta Funções"));
    addScreenItem(help, QStringLiteral("mnuGridCNoti"), QStringLiteral("Notificações"));
    help->addSeparator();

    whenChosen(addItem(menuBar(), QStringLiteral("mnuVolta"), QStringLiteral("&Volta")), [this] { volta(); });
    whenChosen(addItem(menuBar(), QStringLiteral("mnuSai"), QStringLiteral("&Sair")), [this] { close(); });
}

void mdiMain::listWindows()
{
    qDeleteAll(windowList_);
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = area_->subWindowList();
    if (windows.isEmpty())
        return;
    windowList_.append(windowMenu_->addSeparator());
    int n = 0;
    for (QMdiSubWindow* sub : windows) {
        // The first nine are chosen by their number; a tenth "&1…" would share the key of
        // the first, and the menu would choose between them by turns. A "&" of the
        // caption is shown, not taken for a key.
        ++n;
        QString title = sub->windowTitle();
        title.replace(u'&', QStringLiteral("&&"));
        QAction* a = windowMenu_->addAction((n <= 9 ? QStringLiteral("&%1 ") : QStringLiteral("%1 ")).arg(n) + title);
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        whenChosen(a, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                showActive(sub, false);
        });
        windowList_.append(a);
    }
}

bool mdiMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        activateAfterEvent();
    return QMainWindow::event(e);
}

void mdiMain::activateAfterEvent()
{
    // Qt delivers an activation holding the windows it activates and deactivates, and
    // each window hands it on to a list of its children. The activation steps show
    // boxes and let the message loop run, and a window closed there (the drill-down
    // menu, say, whose caller's close box was the very click that activated this
    // window) would be deleted under that delivery. So the steps run once the
    // activation has been delivered, from the message loop; activations that arrive
    // before they have run ask for them once.
    if (activationQueued_)
        return;
    activationQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            activationQueued_ = false;
            Activate();
        },
        Qt::QueuedConnection);
}

void mdiMain::Activate()
{
    // Boxes shown by the steps give the window back its activation; the steps run once.
    if (activating_ || isEnding() || handingOver_)
        return;
    activating_ = true;
    const std::function<void()> steps[] = {
        [] { RegisterConnection(GetStationIp()); },
        [] { Workstation::forceFormats(); },
        [this] {
            setWindowTitle(AppInfo::description() + QStringLiteral(" - Versão ") + AppInfo::versionTight() +
                           QStringLiteral(" - ") + CompanyName);
        },
        [] {
            TelaOptImp().flags = PrintDialog::NoSelection | PrintDialog::ReturnIc | PrintDialog::UseDevModeCopies |
                                 PrintDialog::HidePrintToFile;
        },
        [] { busy(); },
        [this] {
            for (const MenuEntry& e : NumberedMenu()) {
                QAction* item = items_.value(QString::fromUtf16(e.name));
                item->setVisible(false);
                item->setEnabled(false);
            }
            items_.value(QStringLiteral("mnuJan"))->setVisible(true);
            items_.value(QStringLiteral("mnuJan"))->setEnabled(true);
        },
        [this] {
            for (const MenuEntry& e : NumberedMenu()) {
                // Parents come first: the subtree of a hidden item is never asked for.
                if (e.parent && !items_.value(QString::fromUtf16(e.parent))->isVisible())
                    continue;
                if (!ApplyMenuPermission(QString::number(e.code), items_.value(QString::fromUtf16(e.name))))
                    return;
            }
        },
        [this] {
            items_.value(QStringLiteral("mnuEml"))->setVisible(true);
            items_.value(QStringLiteral("mnuEml"))->setEnabled(true);
        },
        [this] { items_.value(QStringLiteral("mnuVolta"))->setEnabled(!ModuleCall.trimmed().isEmpty()); },
        [this] {
            if (notificationsPending_) {
                ShowUserNotifications();
                notificationsPending_ = false;
            }
        },
    };
    for (const std::function<void()>& run : steps) {
        try {
            run();
        } catch (const AppError& e) {
            idle();
            ShowError(e, QStringLiteral("Parâmetros não cadastrados corretamente, verifique e corrija antes de prosseguir."));
            break;
        }
        // A step that closed the main window, or asked for its close, ends the activation.
        if (isEnding())
            break;
    }
    idle();
    activating_ = false;
}

bool mdiMain::ApplyMenuPermission(const QString& code, QAction* item)
{
    bool granted = true;
    if (UserHasFunctionList) {
        try {
            granted = FunctionGranted(SessionDatabase(), CompanyCode, UserId, code);
        } catch (const AppError& e) {
            ShowError(e, QStringLiteral("Erro verificando permissão de acesso a funções"));
            idle();
            QCoreApplication::processEvents();
            // The activation may run in a box's loop, under a screen's handler.
            closeOnceHandlerIsOver();
            return false;
        }
    }
    item->setVisible(granted);
    // An item whose screen is not in this program yet stays in the menu, disabled.
    const MenuEntry* entry = FindMenuEntry(item->objectName());
    item->setEnabled(granted && (!entry || entry->submenu || FindScreenFactory(item->objectName())) &&
                     !heldDisabled_.contains(item->objectName()));
    QCoreApplication::processEvents();
    return true;
}

QAction* mdiMain::findMenuItem(const QString& name) const
{
    const QString wanted = WithoutTrailingBlanks(name);
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (WithoutTrailingBlanks(it.key()).compare(wanted, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

QMdiSubWindow* mdiMain::subWindowOf(QWidget* screen)
{
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget() == screen)
            return sub;
    // A screen opens at the size it was designed with (the frame would otherwise take
    // the size its layout suggests), never smaller than its layout needs.
    const bool designed = screen->testAttribute(Qt::WA_Resized);
    const QSize size = screen->size();
    QMdiSubWindow* sub = area_->addSubWindow(screen);
    auto* asScreen = qobject_cast<Screen*>(screen);
    if (asScreen && !asScreen->hasControlBox()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setSystemMenu(nullptr);
    }
    if (designed) {
        QMargins m = sub->contentsMargins();
        if (sub->layout())
            m += sub->layout()->contentsMargins();
        sub->resize(size.expandedTo(screen->minimumSizeHint()) + QSize(m.left() + m.right(), m.top() + m.bottom()));
    }
    // Its caption shows whole in its title bar.
    const int missing = TitleBarTextWidth(sub) - TitleBarTextRoom(sub);
    if (missing > 0)
        sub->resize(std::min(sub->width() + missing, area_->viewport()->width()), sub->height());
    // A screen that closes itself ("&Fim", Esc) takes its frame with it.
    if (asScreen)
        connect(asScreen, &Screen::unloaded, sub, &QWidget::close);
    return sub;
}

void mdiMain::openScreen(const QString& item)
{
    const ScreenFactory factory = FindScreenFactory(item);
    if (!factory)
        return;
    setMenuItemChecked(item, true);
    QMdiSubWindow* sub = openScreens_.value(item);
    const bool opening = !sub;
    if (!sub) {
        Screen* screen = factory();
        if (isEnding()) {
            delete screen;
            return;
        }
        connect(screen, &Screen::unloaded, this, [this, item] {
            openScreens_.remove(item);
            setMenuItemChecked(item, false);
        });
        sub = subWindowOf(screen);
        openScreens_.insert(item, sub);
    }
    showActive(sub, false);
    if (AutoArrangeWindows == u"S")
        cascade();
    else
        sub->move(0, 0);
    // The focus once the screen stands where it opens: a check its first control runs
    // on getting the focus (the buyer's, which may refuse with a box) shows over the
    // screen in its place.
    if (opening)
        GiveOpeningFocus(sub->widget());
}

void mdiMain::cascade()
{
    // Each window keeps its size: the area's own cascade would shrink every window to
    // the size its layout suggests and cut the screens designed larger. Each stands a
    // title bar lower and further right than the one behind it, even when that takes
    // its far edges past the area's (its title bar can move it back in): two screens
    // as large as the area never stand one exactly over the other. Only a title bar
    // that would leave the area starts the stairs again at the top, half a step
    // further right each time.
    const QSize room = area_->viewport()->size();
    int n = 0;
    int round = 0;
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isHidden() || sub->isMinimized())
            continue;
        const int step = sub->widget() ? sub->widget()->mapTo(sub, QPoint(0, 0)).y() : 24;
        QPoint at(round * step / 2 + n * step, n * step);
        if (n > 0 && (at.y() + step > room.height() || at.x() + 4 * step > room.width())) {
            n = 0;
            ++round;
            at = QPoint(round * step / 2, 0);
        }
        if (sub->isMaximized())
            sub->showNormal();
        sub->move(at);
        ++n;
    }
}

void mdiMain::showChildWindow(QWidget* screen)
{
    const QList<QMdiSubWindow*> shown = area_->subWindowList();
    const bool opening =
        std::none_of(shown.cbegin(), shown.cend(), [screen](const QMdiSubWindow* s) { return s->widget() == screen; });
    showActive(subWindowOf(screen), opening);
}

void mdiMain::showActive(QMdiSubWindow* sub, bool opening)
{
    // A minimised window brought forward is an icon whose screen takes no key: it is
    // restored, and its screen gets the focus back where it was (or its first control).
    const bool minimised = sub->isMinimized();
    if (minimised)
        sub->showNormal();
    sub->show();
    area_->setActiveSubWindow(sub);
    // The restore moves the windows that stay minimised along the area's bottom (the
    // area lines its icons up again), after the restored one has been drawn: the area
    // is drawn once more when all of that is over, so that no icon is left drawn where
    // it stood or half drawn where it went.
    if (minimised)
        QTimer::singleShot(0, area_, [area = area_] { area->viewport()->update(); });
    if (minimised && sub->widget()) {
        if (QWidget* last = sub->widget()->focusWidget(); last && last->isVisible() && last->isEnabled())
            last->setFocus(Qt::ActiveWindowFocusReason);
        GiveOpeningFocus(sub->widget());
    }
    // The frame's own first activation gives the focus to the first control of Qt's chain
    // that has a focus policy, even one hidden or disabled (the result grid, made first and
    // hidden until a query): a screen whose steps placed no focus would take no key.
    if (opening)
        GiveOpeningFocus(sub->widget());
}

void mdiMain::setMenuItemEnabled(const QString& item, bool enabled)
{
    if (enabled)
        heldDisabled_.remove(item);
    else
        heldDisabled_.insert(item);
    if (QAction* a = items_.value(item))
        a->setEnabled(enabled);
}

void mdiMain::setMenuItemChecked(const QString& item, bool checked)
{
    if (QAction* a = items_.value(item))
        a->setChecked(checked);
}

bool mdiMain::isMenuItemChecked(const QString& item) const
{
    const QAction* a = items_.value(item);
    return a && a->isChecked();
}

bool mdiMain::isMenuItemEnabled(const QString& item) const
{
    const QAction* a = items_.value(item);
    return a && a->isEnabled();
}

void mdiMain::startCalculator()
{
    if (!Shell::start(Settings::value(QStringLiteral("Programs/Calculator"), QStringLiteral("gnome-calculator")), {}))
        ShowError(fileNotFound(), QStringLiteral("Erro na Instalação do Aplicativo"));
}

void mdiMain::showAbout()
{
    frmSobre about(this);
    about.exec();
}

void mdiMain::volta()
{
    notificationsPending_ = true;
    if (ModuleCall == kInteractiveSignIn) {
        if (MDIMainLog* signIn = signInWindow()) {
            signIn->show();
            signIn->raise();
            signIn->activateWindow();
        }
        return;
    }
    // From here the program ends whatever fails; a failing step must not close the
    // window before the companion program has been started.
    handingOver_ = true;
    // The row goes while the session is still open: the hand-over closes it.
    UnregisterConnection();
    const QString line = SetParam();
    if (!Shell::start(companionProgram(), {line}))
        ShowError(fileNotFound(), QStringLiteral("Função não está instalada corretamente, verifique e corrija antes de tentar novamente"));
    handingOver_ = false;
    close();
}

void mdiMain::closeMainWindow()
{
    if (closing_ || handingOver_)
        return;
    // An error met while the close waits marks the end as failed all the same.
    endingAfterError_ = true;
    closeOnceHandlerIsOver();
}

void mdiMain::closeOnceHandlerIsOver()
{
    if (closing_ || handingOver_ || endWaiting_)
        return;
    // The close destroys every screen, the one whose handler asked for it among them, and
    // that handler goes on after its box (a field cleared, a grid read again, the focus
    // given): the window closes once the handler is over. Asked inside a dialog's loop (a
    // lookup's handler), the screen's handler that opened the dialog is still in its
    // exec(): the dialogs standing then are refused first, each once its loop is at rest,
    // and the window closes once the program is back in the main loop. Meanwhile the
    // screens stay as they are and take no input, so nothing the user does starts new
    // work before the end.
    endWaiting_ = true;
    HoldInputOfStandingWindows();
    AfterStandingDialogsAreAnswered(this, [this] {
        endWaiting_ = false;
        close();
    });
}

void mdiMain::closeEvent(QCloseEvent* e)
{
    if (closing_) {
        e->accept();
        return;
    }
    closing_ = true;
    // The child windows unload first, while the session is open: some release their
    // lock rows when they unload.
    area_->closeAllSubWindows();
    // Unregistering may fail and ask for this close again: the flag above makes that
    // a no-op, so the box shows once and the program still ends. After an error box
    // that ends the program the row goes without a box of its own: what refused the
    // last write (a database that takes none) would refuse this one too, and the user
    // would read the same box again.
    if (SessionDatabase().isOpen()) {
        if (endingAfterError_)
            DeleteConnectionRow(SessionDatabase(), UserId);
        else
            UnregisterConnection();
    }
    busy();
    QCoreApplication::processEvents();
    idle();
    e->accept();
    if (endingAfterError_)
        EndProgramAfterFailure();
    else
        EndProgram();
}

mdiMain* MainWindow() { return instance(); }

void ShowMainWindow()
{
    if (!instance())
        instance() = new mdiMain;
    // A window whose first activation ended the program is never shown.
    if (ProgramEnded())
        return;
    instance()->showMaximized();
    instance()->raise();
    instance()->activateWindow();
}
