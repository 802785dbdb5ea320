/*
 * Opens a menu of buttons for a selected row and passes the row's keys to the child screen the
 * user picks. Child screens come from a registry of factories keyed by screen name, which must be
 * filled before a menu is built, because the constructor decides there which buttons are enabled.
 * A click builds the hand-off, calls the factory, shows the child with the caller held for it, and
 * closes the menu last. The same hold serves screens that show a child without a menu.
 */
#include "dialogs/ui/DrillDown.h"

#include "common/ui/CallerHold.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "dialogs/ui/DialogFrame.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

namespace {

// One entry of a menu table. `child` is the key looked up in the registry, and `passesThirdKey`
// decides whether the child receives TChaveRel or an empty text. The pointers refer to string
// literals, so a copy of an entry stays valid after the menu's constructor has ended.
struct MenuButton {
    const char16_t* name;
    const char16_t* caption;
    const char16_t* child;
    bool passesThirdKey;
};

const MenuButton kGridSel3[] = {
    {u"cmdAlteraRC", u"&Requisição de Compra", u"frmGemQXRC", false},
    {u"cmdAlteraOP", u"&Ordem de Produção", u"frmGemQXOpsf", false},
    {u"cmdConsultaAlo", u"&Alocações do Item", u"frmGemQXAlo", false},
    {u"cmdConsultaOC", u"Entregas em Ordens de &Compra", u"frmGemQXOC", false},
    {u"cmdConsultaPV", u"Entregas em &Pedidos de Venda", u"frmGemQXPV", false},
    {u"cmdParamEstq", u"Parâmetros de &Estoque", u"frmTabConPi", false},
    {u"cmdEstqLoc", u"Estoque por &Localização", u"frmGemQXEst", false},
};

const MenuButton kGridSel[] = {
    {u"cmdConsultaRC", u"&Requisição de Compra", u"frmCeiQXCRc", false},
    {u"cmdCotacao", u"&Cotações", u"frmCeiQXCCt", true},
    {u"cmdConsultaOC", u"&Entregas em Ordens de Compra", u"frmGemQXOC", false},
    {u"cmdParamEstq", u"&Parâmetros de Estoque", u"frmTabConPi", false},
};

QHash<QString, DrillDownChildFactory>& registry()
{
    // Built at the first call, so a registration made during the static initialisation of another
    // source file still finds the table ready.
    static QHash<QString, DrillDownChildFactory> children;
    return children;
}

class DrillDownMenu : public QDialog {
public:
    DrillDownMenu(const QString& name, Screen* caller, const DrillDownKeys& keys, std::span<const MenuButton> buttons)
        // Owned by the main window so that it stays above it; the caller itself is
        // disabled and would disable the menu with it.
        : QDialog(caller->isWindow() ? caller->parentWidget() : caller->window()), caller_(caller), keys_(keys)
    {
        setObjectName(name);
        // A window of its own with a fixed single border and no control box: no title
        // bar, so no close, minimise or maximise box of the window manager's. "&Voltar"
        // and Esc close it. The caption still names it for a screen reader.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        setWindowTitle(caller->windowTitle());
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        for (const MenuButton& b : buttons) {
            QPushButton* button = addButton(b.name, b.caption, [this, b] { openChild(b); });
            // openChild() calls the factory it looks up without testing it, and an empty
            // std::function throws when called; disabling the button keeps such a call from
            // happening.
            button->setEnabled(IsDrillDownChildRegistered(QString::fromUtf16(b.child)));
            layout->addWidget(button);
        }
        layout->addWidget(addButton(u"cmdFim", u"&Voltar", [this] { reject(); }));
        // The first button made is the first of the table, so that one becomes the default.
        findChild<QPushButton*>()->setDefault(true);
        // 36 pixels for each button and for "&Voltar": seven entries give 36 * 8 = 288, four give
        // 180.
        resize(320, 36 * (int(buttons.size()) + 1));
        PlaceOnScreen(this, 2, 2);
        // However the menu closes without a child, the caller is given back; a child
        // chosen holds it from then on.
        HoldCallerFor(caller, this, MenuItemOfScreen(caller->objectName()));
        // The menu of a row whose screen has closed has nothing left to open.
        connect(caller, &Screen::unloaded, this, &QWidget::close);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // A show event can come more than once; the flag keeps the window from being rescaled
        // again.
        if (!rescaled_)
            RescaleAndFix(this);
        rescaled_ = true;
    }
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        QPainter border(this);
        border.setPen(palette().color(QPalette::Shadow));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // shrunk by one pixel to keep them visible.
        border.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QPushButton* addButton(const char16_t* name, const char16_t* caption, std::function<void()> onClick)
    {
        auto* button = new QPushButton(QString::fromUtf16(caption), this);
        button->setObjectName(QString::fromUtf16(name));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, std::move(onClick));
        return button;
    }

    void openChild(const MenuButton& b)
    {
        // The pointer is guarded and turns null when the caller is destroyed; without a caller
        // there is no screen to return to.
        if (!caller_)
            return;
        const DrillDownHandOff handOff{caller_, caller_->objectName(), keys_.PChaveRel, keys_.SChaveRel,
                                       b.passesThirdKey ? keys_.TChaveRel : QString()};
        Screen* child = registry().value(QString::fromUtf16(b.child))(handOff);
        // The child takes its hold on the caller before accept() ends the menu's, so the caller is
        // not given back between the two.
        ShowChildForCaller(caller_, child);
        accept();
    }

    QPointer<Screen> caller_;
    DrillDownKeys keys_;
    bool rescaled_ = false;
};

QWidget* showMenu(DrillDownMenu* menu)
{
    menu->show();
    return menu;
}

}  // namespace

// The first three characters are dropped unchecked: "frmGridSel" gives "mnuGridSel".
QString MenuItemOfScreen(const QString& screenName) { return QStringLiteral("mnu") + screenName.mid(3); }

void RegisterDrillDownChild(const QString& screenName, DrillDownChildFactory make)
{
    // A second registration under the same name replaces the first.
    registry().insert(screenName, std::move(make));
}

bool IsDrillDownChildRegistered(const QString& screenName) { return registry().contains(screenName); }

void ShowChildForCaller(Screen* caller, Screen* child)
{
    if (caller) {
        // The write runs when the child closes, long after this function has returned, so the box
        // is kept in a guarded pointer and tested again then.
        const QPointer<QLineEdit> back = caller->findChild<QLineEdit*>(QStringLiteral("QChaveRel"));
        HoldCallerFor(caller, child, MenuItemOfScreen(caller->objectName()),
                      {.write =
                           [back] {
                               if (back)
                                   back->setText(QStringLiteral("Voltar"));
                           },
                       .focus = FocusOn(caller->findChild<QWidget*>(QStringLiteral("cmdConsultar")))});
    }
    ShowChildWindow(child);
}

QWidget* OpenGridSel3(Screen* caller, const DrillDownKeys& keys)
{
    return showMenu(new DrillDownMenu(QStringLiteral("frmGridSel3"), caller, keys, kGridSel3));
}

QWidget* OpenGridSel(Screen* caller, const DrillDownKeys& keys)
{
    return showMenu(new DrillDownMenu(QStringLiteral("frmGridSel"), caller, keys, kGridSel));
}
