// The item operation log and the lot movements, opened modally by their callers.
#include "common/SessionValues.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "platform/Clock.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What the stock-parameter screens pass for an item.
QString ItemLogSql(const QString& item)
{
    // The item is padded to the 16 characters in which it is stored: 01.001.0001 has 11, so five
    // blanks follow. It is joined into the statement as it stands, so it must not contain an
    // apostrophe.
    return QStringLiteral("SELECT DISTINCT ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao, ALOGI_Matricula FROM LOGALOGI "
                          "WHERE ALOGI_EMPRESA = '01' AND ALOGI_UNIDADE = 'MATRIZ  ' AND ALOGI_COD_ITEM  = '") +
           item.leftJustified(16, u' ') + QStringLiteral("'");
}

class ItemLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three rows belong to the item the fixture's statement asks for, inserted out of time
        // order. The fourth is the newest of all but belongs to another item; it would head the
        // list if the filter were lost.
        db.exec(QStringLiteral(
            "INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA, ALOGI_HORA, "
            "ALOGI_OPERACAO, ALOGI_COD_ITEM) VALUES "
            "('01', 'MATRIZ  ', 'PLANEJADOR     ', '20240310', '0930000000', 'A', '01.001.0001     '), "
            "('01', 'MATRIZ  ', 'ADMIN          ', '20240201', '0800000000', 'I', '01.001.0001     '), "
            "('01', 'MATRIZ  ', 'ADMIN          ', '20240310', '1415000000', 'A', '01.001.0001     '), "
            "('01', 'MATRIZ  ', 'ADMIN          ', '20240311', '1415000000', 'A', '02.001.0001     ')"));
    }

    const QString title = QStringLiteral("Log de Operações do Código de Item");
    // Not const, so that a test can ask for another item before it opens the dialog.
    QString sql = ItemLogSql(QStringLiteral("01.001.0001"));
    TestDb db;
    // Lets the tests check how many message boxes came up and what the last one said.
    ScriptedBoxes boxes;
};

TEST_F(ItemLog, ListsTheItemsChangesNewestFirst)
{
    // Registered before the dialog is opened, because OpenItemLog is modal and returns only once
    // the dialog is closed. The callback therefore has to close it as its last step.
    WhenShown<frmGridLogItem>([](frmGridLogItem& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Log de Operações do Código de Item"));
        EXPECT_EQ(d.lblMensagem->text(), QStringLiteral("Clique no campo para ordenação"));
        EXPECT_EQ(d.cmdFim->text(), QStringLiteral("&Cancelar"));
        FlexGrid& g = *d.grdconsulta;
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ((QStringList{g.textMatrix(0, 0), g.textMatrix(0, 1), g.textMatrix(0, 2), g.textMatrix(0, 3)}),
                  Texts({"Data", "Hora", "Operação", "Matrícula"}));
        EXPECT_EQ(Column(g, 0), Texts({"10/03/2024", "10/03/2024", "01/02/2024"}));
        EXPECT_EQ(Column(g, 1), Texts({"14:15:00", "09:30:00", "08:00:00"}));
        EXPECT_EQ(Column(g, 2), Texts({"A", "A", "I"}));
        EXPECT_EQ(Column(g, 3), Texts({"ADMIN", "PLANEJADOR", "ADMIN"}));
        // Columns 4 and 5 hold the stored date and time behind the shown ones and are hidden by a
        // width of 0. They keep the year first, so their text order is the order in time, which
        // dd/mm/yyyy does not give.
        EXPECT_EQ(Column(g, 4), Texts({"20240310", "20240310", "20240201"}));
        EXPECT_EQ(Column(g, 5), Texts({"1415000000", "0930000000", "0800000000"}));
        EXPECT_EQ(g.colWidth(4), 0);
        EXPECT_EQ(g.colWidth(5), 0);
        // Column widths are in twips and the widget's width in pixels, hence the conversion before
        // they are compared.
        EXPECT_EQ(g.colWidth(0) + g.colWidth(1) + g.colWidth(2) + g.colWidth(3),
                  FlexGrid::pixelsToTwips(g.width()) - 400);
        QTest::keyClick(&g, Qt::Key_Return);  // the default button
    });
    OpenItemLog(title, sql);
}

