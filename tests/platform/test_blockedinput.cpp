// What a screen reader reaches of the widgets that take input, with a modal window in
// front of them and without. Behind it nothing acts, and what would act is not offered,
// so the bridge to the screen reader answers the call as failed rather than done: no
// action (a button's press, a list cell's toggle, the focus), no value to set, no row to
// choose, no text to edit, and no interface of a type the wrapper does not know (as a
// later Qt adds one). With nothing in front every one of them acts. The start finds the
// wrapper in place on the Qt it was tried on; where it is not, the interfaces only read.
#include "platform/ui/BlockedInput.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/QtPrint.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An interface type this Qt does not have, as a later Qt's list selection would be.
constexpr auto kLaterType = QAccessible::InterfaceType(40);

// A widget whose own interface offers that type.
class LaterWidget : public QWidget {
public:
    using QWidget::QWidget;
};

class LaterAccessible : public QAccessibleWidget {
public:
    explicit LaterAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::List) {}
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == kLaterType ? static_cast<void*>(this) : QAccessibleWidget::interface_cast(t);
    }
};

QAccessibleInterface* laterFactory(const QString&, QObject* object)
{
    auto* w = dynamic_cast<LaterWidget*>(object);
    return w ? new LaterAccessible(w) : nullptr;
}

QAccessibleInterface* FaceOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

QStringList ActionsOf(QAccessibleInterface* face)
{
    return face && face->actionInterface() ? face->actionInterface()->actionNames() : QStringList();
}

TEST(BlockedInputStart, TheWrappingIsTriedOnlyOnTheQtVersionsItWasTriedOn)
{
    const struct {
        const char* version;
        bool debug;
        bool tried;
    } cases[] = {
        {"6.4.2", false, true},
        {"6.4.3", false, true},  // a patch release of a minor version tried
        {"6.5.0", false, false},
        {"6.10.1", false, false},
        {"5.15.2", false, false},
        {"7.4.2", false, false},
        {"6.4.2", true, false},  // a debug Qt stops the program at a widget's second interface
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.debug ? " debug" : ""));
        EXPECT_EQ(WrappingTriedOn(QString::fromLatin1(c.version), c.debug), c.tried);
    }
}

// On the Qt the program was built and tried on, the start puts the wrapper in place: a
// disabled box, which Qt's own interface writes into, takes nothing.
TEST(BlockedInputStart, TheStartFindsTheWrapperInPlace)
{
    EXPECT_EQ(InstallBlockedInputAccessibility(), AccessibleGuard::Wrapping);
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("ABC"), &window);
    box->setEnabled(false);
    window.show();
    QAccessibleInterface* face = FaceOf(box);
    ASSERT_TRUE(face);
    face->setText(QAccessible::Value, QStringLiteral("XYZ"));
    ASSERT_TRUE(face->editableTextInterface());
    face->editableTextInterface()->insertText(0, QStringLiteral("XYZ"));
    EXPECT_EQ(box->text(), QStringLiteral("ABC"));
    EXPECT_EQ(ActionsOf(face), QStringList());
}

