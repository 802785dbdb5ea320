// "Consulta Funções": the functions whose description holds a text, as a menu tree of
// the user's functions (or of the whole catalogue), the submenu a double click on a
// heading pops up, and the printed list.
#include "admin/ui/frmGridConFun.h"

#include "AuthorisationsReportFixture.h"
#include "admin/FunctionSearch.h"
#include "platform/Clock.h"
#include "platform/ui/PrintPage.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

class FunctionSearchScreen : public AuthorisationsReportFixture {
protected:
    void TearDown() override
    {
        PrintSeam::install({});
        Clock::fix(QDateTime());
        AuthorisationsReportFixture::TearDown();
    }
    // The descriptions listed, a heading's marked with "_".
    static QStringList listed(const FlexGrid& g)
    {
        QStringList rows;
        for (int r = 1; r < g.rows(); ++r)
            rows << (g.cellFontUnderlineAt(r, 0) ? QStringLiteral("_") : QString()) + g.textMatrix(r, 0);
        return rows;
    }
    // A click on the box's tick, where the user clicks it.
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCoreApplication::processEvents();
    }
    static void search(frmGridConFun* s, const QString& text)
    {
        s->txtFuncaoInicial->setText(text);
        click(s->cmdConsultar);
    }
};

TEST_F(FunctionSearchScreen, TheUsersHeadingsComeAboveAMatchingFunctionWhileTheBoxIsTicked)
{
    auto* s = open<frmGridConFun>();
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Consulta Funções - ANA (Metalúrgica Horizonte Indústria e Comércio Ltda) - ")));
    EXPECT_TRUE(s->chkTodos->isChecked());
    EXPECT_EQ(s->txtArqMatr->text(), QStringLiteral("AUTORIZAMATQX"));
    EXPECT_EQ(s->txtArqMenu->text(), QStringLiteral("ERPQXMENUSEL"));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    // Enter moves straight on to the query.
    s->txtFuncaoInicial->setFocus();
    QTest::keyClicks(s->txtFuncaoInicial, QStringLiteral("Consulta "));
    QTest::keyClick(s->txtFuncaoInicial, Qt::Key_Return);
    EXPECT_TRUE(s->cmdConsultar->hasFocus());
    click(s->cmdConsultar);

    const FlexGrid& g = *s->grdconsulta;
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Descrição"));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Módulo"));
    EXPECT_EQ(listed(g), Texts({"_-1-. Tabelas", "_--1.1-. Permissões", "---1.1.4-. Consulta Permissões a Funções"}));
    EXPECT_EQ(Column(g, 1), Texts({"ERP/QX Logística", "ERP/QX Logística", "ERP/QX Logística"}));
    EXPECT_EQ(Column(g, 2), Texts({"1", "11", "114"}));
    EXPECT_EQ(Column(g, 3), Texts({"mnuTabQX", "MnuTabQXUtl", "mnuTabQXConPer"}));
    EXPECT_EQ(g.colWidth(0), 5750);
    EXPECT_EQ(g.colWidth(1), 2750);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.colWidth(3), 0);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());

    // Clearing the box while a result shows searches again: the leaf alone.
    tick(s->chkTodos);
    EXPECT_FALSE(s->chkTodos->isChecked());
    EXPECT_EQ(listed(g), Texts({"---1.1.4-. Consulta Permissões a Funções"}));
    // Enter on the box searches again without changing it.
    s->chkTodos->setFocus();
    QTest::keyClick(s->chkTodos, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->chkTodos->isChecked());
    EXPECT_EQ(listed(g), Texts({"---1.1.4-. Consulta Permissões a Funções"}));

    // "&Limpar" ticks the box without a search; a click then only moves on.
    click(s->cmdLimpar);
    EXPECT_TRUE(s->chkTodos->isChecked());
    EXPECT_FALSE(g.isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(s->txtFuncaoInicial->text(), QString());
    EXPECT_TRUE(s->txtFuncaoInicial->hasFocus());
    tick(s->chkTodos);
    EXPECT_FALSE(g.isVisible());
    EXPECT_TRUE(s->cmdConsultar->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionSearchScreen, AUsersRowsDecideTheModeAtEachSearchAndTheTextIsAPatternOnlyWithWildcards)
{
    auto* s = open<frmGridConFun>();
    // ANA's own functions in company 01 only.
    search(s, QString());
    EXPECT_EQ(Column(*s->grdconsulta, 2), Texts({"1", "11", "111", "114"}));

    // BRUNO: a matching function under headings he may not use comes alone.
    UserId = QStringLiteral("BRUNO").leftJustified(15);
    search(s, QStringLiteral("Funções"));
    EXPECT_EQ(listed(*s->grdconsulta), Texts({"---1.1.1-. Funções"}));

    // CARLA holds no row: the whole catalogue, read again at each search.
    UserId = QStringLiteral("CARLA").leftJustified(15);
    const struct {
        const char* text;
        bool headings;
        QStringList codes;
    } cases[] = {
        {"", true, {"1", "11", "111", "114", "12", "2", "21", "211", "23", "9"}},
        {"1.1%", false, {"11", "111", "114"}},
        {"1.1", false, {"11", "111", "114", "211"}},
        {"  Estoque ", false, {"211", "23"}},
        // A heading of its own text, and the two headings above a matching function.
        {"Cobertura", true, {"2", "23"}},
        {"_.1-. %", false, {"11", "21"}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        s->chkTodos->setChecked(c.headings);
        search(s, QString::fromUtf8(c.text));
        EXPECT_EQ(Column(*s->grdconsulta, 2), c.codes) << c.text;
        EXPECT_EQ(boxes.texts(), QStringList()) << c.text;
    }
    // The search tells case apart, as the server does.
    boxes.clear();
    search(s, QStringLiteral("consulta"));
    EXPECT_EQ(boxes.texts(), Texts({"Não existe informação para os parâmetros informados."}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->txtFuncaoInicial->hasFocus());
    // A typed apostrophe is a blank.
    EXPECT_EQ(DescriptionPattern(QStringLiteral("M"), QStringLiteral("a'b")), QStringLiteral("M.DESCRICAO LIKE '%a b%' "));
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionSearchScreen, ADoubleClickPopsUpAHeadingsSubmenuOnlyWhereTheUserMayUseIt)
{
    auto* s = openFromMenu<frmGridConFun>(QStringLiteral("mnuGridConFun"));
    ASSERT_NE(s, nullptr);
    // Granted after the menu was built: listed, though the menu still hides it.
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
                           " ('01', 'ANA', '2', 'ADMIN'), ('01', 'ANA', '9', 'ADMIN')"));
    search(s, QString());
    FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(Column(g, 2), Texts({"1", "11", "111", "114", "2", "9"}));
    const struct {
        int row;
        const char* message;
    } cases[] = {
        {0, nullptr},
        {3, "Selecione uma opção de menu (opção sublinhada)"},
        {5, "Não tem permissão para a opção selecionada"},
        {6, "Opção selecionada pertence ao módulo: ERP/CX Custos"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        s->openRowMenu(c.row);
        EXPECT_EQ(boxes.texts(), c.message ? Texts({c.message}) : QStringList()) << c.row;
        if (c.message) {
            EXPECT_EQ(boxes.last().icon(), 0);
        }
    }
    // A heading the user may use: its submenu pops up, by the double click itself.
    boxes.clear();
    QMenu* submenu = menuItem(QStringLiteral("mnuTabQXUtl"))->menu();
    ASSERT_NE(submenu, nullptr);
    DoubleClickCell(g, 2, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(submenu->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList());
    // Items whose screens exist are enabled there, as in the menu bar.
    EXPECT_TRUE(menuItem(QStringLiteral("mnuTabQXConPer"))->isEnabled());
    submenu->hide();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionSearchScreen, TheListPrintsHeadingsWithAStarAndNamesTheTickedBox)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    PrintSeam::clearPages();
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    auto* s = open<frmGridConFun>();
    search(s, QStringLiteral("Consulta"));
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX - Metalúrgica Horizonte"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("RELAÇÃO DE FUNÇÕES MOSTRANDO MENUS INDEPENDENTE DA PESQUISA ")));
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("DESCRIÇÃO DA FUNÇÃO: Consulta"));
    EXPECT_EQ(lines[6].left(9), QStringLiteral("DESCRIÇÃO"));
    EXPECT_EQ(lines[6].mid(101, 6), QStringLiteral("MÓDULO"));
    EXPECT_EQ(lines[7].left(15), QStringLiteral("* -1-. Tabelas "));
    EXPECT_EQ(lines[7].mid(101, 16), QStringLiteral("ERP/QX Logística"));
    EXPECT_EQ(lines[8].left(21), QStringLiteral("* --1.1-. Permissões "));
    EXPECT_EQ(lines[9].left(13), QStringLiteral("  ---1.1.4-. "));

    // Cleared, the title says nothing of the headings.
    PrintSeam::clearPages();
    tick(s->chkTodos);
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_EQ(PrintSeam::pages()[0].lines[2].left(40).trimmed(), QStringLiteral("RELAÇÃO DE FUNÇÕES"));
    EXPECT_TRUE(s->cmdFim->hasFocus());
    EXPECT_EQ(ends, 0);
}

TEST(FunctionSearchClick, EachKindOfRowLeadsToItsOutcome)
{
    const MenuItemState shown{true, true, true}, hidden{true, false, true}, disabled{true, true, false}, none{};
    const Outcome<bool> nothing = SearchRowClick(QString(), true, QString(), shown);
    EXPECT_FALSE(nothing.value);
    EXPECT_TRUE(nothing.notice.isEmpty());
    EXPECT_EQ(SearchRowClick(QStringLiteral("mnuX"), false, QString(), shown).notice.message(), kChooseHeading);
    const Outcome<bool> popUp = SearchRowClick(QStringLiteral("mnuX"), true, QString(), shown);
    EXPECT_TRUE(popUp.value);
    EXPECT_TRUE(popUp.notice.isEmpty());
    EXPECT_EQ(SearchRowClick(QStringLiteral("mnuX"), true, QString(), hidden).notice.message(), kNoPermissionForItem);
    EXPECT_EQ(SearchRowClick(QStringLiteral("mnuX"), true, QString(), disabled).notice.message(), kNoPermissionForItem);
    const Outcome<bool> elsewhere = SearchRowClick(QStringLiteral("mnuX"), true, QStringLiteral("Vendas   "), none);
    EXPECT_FALSE(elsewhere.value);
    EXPECT_EQ(elsewhere.notice.message(), kItemOfModule + QStringLiteral("Vendas"));
    // The box has no icon.
    EXPECT_EQ(elsewhere.notice.boxes.first().style, Mb::OkOnly);
}

// The probe before the list: the user's rows in the company decide the mode, then the
// text decides whether anything is found.
TEST_F(FunctionSearchScreen, TheProbeSetsTheModeFromTheUsersRowsInTheCompany)
{
    const struct {
        const char* user;
        const char* text;
        bool restricted;
        bool found;
    } cases[] = {
        {"ANA", "", true, true},
        {"ANA", "Cobertura", true, false},
        {"CARLA", "Cobertura", false, true},
        {"CARLA", "consulta", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user + std::string(" ") + c.text);
        FunctionSearch search;
        search.company = QStringLiteral("01");
        search.user = QString::fromUtf8(c.user).leftJustified(15);
        search.text = QString::fromUtf8(c.text);
        search.dialect = DbDialect;
        search.restricted = !c.restricted;  // whatever it held before
        EXPECT_EQ(ProbeFunctionSearch(SessionDatabase(), search), c.found);
        EXPECT_EQ(search.restricted, c.restricted);
    }
}

}  // namespace
