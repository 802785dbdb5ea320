// "Consulta Conexões Ativas": who has the system open in the ranges of users and
// applications, counted, printed and exported.
#include "admin/ui/frmConTabCon.h"

#include "AdminFixture.h"
#include "admin/ConnectionQuery.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/ui/PrintPage.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the active-connections screen by its own boxes and buttons against a small seeded
// InfoConex table, and checks the query functions beneath it directly. Each screen test opens the
// form, sets or keeps the filters, clicks cmdConsultar and then reads the grid, the two totals,
// the enabled buttons and the collected message boxes. The print handler and the clock are shared
// static state, so the fixture resets them after each test. The last two tests cover a result cut
// short, first at the grid's own limit and then in the row callback.
class Connections : public AdminFixture {
protected:
    // The five rows should give 4 connections and 3 users: ANA counts twice as a connection and
    // once as a user, CARLA is listed although inactive, and FANTASMA drops out. ANA's two times,
    // 10:15 and 11:00, are what the latest-first order is checked on.
    void SetUp() override
    {
        AdminFixture::SetUp();
        // ANA in two applications, BRUNO, the inactive CARLA, and a registration the
        // ERP does not know.
        db.exec(QStringLiteral(
            "INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES "
            " ('ANA', 'ERP/QX', '10.0.0.5', TO_DATE('01032025 101500','DDMMYYYY HH24MISS')),"
            " ('ANA', 'DOVRA', '10.0.0.5', TO_DATE('01032025 110000','DDMMYYYY HH24MISS')),"
            " ('BRUNO', 'ERP/QX', '10.0.0.7', TO_DATE('28022025 090500','DDMMYYYY HH24MISS')),"
            " ('CARLA', 'ERP/QX', '10.0.0.9', TO_DATE('01032025 080000','DDMMYYYY HH24MISS')),"
            " ('FANTASMA', 'ERP/QX', '10.0.0.66', TO_DATE('01032025 070000','DDMMYYYY HH24MISS'))"));
    }
    void TearDown() override
    {
        // The handler and the fixed time are set through static calls and outlive the test object,
        // so a test that sets them would otherwise pass them on to the next one.
        PrintSeam::install({});
        Clock::fix(QDateTime());
        AdminFixture::TearDown();
    }
    // Writes the bounds straight into the boxes in the order user from, user to, application from,
    // application to. No key is sent, so the checks that follow come from the click on
    // cmdConsultar.
    static void setFilters(frmConTabCon* s, const QString& u1, const QString& u2, const QString& a1, const QString& a2)
    {
        s->txtMatriculaInicial->setText(u1);
        s->txtMatriculaFinal->setText(u2);
        s->txtFuncaoInicial->setText(a1);
        s->txtFuncaoFinal->setText(a2);
    }
    static QStringList trimmedColumn(const FlexGrid& g, int col)
    {
        QStringList cells;
        for (const QString& c : Column(g, col))
            cells << c.trimmed();
        return cells;
    }
};