class BlockedInputBehindModal : public ::testing::Test {
protected:
    void SetUp() override
    {
        QAccessible::installFactory(laterFactory);
        // The wrapper asked first again, ahead of the factory just installed.
        InstallBlockedInputAccessibility();
        auto* layout = new QVBoxLayout(&window);
        box = new QLineEdit(QStringLiteral("ABC"), &window);
        spin = new QSpinBox(&window);
        spin->setRange(0, 99);
        spin->setValue(5);
        button = new QPushButton(QStringLiteral("&Gravar"), &window);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        list = new QListWidget(&window);
        list->addItems({QStringLiteral("QXTESTE.INI"), QStringLiteral("ERRADA.INI"), QStringLiteral("OUTRA.INI")});
        combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("01"), QStringLiteral("02")});
        later = new LaterWidget(&window);
        later->setFocusPolicy(Qt::StrongFocus);
        grid = new FlexGrid(&window);
        grid->setRows(1);
        grid->setFormatString(QStringLiteral("<Código|<Descrição"));
        grid->addRow({QStringLiteral("A-1"), QStringLiteral("Tubo")});
        grid->addRow({QStringLiteral("B-2"), QStringLiteral("Chapa")});
        for (QWidget* w : std::initializer_list<QWidget*>{box, spin, button, list, combo, later, grid})
            layout->addWidget(w);
        menuBar = new QMenuBar(&window);
        menu = menuBar->addMenu(QStringLiteral("&Janela"));
        QObject::connect(menu->addAction(QStringLiteral("&Cascata")), &QAction::triggered, [this] { ++chosen; });
        layout->setMenuBar(menuBar);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { QAccessible::removeFactory(laterFactory); }

    QList<QWidget*> controls() const { return {box, spin, button, list, combo, later, grid}; }

    QWidget window;
    QLineEdit* box = nullptr;
    QSpinBox* spin = nullptr;
    QPushButton* button = nullptr;
    QListWidget* list = nullptr;
    QComboBox* combo = nullptr;
    LaterWidget* later = nullptr;
    FlexGrid* grid = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menu = nullptr;
    int clicks = 0;
    int chosen = 0;
};

TEST_F(BlockedInputBehindModal, NothingActsAndWhatWouldActIsNotOffered)
{
    // The cell a screen reader met before the box came.
    QAccessibleInterface* cell = FaceOf(list)->child(1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->actionInterface());
    ASSERT_FALSE(ActionsOf(cell).isEmpty());
    ASSERT_TRUE(FaceOf(later)->interface_cast(kLaterType));

    QDialog dialog(&window);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    for (QWidget* control : controls()) {
        SCOPED_TRACE(control->metaObject()->className());
        QAccessibleInterface* face = FaceOf(control);
        ASSERT_TRUE(face);
        EXPECT_EQ(ActionsOf(face), QStringList());
        EXPECT_EQ(face->editableTextInterface(), nullptr);
        EXPECT_EQ(face->valueInterface(), nullptr);
        EXPECT_EQ(face->interface_cast(kLaterType), nullptr);
        if (QAccessibleTableInterface* table = face->tableInterface()) {
            EXPECT_FALSE(table->selectRow(1));
        }
        // What a caller that kept the interfaces from before would do: nothing happens.
        face->setText(QAccessible::Value, QStringLiteral("02"));
        if (face->actionInterface())
            for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                          QAccessibleActionInterface::setFocusAction(),
                                          QAccessibleActionInterface::showMenuAction()})
                face->actionInterface()->doAction(action);
    }
    // The list's cells: the same cell as before, which has no action now.
    EXPECT_EQ(FaceOf(list)->child(1), cell);
    EXPECT_EQ(ActionsOf(cell), QStringList());
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    for (int i = 0; i < FaceOf(list)->childCount(); ++i)
        EXPECT_EQ(ActionsOf(FaceOf(list)->child(i)), QStringList()) << i;
    // The menu bar's title and the menu's item, pressed and shown.
    QAccessibleInterface* title = FaceOf(menuBar)->child(0);
    QAccessibleInterface* item = FaceOf(menu)->child(0);
    ASSERT_TRUE(title && title->actionInterface() && item && item->actionInterface());
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Cascata"));
    EXPECT_EQ(ActionsOf(title), QStringList());
    EXPECT_EQ(ActionsOf(item), QStringList());
    title->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, 0);

    QTest::qWait(300);  // a press's animation would end in the loop
    EXPECT_EQ(box->text(), QStringLiteral("ABC"));
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    for (QWidget* control : controls())
        EXPECT_FALSE(control->hasFocus()) << control->metaObject()->className();

    // The box gone, every one of them acts again.
    dialog.hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(FaceOf(box)->editableTextInterface());
    FaceOf(box)->editableTextInterface()->insertText(3, QStringLiteral("D"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCD"));
    ASSERT_TRUE(FaceOf(spin)->valueInterface());
    FaceOf(spin)->valueInterface()->setCurrentValue(7);
    EXPECT_EQ(spin->value(), 7);
    EXPECT_TRUE(ActionsOf(FaceOf(button)).contains(QAccessibleActionInterface::pressAction()));
    FaceOf(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 5000));
    EXPECT_TRUE(ActionsOf(cell).contains(QAccessibleActionInterface::toggleAction()));
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(), QStringLiteral("ERRADA.INI"));
    EXPECT_NE(FaceOf(later)->interface_cast(kLaterType), nullptr);
    EXPECT_TRUE(FaceOf(grid)->tableInterface()->selectRow(1));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_TRUE(ActionsOf(item).contains(QAccessibleActionInterface::pressAction()));
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, 1);
}

