// Every screen reads whole at the size it opens in: each caption, value and button of
// every screen the main window's menu opens (through the screen catalogue, so screens
// added later are covered) and of the dialogs and child screens those reach, at a
// 1280 x 1024 screen and at the scaling RescaleForm applies on a 1920 x 1080 one.
#include "app/ActiveConnections.h"
#include "app/ConnectionFile.h"
#include "app/Passwords.h"
#include "app/ui/MDIMainLog.h"
#include "app/ui/ScreenCatalog.h"
#include "mail/ui/AddressBook.h"
#include "mail/ui/frmMovEMLEn.h"
#include "app/ui/Startup.h"
#include "app/ui/frmAltSen.h"
#include "app/ui/frmConfiguracao.h"
#include "app/ui/frmSobre.h"
#include "app/ui/mdiMain.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DrillDown.h"
#include "virtualstock/ui/frmGemQXAlo.h"
#include "virtualstock/ui/frmGemQXEst.h"
#include "virtualstock/ui/frmGemQXPV.h"
#include "virtualstock/ui/frmGemQXOC.h"
#include "dialogs/ui/frmBuscaCFT.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "planning/ui/frmGemQXRC.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasing/ui/frmCeiQXCCt.h"
#include "purchasing/ui/frmCeiQXCRc.h"
#include "stockparams/ui/frmGemQXItemCop.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "planning/ui/frmGemQXOpExp.h"
#include "planning/ui/frmGemQXOpsf.h"
#include "planning/ui/frmGemQXPvFx.h"
#include "planning/ui/frmGemQXPva.h"
#include "stockparams/ui/frmTabConPi.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"
#include "tests/support/TextFit.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct ScreenSize {
    const char* name;
    QSize size;
};
const ScreenSize kScreenSizes[] = {{"At1280x1024", {1280, 1024}}, {"At1920x1080", {1920, 1080}}};

// The main window is maximised; the desktop keeps this much of the screen's height
// for the window's title bar and a panel.
constexpr int kDesktopHeight = 60;

// Values at their longest: the company name (60), an item description (80).
const QString kLongCompany = QStringLiteral("Metalúrgica Horizonte Indústria e Comércio de Peças Automoti");
const QString kLongItemDescription =
    QStringLiteral("ROLAMENTO DE ESFERAS BLINDADO 6204-2Z 20X47X14MM AÇO CROMO C/ GRAXA ALTA TEMPERA");