TEST_F(Connections, TheDefaultRangesListEachKnownUserWithTheLatestApplicationFirstAndCountThem)
{
    auto* s = open<frmConTabCon>();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Consulta Conexões Ativas - ANA (HORIZONTE) - ")));
    EXPECT_EQ(s->txtMatriculaFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    // Enter only moves on.
    QTest::keyClick(s->txtMatriculaInicial, Qt::Key_Return);
    EXPECT_TRUE(s->txtMatriculaFinal->hasFocus());
    click(s->cmdConsultar);

    const FlexGrid& g = *s->grdconsulta;
    EXPECT_TRUE(g.isVisible());
    QStringList titles;
    for (int c = 0; c < 5; ++c)
        titles << g.textMatrix(0, c);
    EXPECT_EQ(titles, Texts({"Matrícula", "", "Aplicativo", "IP de Conexão", "Data"}));
    // The second row belongs to ANA too: her registration and name are shown once, on her first
    // row, and left blank on the next.
    EXPECT_EQ(trimmedColumn(g, 0), Texts({"ANA", "", "BRUNO", "CARLA"}));
    EXPECT_EQ(Column(g, 1), Texts({"Ana Lima", "", "Bruno Teles", "Carla Mendes"}));
    EXPECT_EQ(trimmedColumn(g, 2), Texts({"DOVRA", "ERP/QX", "ERP/QX", "ERP/QX"}));
    EXPECT_EQ(Column(g, 4), Texts({"01/03/2025 11:00", "01/03/2025 10:15", "28/02/2025 09:05", "01/03/2025 08:00"}));
    EXPECT_EQ(g.cellAlignmentAt(1, 4), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(s->lblTotalConexao->text(), QStringLiteral("4"));
    EXPECT_EQ(s->lblTotalUsuario->text(), QStringLiteral("3"));
    EXPECT_TRUE(s->lblTotalConexao->alignment() & Qt::AlignRight);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    // The filters are compared padded to 15, their case kept; the boxes keep what was
    // typed.
    EXPECT_EQ(s->txtMatriculaInicial->text(), QString());
    EXPECT_EQ(boxes.texts(), QStringList());

    click(s->cmdLimpar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->lblTotalConexao->text(), QString());
    EXPECT_EQ(s->txtMatriculaInicial->text(), QString());
    EXPECT_TRUE(s->txtMatriculaInicial->hasFocus());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(Connections, RangesOfUnknownUsersOrOfNoRowAndReversedPairsEachTheirWay)
{
    auto* s = open<frmConTabCon>();
    // Only the registration the ERP does not know: one "Sem movimento" row, counts 0.
    setFilters(s, QStringLiteral("FANTASMA"), QStringLiteral("FANTASMA"), QString(), QStringLiteral("ZZZ"));
    click(s->cmdConsultar);
    // The connection row exists but has no known user, which gives a placeholder row and zeros
    // instead of the message for an empty range.
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"Sem movimento"}));
    EXPECT_EQ(s->lblTotalConexao->text(), QStringLiteral("0"));
    EXPECT_EQ(s->lblTotalUsuario->text(), QStringLiteral("0"));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList());

    // No row at all: the message, the grid hidden and the counters empty.
    setFilters(s, QStringLiteral("X"), QStringLiteral("Y"), QString(), QStringLiteral("ZZZ"));
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), QStringList{kNoConnections});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    // The zero from the step before must go: an empty counter means no result, a zero means a
    // result without known users.
    EXPECT_EQ(s->lblTotalConexao->text(), QString());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->txtMatriculaInicial->hasFocus());

    // Reversed pairs: the users' first, with the focus on their final field.
    const struct {
        const char *u1, *u2, *a1, *a2, *message;
        // Index into the fields list built in the loop: 1 is the final user box, 3 the final
        // application box.
        int focus;
    } pairs[] = {
        {"b", "a", "z", "a", "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.", 1},
        {"a", "b", "z", "a", "Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija.", 3},
    };
    // The first pair is reversed in both ranges (b to a, z to a) and yet gives one message, about
    // the users; the second has its users in order, so the application check is reached.
    for (const auto& p : pairs) {
        boxes.clear();
        setFilters(s, QLatin1String(p.u1), QLatin1String(p.u2), QLatin1String(p.a1), QLatin1String(p.a2));
        click(s->cmdConsultar);
        EXPECT_EQ(boxes.texts(), Texts({p.message}));
        EXPECT_EQ(s->txtMatriculaInicial->text(), QLatin1String(p.u1));
        const QList<QLineEdit*> fields = {s->txtMatriculaInicial, s->txtMatriculaFinal, s->txtFuncaoInicial,
                                          s->txtFuncaoFinal};
        EXPECT_TRUE(fields[p.focus]->hasFocus()) << p.message;
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Connections, TheExportKeepsTheScreenAndItsMenuItemDisabledUntilItsDialogCloses)
{
    auto* s = openFromMenu<frmConTabCon>(QStringLiteral("mnuConTabCon"));
    ASSERT_NE(s, nullptr);
    click(s->cmdConsultar);
    click(s->cmdGeraArq);
    frmTabExpGrid* dialog = nullptr;
    // The dialog opens as an MDI subwindow and the click returns while it is still open, so it has
    // to be looked for among the subwindows.
    for (QMdiSubWindow* w : MainWindow()->area()->subWindowList())
        if (auto* d = qobject_cast<frmTabExpGrid*>(w->widget()))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    // Disabled while it waits, its controls not greyed.
    EXPECT_FALSE(s->isEnabled());
    // Qt paints a disabled box with the colours of the Disabled group; the same colour in both
    // groups keeps the text as it was.
    EXPECT_EQ(s->txtMatriculaInicial->palette().color(QPalette::Disabled, QPalette::Text),
              s->txtMatriculaInicial->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_FALSE(menuItem(QStringLiteral("mnuConTabCon"))->isEnabled());
    click(dialog->cmdFim);
    // Lets events queued by the closing dialog run before the screen and its menu item are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(menuItem(QStringLiteral("mnuConTabCon"))->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(Connections, TheReportPrintsAFurtherConnectionWithItsApplicationAddressAndDateOnly)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    // Pages are kept in static storage, so old ones must go or the count of 1 below would include
    // them.
    PrintSeam::clearPages();
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    auto* s = open<frmConTabCon>();
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1) << boxes.texts().join(u'|').toStdString();
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Guards the fixed indexes below, which would otherwise read past the end of a shorter page.
    ASSERT_GE(lines.size(), 11);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -1.1.5- Metalúrgica Horizonte"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA")));
    // The 44 characters are 14 of label, 15 of blank lower bound, 5 for the word between and the
    // first 10 Z of the upper bound.
    EXPECT_EQ(lines[4].left(44), QStringLiteral("MATRÍCULA DE: ") + QString(15, u' ') + QStringLiteral(" ATÉ ZZZZZZZZZZ"));
    EXPECT_EQ(lines[4].mid(52, 15), QStringLiteral("APLICATIVO DE: "));
    // Application, address and date start at 97, 113 and 129, 16 characters apart; the two
    // headings checked here must line up with the rows cut at the same positions below.
    EXPECT_EQ(lines[6].mid(97, 10), QStringLiteral("APLICATIVO"));
    EXPECT_EQ(lines[6].mid(129, 11), QStringLiteral("DATA ATUAL."));
    EXPECT_EQ(lines[7].left(3), QStringLiteral("ANA"));
    EXPECT_EQ(lines[7].mid(16, 8), QStringLiteral("Ana Lima"));
    // ANA's further connection: nothing before the application.
    EXPECT_EQ(lines[8].left(97).trimmed(), QString());
    EXPECT_EQ(lines[8].mid(97, 6), QStringLiteral("ERP/QX"));
    EXPECT_EQ(lines[8].mid(113, 8), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(lines[8].mid(129, 16), QStringLiteral("01/03/2025 10:15"));
    EXPECT_TRUE(s->txtMatriculaInicial->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST(ConnectionStatements, CountsAndFiltersAsTheScreenShowsThem)
{
    EXPECT_EQ(ConnectionCount(1500), QStringLiteral("1.500"));
    EXPECT_EQ(ConnectionCount(0), QStringLiteral("0"));
    EXPECT_EQ(ConnectionFilter(QStringLiteral("abc")), QStringLiteral("abc            "));
    // The apostrophe becomes a blank and still counts towards the 15 characters, so it cannot end
    // the SQL literal the text goes into.
    EXPECT_EQ(ConnectionFilter(QStringLiteral("a'b")), QStringLiteral("a b            "));
    // Both ranges are reversed here; the user field is the one returned because that range is
    // checked first.
    EXPECT_EQ(CheckConnectionRange({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("a")})
                  .field,
              ConnectionRangeField::UserTo);
    EXPECT_EQ(CheckConnectionRange({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("a")})
                  .field,
              ConnectionRangeField::ApplicationTo);
    EXPECT_TRUE(CheckConnectionRange({QStringLiteral("a"), QStringLiteral("a"), QString(), QStringLiteral("Z")})
                    .isEmpty());
}

}  // namespace

namespace {

TEST_F(Connections, AResultTheGridCannotHoldKeepsTheRowsReadWithTheirCountsAndMayBePrinted)
{
    auto* s = open<frmConTabCon>();
    // Five columns by three rows allow 15 cells; BRUNO's row would need 20, so ANA's two rows
    // stay, giving 2 connections and 1 user.
    s->grdconsulta->setMaxCells(5 * 3);  // the titles and two rows
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, delimite a seleção através "
                                    "dos parâmetros"}));
    EXPECT_EQ(boxes.last().icon(), 0);
    EXPECT_EQ(Column(*s->grdconsulta, 2).size(), 2);
    EXPECT_EQ(s->lblTotalConexao->text(), QStringLiteral("2"));
    EXPECT_EQ(s->lblTotalUsuario->text(), QStringLiteral("1"));
    EXPECT_TRUE(s->grdconsulta->isVisible());
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    EXPECT_EQ(ends, 0);
}