// The cells a list hands out through its wrapper are the list's own to a screen reader:
// one interface for a cell however often it is asked for, its parent the list, its place
// among the list's children where the list says, its name the item's.
TEST_F(BlockedInputBehindModal, AListsCellsAreTheSameWhereverTheyAreAskedFor)
{
    QAccessibleInterface* face = FaceOf(list);
    ASSERT_EQ(face->childCount(), 3);
    for (int i = 0; i < face->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* cell = face->child(i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(face->child(i), cell);
        EXPECT_EQ(QAccessible::accessibleInterface(QAccessible::uniqueId(cell)), cell);
        EXPECT_EQ(cell->parent(), face);
        EXPECT_EQ(face->indexOfChild(cell), i);
        EXPECT_EQ(cell->text(QAccessible::Name), list->item(i)->text());
        EXPECT_EQ(face->tableInterface()->cellAt(i, 0), cell);
    }
    list->setCurrentRow(2);
    EXPECT_EQ(face->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{face->child(2)});
}

// A menu whose items are made again each time it opens (the window list, say): the items
// made behind the box are refused as the first ones were, and every wrapper stands for
// the item Qt has now, never for one Qt deleted.
TEST_F(BlockedInputBehindModal, AMenuMadeAgainHasItsNewItemsGuarded)
{
    QDialog dialog(&window);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    QAccessibleInterface* item = nullptr;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        menu->clear();
        const QString caption = QStringLiteral("Janela %1").arg(round);
        QObject::connect(menu->addAction(caption), &QAction::triggered, [this] { ++chosen; });
        item = FaceOf(menu)->child(0);
        ASSERT_TRUE(item && item->actionInterface());
        ASSERT_TRUE(item->isValid());
        EXPECT_EQ(item->text(QAccessible::Name), caption);
        EXPECT_EQ(ActionsOf(item), QStringList());
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(chosen, 0);

    dialog.hide();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, 1);
}

TEST_F(BlockedInputBehindModal, ADisabledWidgetOffersNoActionNorALaterQtsType)
{
    for (QWidget* control : controls())
        control->setEnabled(false);
    for (QWidget* control : controls()) {
        SCOPED_TRACE(control->metaObject()->className());
        QAccessibleInterface* face = FaceOf(control);
        EXPECT_EQ(ActionsOf(face), QStringList());
        EXPECT_EQ(face->interface_cast(kLaterType), nullptr);
    }
    EXPECT_EQ(ActionsOf(FaceOf(list)->child(0)), QStringList());
}