TEST_F(ItemLog, DatesSortAscendingFirstAndTextsDescendingFirst)
{
    WhenShown<frmGridLogItem>([](frmGridLogItem& d) {
        FlexGrid& g = *d.grdconsulta;
        // Row 0 is the title row; a click on one of its cells sorts by that column.
        ClickCell(g, 0, 0);
        EXPECT_EQ(Column(g, 0), Texts({"01/02/2024", "10/03/2024", "10/03/2024"}));
        ClickCell(g, 0, 1);
        EXPECT_EQ(Column(g, 1), Texts({"14:15:00", "09:30:00", "08:00:00"}));
        // Ascending again, although this column was already sorted that way: the direction
        // alternates from click to click, across columns. A toggle kept for each column would give
        // descending here.
        ClickCell(g, 0, 0);
        EXPECT_EQ(Column(g, 0), Texts({"01/02/2024", "10/03/2024", "10/03/2024"}));
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    OpenItemLog(title, sql);
    // Opened a second time so that the alternation starts over, now with a text column, whose
    // first click sorts descending.
    WhenShown<frmGridLogItem>([](frmGridLogItem& d) {
        FlexGrid& g = *d.grdconsulta;
        ClickCell(g, 0, 2);
        EXPECT_EQ(Column(g, 2), Texts({"I", "A", "A"}));
        // The second click in this dialog, so it sorts ascending although it is the first on this
        // column.
        ClickCell(g, 0, 3);
        EXPECT_EQ(Column(g, 3), Texts({"ADMIN", "ADMIN", "PLANEJADOR"}));
        d.cmdFim->click();
    });
    OpenItemLog(title, sql);
}

TEST_F(ItemLog, AnItemWithoutLogRowsShowsOneBlankRow)
{
    sql = ItemLogSql(QStringLiteral("09.999.9999"));
    WhenShown<frmGridLogItem>([](frmGridLogItem& d) {
        FlexGrid& g = *d.grdconsulta;
        // The title row counts, so two rows mean one blank line. The check must stop the callback
        // on failure, since the loop reads row 1.
        ASSERT_EQ(g.rows(), 2);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(g.textMatrix(1, c), QString()) << c;
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    OpenItemLog(title, sql);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ItemLog, AFullGridKeepsTheRowsReadAndSaysSo)
{
    // Built directly and not through OpenItemLog, because the cell limit has to be set on the grid
    // before the rows are read.
    frmGridLogItem list(title, sql);
    // Six columns, the two hidden ones included, by three rows make 18 cells. The item's three log
    // rows and the title would need 24.
    list.grdconsulta->setMaxCells(6 * 3);  // the title row and two rows
    WhenShown<frmGridLogItem>([this](frmGridLogItem& d) {
        // The box has already come up when the callback runs, so the rows are read before the list
        // is shown.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Informação selecionada excede a capacidade da consulta, "
                                                     "não será mostrada toda a informação"));
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
        EXPECT_TRUE(d.grdconsulta->isVisible());
        // The rows arrive newest first, so the one that no longer fits is the oldest, 08:00:00.
        EXPECT_EQ(Column(*d.grdconsulta, 1), Texts({"14:15:00", "09:30:00"}));
        QTest::keyClick(d.grdconsulta, Qt::Key_Escape);
    });
    list.exec();
}

class LotMovements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window title ends with the current date and time, so the clock must stand still for
        // the text to be comparable.
        Clock::fix(QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
        UserId = QStringLiteral("ADMIN          ");
        CompanyName = QStringLiteral("Metalúrgica Horizonte Indústria");
        // An entry fills DATAENT and HORAENT and has a positive quantity; an exit fills DATASAI
        // and HORASAI and has a negative one. The last row lies in another location and must not
        // be listed.
        db.exec(QStringLiteral(
            "INSERT INTO VIEWQXRESLOC (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, DATAENT, HORAENT, DATASAI, "
            "HORASAI, DOCUMENTO, NUMDOC, QTDE) VALUES "
            "('01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1', '20240110', '091500', '', '', 'NRM  ', "
            "'0000004512', 250), "
            "('01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1', '', '', '20240125', '143000', 'RQP  ', "
            "'0000000871', -120), "
            "('01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1', '20240126', '080500', '', '', 'DVP  ', "
            "'0000000093', 15.5), "
            "('01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1', '20240126', '080500', '', '', 'NRM  ', "
            "'0000004590', 9), "
            "('01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1', '', '', '20240215', '101010', 'RQP  ', "
            "'0000000902', -80), "
            "('01', 'MATRIZ  ', 'B-02-2    ', '01.001.0001     ', 'L1', '20240101', '000000', '', '', 'NRM  ', "
            "'0000004400', 1)"));
        // The lot dwell-time screen's statement for a row.
        const QString where = QStringLiteral(
            " FROM VIEWQXRESLOC WHERE EMPRESA = '01' AND UNIDADE = 'MATRIZ  ' AND LOCALIZACAO = 'A-01-1    ' "
            "AND COD_ITEM = '01.001.0001     ' AND LOTE = 'L1' ");
        // The sign of QTDE picks the half and with it the pair of date columns; a zero quantity
        // would appear in neither. ORDER BY 2 uses the joined date and time with the year first,
        // since the shown form would sort by day. Column 3 then puts entries, '1', before exits,
        // '2', of the same moment.
        sql = QStringLiteral("SELECT DATAED(DATAENT) || ' ' || HORAEDHMS(HORAENT) AS DATAMOV, "
                             "DATAENT || HORAENT AS DATAMOVO, '1' AS TIPO, DOCUMENTO, NUMDOC AS NUMERO, QTDE") +
              where +
              QStringLiteral("AND QTDE > 0 UNION ALL SELECT DATAED(DATASAI) || ' ' || HORAEDHMS(HORASAI), "
                             "DATASAI || HORASAI, '2', DOCUMENTO, NUMDOC, QTDE") +
              where + QStringLiteral("AND QTDE < 0 ORDER BY 2, 3 ");
    }
    // Runs after a failed test too, so the fixed moment does not stay behind for the next one.
    void TearDown() override { Clock::fix(QDateTime()); }

    const QString title = QStringLiteral("Consulta movimento detalhado do lote");
    QString sql;
    TestDb db;
    ScriptedBoxes boxes;
};

TEST_F(LotMovements, ListsEntriesAndExitsWithTheRemainingQuantity)
{
    WhenShown<frmConsMovLocal>([](frmConsMovLocal& d) {
        // The title is the caller's text, the user without padding, the first 15 characters of the
        // company name and the fixed clock's time.
        EXPECT_EQ(d.windowTitle(),
                  QStringLiteral("Consulta movimento detalhado do lote - ADMIN (Metalúrgica Hor) - 01/03/2024 08:30"));
        // The text is the one passed to OpenLotMovements. It agrees with the rows below: 250 - 120
        // + 15.5 + 9 - 80 = 74.5.
        EXPECT_EQ(d.txtQtdeRestante->text(), QStringLiteral("74,500"));
        EXPECT_TRUE(d.txtQtdeRestante->isReadOnly());
        EXPECT_EQ(d.lblAntecipa->text(), QStringLiteral("Qtde. Restante"));
        FlexGrid& g = *d.grdconsulta;
        EXPECT_EQ((QStringList{g.textMatrix(0, 0), g.textMatrix(0, 1), g.textMatrix(0, 2), g.textMatrix(0, 3)}),
                  Texts({"Data", "Documento", "Número", "Quantidade"}));
        EXPECT_EQ(Column(g, 0), Texts({"10/01/2024 09:15:00", "25/01/2024 14:30:00", "26/01/2024 08:05:00",
                                       "26/01/2024 08:05:00", "15/02/2024 10:10:10"}));
        EXPECT_EQ(Column(g, 1), Texts({"NRM  ", "RQP  ", "DVP  ", "NRM  ", "RQP  "}));
        EXPECT_EQ(Column(g, 2).at(1), QStringLiteral("0000000871"));
        EXPECT_EQ(Column(g, 3), Texts({"250,000", "-120,000", "15,500", "9,000", "-80,000"}));
        EXPECT_EQ(Column(g, 4).at(1), QStringLiteral("20240125143000"));
        // The hidden sort key has no thousands separator. It equals the shown text here because no
        // quantity reaches a thousand.
        EXPECT_EQ(Column(g, 5), Texts({"250,000", "-120,000", "15,500", "9,000", "-80,000"}));
        EXPECT_EQ(g.colWidth(4), 0);
        EXPECT_EQ(g.colWidth(5), 0);
        EXPECT_EQ(g.cellAlignmentAt(1, 3), FlexGrid::AlignRightCenter);
        // Enter is no key of this list; its button closes it.
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // The button needs the focus first, because Return in the grid leaves the dialog open.
        d.cmdFim->setFocus();
        QTest::keyClick(d.cmdFim, Qt::Key_Return);
    });
    OpenLotMovements(title, sql, QStringLiteral("74,500"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LotMovements, QuantitiesSortAsNumbersAndTextsAscendingFirst)
{
    WhenShown<frmConsMovLocal>([](frmConsMovLocal& d) {
        FlexGrid& g = *d.grdconsulta;
        ClickCell(g, 0, 3);
        // 9,000 before 15,500 shows that numbers are compared; as texts, "15,500" would come
        // first.
        EXPECT_EQ(Column(g, 3), Texts({"-120,000", "-80,000", "9,000", "15,500", "250,000"}));
        ClickCell(g, 0, 3);
        EXPECT_EQ(Column(g, 3), Texts({"250,000", "15,500", "9,000", "-80,000", "-120,000"}));
        ClickCell(g, 0, 0);
        // Read from the hidden key column, where ascending order in time can be seen directly. It
        // is the third click, so the direction is ascending again.
        EXPECT_EQ(Column(g, 4), Texts({"20240110091500", "20240125143000", "20240126080500", "20240126080500",
                                       "20240215101010"}));
        ClickCell(g, 0, 1);
        // The fourth click, so the documents come out descending; the direction carries over from
        // the other columns.
        EXPECT_EQ(Column(g, 1), Texts({"RQP  ", "RQP  ", "NRM  ", "NRM  ", "DVP  "}));
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    OpenLotMovements(title, sql, QStringLiteral("74,500"));
}

TEST_F(LotMovements, ALotWithoutMovementsShowsOneBlankRow)
{
    // QString::replace changes each occurrence, so both halves of the UNION ask for the lot that
    // has no movements.
    sql.replace(QStringLiteral("LOTE = 'L1'"), QStringLiteral("LOTE = 'L9'"));
    WhenShown<frmConsMovLocal>([](frmConsMovLocal& d) {
        ASSERT_EQ(d.grdconsulta->rows(), 2);
        EXPECT_EQ(d.grdconsulta->textMatrix(1, 3), QString());
        QTest::keyClick(d.grdconsulta, Qt::Key_Escape);
    });
    OpenLotMovements(title, sql, QStringLiteral("0,000"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LotMovements, TheServerFunctionsShowStoredDatesAndTimes)
{
    // DATAED and HORAEDHMS run in the database, and the lot statement above builds its shown
    // moment from them.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DATAED('20240315') || ' ' || HORAEDHMS('143005')")),
              QStringLiteral("15/03/2024 14:30:05"));
    // Too few digits, a character that is no digit, an empty text or a null must all give null. IS
    // NULL is evaluated in SQL and comes back as 1, so a null cannot be mistaken for an empty
    // text.
    for (const char* bad : {"DATAED('2024031')", "DATAED('2024031X')", "DATAED('')", "DATAED(NULL)",
                            "HORAEDHMS('14300')", "HORAEDHMS('14:30:05')"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 IS NULL").arg(QLatin1String(bad))), QStringLiteral("1")) << bad;
}

}  // namespace