// The engine counts a connection and its user once the sink has taken the row: a grid
// that cannot take a row leaves it uncounted.
TEST_F(Connections, TheListCountsARowOnlyOnceItIsShown)
{
    const ConnectionRange all{ConnectionFilter(QString()), ConnectionFilter(QStringLiteral("ZZZZZZZZZZZZZZZ")),
                              ConnectionFilter(QString()), ConnectionFilter(QStringLiteral("ZZZZZZZZZZZZZZZ"))};
    const struct {
        int taken;  // rows the sink takes before it refuses the next
        int connections, users;
    } cases[] = {{99, 4, 3}, {3, 3, 2}, {2, 2, 1}, {1, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        // Declared outside the try so that the counts reached before the throw can still be read.
        ConnectionRows rows;
        int shown = 0;
        try {
            ReadConnectionList(SessionDatabase(), all, rows, [&](const QStringList&) {
                // Tests before counting, so with taken at 3 the fourth row is the one refused: ANA
                // twice and BRUNO give 3 connections and 2 users. With 99 no row is refused.
                if (shown == c.taken)
                    throw AppError(ErrNo::OutOfMemory, QStringLiteral("full"));
                ++shown;
            });
        } catch (const AppError&) {
        }
        EXPECT_EQ(rows.connections(), c.connections);
        EXPECT_EQ(rows.users(), c.users);
    }
}

}  // namespace