// A completion list has no parent (Qt takes it from its completer's box and makes the box
// its focus proxy): it belongs to the window of the box it completes. Open over a dialog
// that stands in front, a screen reader reads its entries and picks one; the list of a
// box behind the dialog offers nothing to act with. A popup nothing is known to have
// opened is left as Qt leaves it, never behind a box: it has every key while it is open.
TEST_F(BlockedInputBehindModal, ACompletionListBelongsToTheWindowOfItsBox)
{
    const QStringList folders{QStringLiteral("recebimentos"), QStringLiteral("relatorios")};
    auto* behindCompleter = new QCompleter(folders, box);
    box->setCompleter(behindCompleter);

    QDialog dialog(&window);
    auto* path = new QLineEdit(&dialog);
    auto* completer = new QCompleter(folders, path);
    path->setCompleter(completer);
    (new QVBoxLayout(&dialog))->addWidget(path);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    path->setFocus();
    completer->setCompletionPrefix(QStringLiteral("re"));
    completer->complete();
    QAbstractItemView* list = completer->popup();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->parentWidget(), nullptr);
    EXPECT_EQ(OpenerOf(list), path);
    EXPECT_EQ(InputWindow(list), &dialog);
    EXPECT_FALSE(BlockedByModalWindow(list));
    EXPECT_FALSE(TakesNoInput(list));
    QAccessibleInterface* face = FaceOf(list);
    ASSERT_TRUE(face && face->tableInterface());
    EXPECT_EQ(face->tableInterface()->rowCount(), 2);
    QAccessibleInterface* second = face->tableInterface()->cellAt(1, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("relatorios"));
    EXPECT_TRUE(face->tableInterface()->selectRow(1));
    EXPECT_TRUE(list->selectionModel()->isRowSelected(1, list->rootIndex()));

    // The list of the box behind the dialog, and the box itself.
    QAbstractItemView* behindList = behindCompleter->popup();
    EXPECT_EQ(OpenerOf(behindList), box);
    EXPECT_EQ(InputWindow(behindList), &window);
    EXPECT_TRUE(BlockedByModalWindow(behindList));
    EXPECT_TRUE(TakesNoInput(behindList));
    EXPECT_FALSE(FaceOf(behindList)->tableInterface()->selectRow(0));
    EXPECT_TRUE(BlockedByModalWindow(box));

    // A popup with neither a parent, nor a box it completes, nor a window it was made
    // for; and a tooltip.
    QMenu stray;
    stray.addAction(QStringLiteral("Abrir"));
    EXPECT_EQ(OpenerOf(&stray), nullptr);
    EXPECT_EQ(InputWindow(&stray), &stray);
    EXPECT_FALSE(BlockedByModalWindow(&stray));
    QLabel tip(QStringLiteral("Informe a pasta"), nullptr, Qt::ToolTip);
    EXPECT_FALSE(BlockedByModalWindow(&tip));
    // A window of its own is behind the box.
    QWidget other;
    EXPECT_TRUE(BlockedByModalWindow(&other));
    list->hide();
}

// Where the wrapper is not in place, the widgets that take input get interfaces that
// read them and act on nothing, in front of a box or not.
TEST(BlockedInputReadOnly, TheInterfacesReadTheWidgetsAndActOnNothing)
{
    struct Restore {
        ~Restore() { BlockedInputSeam::useGuard(AccessibleGuard::Wrapping); }
    } restore;
    BlockedInputSeam::useGuard(AccessibleGuard::ReadOnly);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(QStringLiteral("ABC"), &window);
    auto* secret = new QLineEdit(QStringLiteral("SENHA"), &window);
    secret->setEchoMode(QLineEdit::Password);
    auto* button = new QPushButton(QStringLiteral("&Gravar"), &window);
    auto* tick = new QCheckBox(QStringLiteral("&Ativo"), &window);
    for (QWidget* w : std::initializer_list<QWidget*>{box, secret, button, tick})
        layout->addWidget(w);
    window.show();

    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        QString value;
    } cases[] = {
        {box, QAccessible::EditableText, QString(), QStringLiteral("ABC")},
        {secret, QAccessible::EditableText, QString(), QString()},
        {button, QAccessible::Button, QStringLiteral("Gravar"), QString()},
        {tick, QAccessible::CheckBox, QStringLiteral("Ativo"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget->metaObject()->className());
        QAccessibleInterface* face = FaceOf(c.widget);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->role(), c.role);
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        EXPECT_EQ(face->text(QAccessible::Value), c.value);
        for (auto t : {QAccessible::TextInterface, QAccessible::EditableTextInterface, QAccessible::ValueInterface,
                       QAccessible::ActionInterface, QAccessible::TableInterface})
            EXPECT_EQ(face->interface_cast(t), nullptr) << t;
        // Asked for apart: a list of this Qt's types cannot hold a later one (the
        // sanitizer's enum check refuses it read back from the list).
        EXPECT_EQ(face->interface_cast(kLaterType), nullptr);
        face->setText(QAccessible::Value, QStringLiteral("XYZ"));
    }
    EXPECT_EQ(box->text(), QStringLiteral("ABC"));
    EXPECT_EQ(secret->text(), QStringLiteral("SENHA"));
}

}  // namespace