// A signed-in user who may open every screen and has the windows cascaded, on a
// fixture database with values at their longest, the main window at the size of the
// screen under test.
class ScreenFitTest : public ::testing::Test {
protected:
    void startMainWindow(const QSize& screen)
    {
        screen_ = screen;
        ProgramFolder::override(folder.path());
        ProgramEndSeam::reset();
        ProgramEndSeam::install([] {});
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
        const QString today = Clock::now().toString(QStringLiteral("yyyyMMdd"));
        db.setDefaultUnit(QStringLiteral("MATRIZ"));
        db.exec(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) VALUES "
                               " ('01', '%1', 'HORIZONTE PECAS AUTO', 'R$');"
                               "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA) VALUES "
                               " ('ANA            ', 'Ana', '%2', '%3');"
                               "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA');"
                               "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'S');")
                    .arg(kLongCompany, ScramblePassword(QStringLiteral("SENHA"), QStringLiteral("1")), today));
        QFile ini(folder.filePath(QStringLiteral("QXTESTE.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(ConnectionFileBytes(QStringLiteral("ORACLE"), db.connectString(), QStringLiteral("."), QString()));
        ini.close();

        OverrideScreenSize(screen);
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("01");
        ModuleCall = QStringLiteral("ChamMod ");
        ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
        ASSERT_TRUE(LoadSessionParameters()) << boxes.texts().join(u'|').toStdString();
        ASSERT_FALSE(UserHasFunctionList);
        ShowMainWindow();
        mdiMain* main = MainWindow();
        main->showNormal();
        const QMargins frame = main->windowHandle()->frameMargins();
        main->setGeometry(QRect(QPoint(frame.left(), frame.top()),
                                screen - QSize(frame.left() + frame.right(), frame.top() + frame.bottom() + kDesktopHeight)));
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& w : owned_)
            delete w.data();
        delete MainWindow();
        OverrideScreenSize(QSize());
        StationAddressSeam::install({});
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
        ProgramFolder::override(QString());
        Clock::fix(QDateTime());
    }

    // The frame a window shows in: its window in the main window's area, or itself.
    static QWidget* frameOf(QWidget* w) { return ScreenFrame(w); }

    // Checks a window as it stands and reports every cut control under its name.
    void expectReadable(const QString& name, QWidget* window)
    {
        ASSERT_NE(window, nullptr) << name.toStdString() << " did not open";
        QCoreApplication::processEvents();
        const QList<CutText> cut = FindCutTexts(frameOf(window), screen_);
        const QString report = DescribeCutTexts(name, cut);
        EXPECT_TRUE(cut.isEmpty()) << report.toStdString();
    }

    // The hint of each control that takes the focus, in the window's hint line.
    void expectHintsReadable(const QString& name, QWidget* window)
    {
        QPointer<QWidget> frame = frameOf(window);
        QLabel* hintLine = frame->findChild<QLabel*>(QStringLiteral("lblComentário"));
        if (!hintLine)
            return;
        QList<QPointer<QWidget>> controls;
        for (QWidget* w : frame->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
                controls << w;
        QList<CutText> cut;
        for (const QPointer<QWidget>& w : controls) {
            if (!w || !frame || !w->isVisible() || !w->isEnabled())
                continue;
            w->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (!frame)
                break;
            for (CutText c : FindCutTexts(hintLine))
                cut << CutText{QStringLiteral("hint of ") + w->objectName(), c.text, c.why};
        }
        EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(name, cut).toStdString();
    }

    // A window the test shows on its own, active.
    QWidget* showOwned(QWidget* w)
    {
        owned_ << w;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
        return w;
    }

    QTemporaryDir folder;
    TestDb db;
    ScriptedBoxes boxes;
    QSize screen_;
    QList<QPointer<QWidget>> owned_;
};

// ---------------------------------------------------------------------------------
// Every screen of the catalogue, opened from its menu item as the user opens it.

struct CatalogCase {
    QString item;
    ScreenSize screen;
};

void PrintTo(const CatalogCase& c, std::ostream* os) { *os << c.item.toStdString() << ' ' << c.screen.name; }

class CatalogScreenFit : public ScreenFitTest, public ::testing::WithParamInterface<CatalogCase> {};

TEST_P(CatalogScreenFit, OpensReadable)
{
    const CatalogCase& c = GetParam();
    startMainWindow(c.screen.size);
    QAction* item = MainWindow()->menuItem(c.item);
    ASSERT_NE(item, nullptr) << c.item.toStdString();
    ASSERT_TRUE(item->isVisible() && item->isEnabled()) << c.item.toStdString();
    const int before = int(MainWindow()->area()->subWindowList().size());
    item->trigger();
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> windows = MainWindow()->area()->subWindowList();
    ASSERT_EQ(int(windows.size()), before + 1) << c.item.toStdString() << " opened no window; boxes: "
                                               << boxes.texts().join(u'|').toStdString();
    QWidget* screen = MainWindow()->area()->activeSubWindow()->widget();
    expectReadable(screen->objectName(), screen);
    expectHintsReadable(screen->objectName(), screen);
}

std::vector<CatalogCase> catalogCases()
{
    std::vector<CatalogCase> cases;
    for (const ScreenSize& s : kScreenSizes)
        for (const QString& item : ScreenCatalogItems())
            cases.push_back({item, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogScreenFit, ::testing::ValuesIn(catalogCases()),
                         [](const ::testing::TestParamInfo<CatalogCase>& info) {
                             return info.param.item.toStdString() + "_" + info.param.screen.name;
                         });

// ---------------------------------------------------------------------------------
// The dialogs and child screens reached without the catalogue, each opened as its
// caller opens it, over a caller screen in the main window.

// The screen a dialog is opened from: a date field and a result grid with rows.
class CallerScreen : public Screen {
public:
    CallerScreen() : Screen(QStringLiteral("frmChamador"))
    {
        setWindowTitle(QStringLiteral("Chamador"));
        txtData = new MaskEdBox(QStringLiteral("##/##/####"), this);
        txtData->setObjectName(QStringLiteral("txtData"));
        grid = ResultGrid(this);
        grid->setCols(3);
        grid->setRows(3);
        grid->setFormatString(QStringLiteral("<Código|<Descrição|>Quantidade"));
        for (int r = 1; r < 3; ++r) {
            grid->setTextMatrix(r, 0, QStringLiteral("03.101.0457"));
            grid->setTextMatrix(r, 1, kLongItemDescription);
            grid->setTextMatrix(r, 2, QStringLiteral("1.234,567"));
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtData);
        layout->addWidget(grid);
        resize(400, 300);
    }
    MaskEdBox* txtData;
    FlexGrid* grid;
};

using DialogFactory = std::function<QWidget*(ScreenFitTest&, CallerScreen*)>;

struct DialogCase {
    const char* name;
    DialogFactory open;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

class DialogScreenFit : public ScreenFitTest,
                        public ::testing::WithParamInterface<std::tuple<DialogCase, ScreenSize>> {
public:
    using ScreenFitTest::showOwned;
};

const QString kItem = QStringLiteral("03.101.0457").leftJustified(16, u' ');

const DialogCase kDialogs[] = {
    {"MDIMainLog",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         auto* signIn = new MDIMainLog(false);
         // The company row as the sign-in shows it once the user is checked.
         signIn->lblNomeEmpresa->setText(CompanyName);
         return static_cast<DialogScreenFit&>(t).showOwned(signIn);
     }},
    {"frmAltSen",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         auto* signIn = new MDIMainLog(false);
         static_cast<DialogScreenFit&>(t).showOwned(signIn);
         return static_cast<DialogScreenFit&>(t).showOwned(new frmAltSen(signIn, QStringLiteral("SENHA   ")));
     }},
    {"frmConfiguracao",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmConfiguracao(MainWindow()));
     }},
    {"frmSobre",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         // The about box shows the caption of the screen that was active.
         ActiveProgram = QStringLiteral("frmGemQXAnP");
         ActiveProgramTitle = QStringLiteral("Analise de Parâmetros de Estoque - PLANEJADOR01234 (Metalúrgica Hor) - "
                                             "31/03/2025 14:37");
         return static_cast<DialogScreenFit&>(t).showOwned(new frmSobre(MainWindow()));
     }},
    {"frmGridAll",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(
             new frmGridAll(QStringLiteral("Consulta Famílias de Materiais"),
                            QStringLiteral("SELECT '03' AS Codigo, 'ROLAMENTOS E BUCHAS' AS Nome FROM GRLATABS")));
     }},
    {"frmBuscaItem",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmBuscaItem);
     }},
    {"frmBuscaCFT",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmBuscaCFT);
     }},
    {"frmGridAplicacao",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmGridAplicacao);
     }},
    {"frmCalendar",
     [](ScreenFitTest& t, CallerScreen* caller) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmCalendar(caller->txtData, QDate(2025, 3, 31)));
     }},
    {"frmTabExpGrid",
     [](ScreenFitTest& t, CallerScreen* caller) -> QWidget* {
         auto* dialog = new frmTabExpGrid(caller);
         dialog->txtArqLog->setText(QStringLiteral("/home/ana/Documentos/Consultas/cobertura-de-estoque-marco-2025.txt"));
         return static_cast<DialogScreenFit&>(t).showOwned(dialog);
     }},
    {"frmConsTextoVar",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         LookupTitle = QStringLiteral("Observações do Item");
         LookupSql = QStringLiteral("SELECT 'Texto' FROM GRLATABS");
         return static_cast<DialogScreenFit&>(t).showOwned(new frmConsTextoVar);
     }},
    {"frmConsTextoVarEm",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         LookupTitle = QStringLiteral("Mensagem");
         LookupSql = QStringLiteral("SELECT 'Texto' FROM GRLATABS");
         return static_cast<DialogScreenFit&>(t).showOwned(new frmConsTextoVarEm);
     }},
    {"frmGridLogItem",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         LookupTitle = QStringLiteral("Log de Operações do Item");
         LookupSql = QStringLiteral("SELECT * FROM LOGALOGI");
         return static_cast<DialogScreenFit&>(t).showOwned(new frmGridLogItem);
     }},
    {"frmConsMovLocal",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         LookupTitle = QStringLiteral("Movimentos do Lote");
         LookupSql = QStringLiteral("SELECT * FROM LOGALOGI");
         auto* list = new frmConsMovLocal;
         list->txtQtdeRestante->setText(QStringLiteral("99.999.999,999"));
         return static_cast<DialogScreenFit&>(t).showOwned(list);
     }},
    {"frmGridSel3",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenGridSel3(caller, {kItem, kLongItemDescription, QStringLiteral("01")});
     }},
    {"frmGridSel",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenGridSel(caller, {kItem, kLongItemDescription, QStringLiteral("01")});
     }},
    {"frmTabConPi",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenStockParameterView(caller, kItem, kLongItemDescription);
     }},
    {"frmGemQXRC",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenRequisitionRegister(caller, kItem, kLongItemDescription);
     }},
    {"frmCeiQXCRc",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* child = new frmCeiQXCRc({caller, QStringLiteral("frmCeiQXRCs"), kItem, kLongItemDescription, QString()});
         ShowChildForCaller(caller, child);
         return child;
     }},
    {"frmCeiQXCCt",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* child = new frmCeiQXCCt(
             {caller, QStringLiteral("frmCeiQXRCs"), kItem, kLongItemDescription, QStringLiteral("PC ")});
         ShowChildForCaller(caller, child);
         return child;
     }},
    {"frmGemQXOpsf",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenProductionOrders(caller, kItem, kLongItemDescription);
     }},
    {"frmGemQXOpExp",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         frmGemQXOpsf* orders = OpenProductionOrders(caller, kItem, kLongItemDescription);
         QCoreApplication::processEvents();
         orders->openGeneration();
         QCoreApplication::processEvents();
         return orders->generationScreen();
     }},
    {"frmGemQXOC",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXOC>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXEst",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXEst>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXAlo",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXAlo>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXPV",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXPV>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXPva",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* deliveries = MakeItemDetail<frmGemQXPV>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, deliveries);
         QCoreApplication::processEvents();
         deliveries->PChaveRel->setText(kItem);
         deliveries->SChaveRel->setText(kLongItemDescription);
         deliveries->TChaveRel->setText(QStringLiteral("0000950001"));
         deliveries->xLinha->setText(QStringLiteral("001"));
         deliveries->xParcela->setText(QStringLiteral("001"));
         auto* screen = MakeDeliveryDateChange(deliveries);
         ShowChildWindow(screen);
         return screen;
     }},
    {"frmGemQXPvFx",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* deliveries = MakeItemDetail<frmGemQXPV>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, deliveries);
         QCoreApplication::processEvents();
         auto* screen = MakeDeliveryRangeChange(deliveries);
         ShowChildWindow(screen);
         return screen;
     }},
    {"frmGemQXItemParam",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* { return OpenStockParameterEditor(caller, kItem); }},
    {"frmGemQXItemCop",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenStockParameterCopy(caller, QStringLiteral("CadItens"), kItem, kLongItemDescription,
                                       QStringLiteral("N"), QStringLiteral("PC"));
     }},
    {"frmMovEMLCx",
     [](ScreenFitTest&, CallerScreen*) -> QWidget* {
         auto* compose = new frmMovEMLEn;
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         auto* book = new frmMovEMLCx(compose);
         ShowChildWindow(book);
         return book;
     }},
    {"frmMovQxCx",
     [](ScreenFitTest&, CallerScreen*) -> QWidget* {
         auto* compose = new frmMovEMLEn;
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         auto* book = new frmMovQxCx(compose);
         ShowChildWindow(book);
         return book;
     }},
};

TEST_P(DialogScreenFit, OpensReadable)
{
    const auto& [dialog, size] = GetParam();
    startMainWindow(size.size);
    auto* caller = new CallerScreen;
    ShowChildWindow(caller);
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    QPointer<QWidget> opened = dialog.open(*this, caller);
    expectReadable(QString::fromLatin1(dialog.name), opened);
    if (opened)
        expectHintsReadable(QString::fromLatin1(dialog.name), opened);
    if (auto* calendar = qobject_cast<frmCalendar*>(opened.data())) {
        // The days are painted, not labels: each must fit its cell.
        const QFontMetrics fm(calendar->picMonth->font());
        for (const frmCalendar::DayCell& cell : calendar->dayCells())
            EXPECT_LE(fm.horizontalAdvance(QString::number(cell.day)), cell.rect.width()) << cell.day;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogScreenFit,
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kScreenSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<DialogCase, ScreenSize>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
