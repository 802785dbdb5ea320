// The detail of a late instalment as the buyer ANA of company 01 uses it on 10/05/2024:
// order 0000000100, line 01, instalment 01 of supplier F/00015, expected 05/05/2024,
// ordered 10 and accepted 4, order revision "07"; 11/05 is no administrative working
// day, 14/05 is. The new-date check and the date change, the supplier's data, the late
// notices, and the contact notes opened after the change.
#include "purchasing/LateInstalmentDetail.h"
#include "purchasing/SupplierContactNotes.h"
#include "purchasing/ui/LateInstalmentDetailLink.h"
#include "purchasing/ui/frmCeiQXOca.h"
#include "purchasing/ui/frmCeiQXOcaAco.h"
#include "purchasing/ui/frmCeiQXOcaDet.h"
#include "tests/support/LateInstalmentDetailRows.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/ServerNeutral.h"

#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>

namespace {

// ---------------------------------------------------------------- engine tables

TEST(LateInstalmentDetailRules, RevisionsStoredDatesAndAddresses)
{
    // The revision is a two-digit counter kept as text: "07" gives "08" and "9" gives "10". Blank
    // or non-numeric text counts as zero and gives "01", while "99" wraps to "00" instead of
    // growing to three digits.
    const std::pair<const char*, const char*> revisions[] = {{"07", "08"}, {"", "01"}, {"  ", "01"},
                                                             {"99", "00"}, {"9", "10"}, {"AB", "01"}};
    for (const auto& [from, to] : revisions)
        EXPECT_EQ(NextRevision(QString::fromLatin1(from)), QString::fromLatin1(to)) << from;

    // Stored dates are yyyymmdd text. Whatever is no calendar date, be it eight zeros, 31 February
    // or an empty string, is shown as 00/00/0000, so a label never gets a half-converted value.
    const std::pair<const char*, const char*> dates[] = {
        {"20240505", "05/05/2024"}, {"00000000", "00/00/0000"}, {"20240231", "00/00/0000"}, {"", "00/00/0000"}};
    for (const auto& [stored, shown] : dates)
        EXPECT_EQ(StoredDateShown(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;

    // The number "12" is filled up to 00012, and the seven-digit postal code 1310100 gets its
    // leading zero back before it is split into 01310-100. Blanks after "RUA A" are trimmed, but
    // the empty third part still leaves its separator, hence the two blanks before CENTRO.
    SupplierAddress a{QStringLiteral("RUA A  "), QStringLiteral("12"), QStringLiteral(""), QStringLiteral("CENTRO"),
                      QStringLiteral("SAO PAULO"), QStringLiteral("1310100"), QStringLiteral("SP"),
                      QStringLiteral("BRASIL")};
    EXPECT_EQ(SupplierAddressLine(a), QStringLiteral("RUA A 00012  CENTRO SAO PAULO 01310-100 SP BRASIL"));

    // Each address is trimmed and blank ones are skipped, so that no empty entry or doubled
    // semicolon gets into the list.
    EXPECT_EQ(JoinAddresses({QStringLiteral("a@x.com   "), QStringLiteral("   "), QStringLiteral("b@x.com")}),
              QStringLiteral("a@x.com;b@x.com"));
    EXPECT_EQ(JoinAddresses({}), QString());
}

// The check takes the current day and the working-day test as arguments, so it runs here without a
// database. 05/05/2024 is both the expected date and before 10/05, and it gets the same-date
// message: that comparison comes before the one with today. The current day itself is refused too,
// so a new date must be strictly later.
TEST(LateInstalmentDetailRules, TheNewDateCheckGivesItsMessagesInOrder)
{
    const QDate today(2024, 5, 10);
    const auto working = [](const QDate& d) { return d != QDate(2024, 5, 11); };
    // The typed text is ddmmyyyy, while the expected and issue dates are in the stored yyyymmdd
    // form. "140524" shows that a two-digit year is accepted and read as 2024; read as 1924 it
    // would fail the comparison with today.
    struct Case {
        const char* typed;
        const char* expected;
        const char* issue;
        QString message;
    } cases[] = {
        {"", "20240505", "20240401", kNewDateInvalid},
        {"31022024", "20240505", "20240401", kNewDateInvalid},
        {"05052024", "20240505", "20240401", kNewDateSameAsExpected},
        {"10052024", "20240505", "20240401", kNewDateNotAfterToday},
        {"11052024", "20240505", "20240401", kNewDateNotWorkingDay},
        {"14052024", "20240505", "20240520", kNewDateNotAfterIssue},
        {"140524", "20240505", "20240401", QString()},
        // A stored value that is no date skips only its own comparison.
        {"05052024", "00/00/0000", "20240401", kNewDateNotAfterToday},
        {"14052024", "20240505", "", QString()},
    };
    for (const Case& c : cases) {
        const Outcome<QDate> r = CheckNewExpectedDate(QString::fromLatin1(c.typed), QString::fromLatin1(c.expected),
                                                    QString::fromLatin1(c.issue), today, working);
        EXPECT_EQ(r.notice.message(), c.message) << c.typed << " " << c.expected << " " << c.issue;
        // An accepted date has no box, so the style is read only for a refusal.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(r.notice.boxes.first().style, Mb::Exclamation);
        }
        // A refused date leaves the focus in the box.
        EXPECT_TRUE(r.notice.field.isEmpty());
    }
}

TEST(LateInstalmentDetailRules, TheNoticeBodyIsLaidOutLineByLine)
{
    // Quantities arrive as formatted text, with a comma for decimals and a point for thousands.
    // The notice states what is still to come, not what was ordered: 12,000 less 4,500 accepted
    // gives 7,500.
    LateNoticeRow row{QStringLiteral("N"),        QStringLiteral("0000000100"), QStringLiteral("01.001.0001     "),
                      QStringLiteral("PARAFUSO  "), QStringLiteral("01"),        QStringLiteral("05/05/2024"),
                      QStringLiteral("1.234"),      QStringLiteral("12,000"),    QStringLiteral("4,500"),
                      QStringLiteral("01")};
    EXPECT_EQ(LateNoticeSubject(row), QStringLiteral("ORDEM DE COMPRA NRO.: 0000000100 EM ATRASO"));
    // The blanks that pad the item and its description are trimmed before the two are joined by a
    // hyphen. The quantity is set to the right in 17 characters, 12 blanks and then "7,500", with
    // one blank after it.
    EXPECT_EQ(LateNoticeBody(row), QStringLiteral("\nInformamos o atraso na entrega da ordem de compra: \n\n"
                                                  "Tipo/Nº da OC/Linha/Parcela: N/0000000100/01/01 \n"
                                                  "Data: 05/05/2024. Dias atraso:      1.234\n"
                                                  "Item: 01.001.0001-PARAFUSO\n"
                                                  "Qtde: ") +
                                       QString(12, u' ') + QStringLiteral("7,500 "));
}

TEST(ContactNoteRules, TextsAreCutInLinesOf55AndEnterPadsTheEnd)
{
    // A text is cut at fixed positions, not between words: 120 characters give lines of 55, 55 and
    // 10. Trailing blanks go first, and then the apostrophe, the tab and each line break character
    // become one blank apiece, so "\r\n" leaves two blanks at the end.
    const QString text120 = QString(55, u'a') + QString(55, u'b') + QString(10, u'c');
    EXPECT_EQ(NoteLines(text120), QStringList({QString(55, u'a'), QString(55, u'b'), QString(10, u'c')}));
    // Only trailing blanks are trimmed: a trailing line break stays as blanks.
    EXPECT_EQ(NoteLines(QStringLiteral("it's\tok\r\n   ")), QStringList({QStringLiteral("it s ok  ")}));
    // 6000 characters would need 110 lines, since 109 full ones hold 5995. The result stops at 99
    // and the rest of the text is dropped; the stored line number has two digits.
    EXPECT_EQ(NoteLines(QString(6000, u'x')).size(), 99);
    EXPECT_TRUE(NoteLines(QStringLiteral("   ")).isEmpty());

    // Enter fills the text up to the next multiple of 55 and adds one blank, on which the caret is
    // placed: 3 characters become 56 with the caret at 55, the first position of line two, and 60
    // become 111. A text that already ends on a multiple, such as 55 or 110, keeps its length, and
    // the caret goes to size less one there as well.
    const struct {
        int length;
        int padded;
    } enters[] = {{0, 56}, {3, 56}, {54, 56}, {55, 55}, {60, 111}, {110, 110}};
    for (const auto& e : enters) {
        const NoteEnter r = PadNoteOnEnter(QString(e.length, u'z'));
        EXPECT_EQ(r.text.size(), e.padded) << e.length;
        EXPECT_EQ(r.caret, e.padded - 1) << e.length;
    }
}

// ---------------------------------------------------------------- screens

class DetailFixture : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        mailOrder = ServerNeutral::InsertionOrder(db, QStringLiteral("GRLAEVML"));
        // The view is made again with a constant SYSDATE of 10/05/2024 09:00, so that days late,
        // revision dates and new-note times come out the same on each run. ANA's row is deleted
        // before it is inserted, so that one already there neither clashes with nor replaces the
        // name and address the notice tests expect.
        db.exec(QStringLiteral(
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*,"
            " TO_DATE('10052024 090000', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS;"
            "DELETE FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA';"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_EMAIL)"
            " VALUES ('ANA', 'Ana Paula Souza', 'ANA', 'ana@empresa.com');"
            "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO) VALUES ('AT', 'ATIVO')"));
        db.exec(LateInstalmentDetailRows());
    }
    // One test registers a factory for the detail window, and that registration does not belong to
    // the fixture. An empty one is put in its place so the factory does not carry over into the
    // next test.
    void TearDown() override
    {
        RegisterLateInstalmentDetail({});
        SignedInFixture::TearDown();
    }

    // The defaults name instalment 01 of order 0000000100 from supplier F/00015. Only the four
    // values the tests vary are parameters; the order type, the item and the order line are the
    // same for each hand-off.
    LateInstalmentHandOff handOff(const char* type = "F", const char* code = "00015", const char* oc = "0000000100",
                                  const char* instalment = "01") const
    {
        LateInstalmentHandOff h;
        h.MChaveRel = QString::fromLatin1(type);
        h.NChaveRel = QString::fromLatin1(code);
        h.OChaveRel = QStringLiteral("N");
        h.PChaveRel = QString::fromLatin1(oc);
        h.QChaveRel = QString::fromLatin1(instalment);
        h.SChaveRel = QStringLiteral("01.001.0001");
        h.TChaveRel = QStringLiteral("01");
        return h;
    }
    frmCeiQXOcaDet* openDetail(const LateInstalmentHandOff& h)
    {
        auto* d = showOwned(new frmCeiQXOcaDet(h));
        QCoreApplication::processEvents();
        return d;
    }
    // Setting the text alone is no key press, so Return follows to enter the date as a user would.
    // Pending events are then handled before the caller looks at the boxes or at cmdAlterar.
    static void typeDate(MaskEdBox* box, const QString& digits)
    {
        box->setFocus();
        box->setText(digits);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A disabled Qt button ignores the mouse. A test that expects an effect should therefore
    // assert first that the button is enabled, or a click that did nothing looks like a failed
    // write.
    static void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The column name is put into the statement as text because SQL cannot take an identifier as a
    // bound value. Pass only literal column names from the tests.
    QString header(const char* column)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM SUPAOCCD WHERE AOCCD_OC = '0000000100'")
                             .arg(QString::fromLatin1(column)));
    }
    // Returns the stored yyyymmdd text of instalment 01, read from the table and not from the
    // screen, so it shows what was really written.
    QString expected()
    {
        return db.scalar(QStringLiteral("SELECT AOCPC_DATA_PREV FROM SUPAOCPC WHERE AOCPC_OC = '0000000100'"
                                        " AND AOCPC_PARCELA = '01'"));
    }
    // Starts at row 1 because row 0 holds the titles, and keeps the order on the screen, so one
    // comparison checks both the content and the sorting.
    QStringList column(const frmCeiQXOcaDet* d, int c) const
    {
        QStringList cells;
        for (int r = 1; r < d->grdconsultaT->rows(); ++r)
            cells << d->grdconsultaT->textMatrix(r, c).trimmed();
        return cells;
    }
    // Counts the whole queue, not just the notices of one click, so the expected numbers add up
    // through a test.
    int mailRows() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAEVML")).toInt(); }
    // The order GRLAEVML's rows were queued in (the table has no key).
    QString mailOrder;
};

// The detail read by the engine alone: each part present or missing as its row is.
TEST_F(DetailFixture, TheEngineReadsEachPartOrReportsItMissing)
{
    struct Case {
        const char* name;
        const char* type;
        const char* code;
        const char* order;
        const char* instalment;
        bool supplier, terms, orderFound, instalmentFound;
    };
    // The parts are looked up independently of each other: an unknown supplier still gives the
    // order and its instalment, and an unknown instalment still gives the order. An unknown order
    // has no instalment to find, so both are missing there.
    const Case cases[] = {
        {"all parts", "F", "00015", "0000000100", "01", true, true, true, true},
        {"a supplier without terms", "F", "00016", "0000000200", "01", true, false, true, true},
        {"an unknown supplier", "F", "00099", "0000000100", "01", false, false, true, true},
        {"an unknown order", "F", "00015", "0000000999", "01", true, true, false, false},
        {"an unknown instalment", "F", "00015", "0000000100", "09", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The branch is passed as "MATRIZ  ", filled to eight characters, the same form the rows
        // inserted by the notes tests have.
        const LateInstalmentDetailKey key{CompanyCode,
                                          QStringLiteral("MATRIZ  "),
                                          QString::fromLatin1(c.type),
                                          QString::fromLatin1(c.code),
                                          QStringLiteral("N"),
                                          QString::fromLatin1(c.order),
                                          QStringLiteral("01"),
                                          QString::fromLatin1(c.instalment),
                                          QStringLiteral("01.001.0001")};
        const LateInstalmentDetail d = ReadLateInstalmentDetail(SessionDatabase(), key);
        EXPECT_EQ(d.supplier.has_value(), c.supplier);
        // The terms sit inside the supplier, so the supplier is tested first: an empty optional
        // must not be dereferenced, and no supplier counts as no terms.
        EXPECT_EQ(d.supplier && d.supplier->terms.has_value(), c.terms);
        EXPECT_EQ(d.order.has_value(), c.orderFound);
        EXPECT_EQ(d.instalment.has_value(), c.instalmentFound);
        // A missing part is no error. The empty optional is the only sign of it, so a caller must
        // test each part before using it.
        EXPECT_TRUE(d.notice.isEmpty());
    }

    const LateInstalmentDetailKey key{CompanyCode,         QStringLiteral("MATRIZ  "), QStringLiteral("F"),
                                      QStringLiteral("00015"), QStringLiteral("N"),        QStringLiteral("0000000100"),
                                      QStringLiteral("01"),  QStringLiteral("01"),       QStringLiteral("01.001.0001")};
    const LateInstalmentDetail d = ReadLateInstalmentDetail(SessionDatabase(), key);
    // Everything below dereferences these optionals, so the test has to stop here if one is empty.
    ASSERT_TRUE(d.supplier && d.supplier->terms && d.order && d.instalment);
    const SupplierDetailShown& s = *d.supplier;
    EXPECT_EQ(s.legalName.trimmed(), QStringLiteral("AÇOS F15 LTDA"));
    EXPECT_EQ(s.address, QStringLiteral("RUA A 00012  CENTRO SAO PAULO 01310-100 SP BRASIL"));
    EXPECT_EQ(s.taxNumber, QStringLiteral("61.234.567/0001-00"));
    EXPECT_EQ(s.status, QStringLiteral("AT - ATIVO"));
    EXPECT_EQ(QStringList({s.registered, s.updated}), Texts({"15/03/2019", "00/00/0000"}));
    EXPECT_EQ(s.addresses, QStringLiteral("a@x.com;b@x.com"));
    EXPECT_EQ(QStringList({s.terms->carrier, s.terms->transport, s.terms->delivery, s.terms->updated}),
              Texts({"T00020-TRANSP", "001-RODOVIARIO", "CIF", "01/03/2024"}));
    // The issue date comes twice: as text for the label and in the stored form, which is the one
    // CheckNewExpectedDate compares with.
    EXPECT_EQ(QStringList({d.order->buyer, d.order->issued, d.order->issueDate, d.order->product}),
              Texts({"01", "01/04/2024", "20240401", "01.001.0001-PARAFUSO SEXTAVADO"}));
    // As with the issue date, the expected date is held both as shown and as stored. Mixing them
    // up would make the same-date check see "05/05/2024", which is not in the yyyymmdd form its
    // other callers here pass.
    const InstalmentShown& p = *d.instalment;
    EXPECT_EQ(QStringList({p.need, p.contractual, p.expected, p.expectedDate}),
              Texts({"01/05/2024", "05/05/2024", "05/05/2024", "20240505"}));
    EXPECT_EQ(QStringList({p.ordered, p.received, p.accepted}), Texts({"10,000", "5,000", "4,000"}));

    // A person shows its CPF.
    const LateInstalmentDetail person = ReadLateInstalmentDetail(
        SessionDatabase(), {CompanyCode, QStringLiteral("MATRIZ  "), QStringLiteral("F"), QStringLiteral("00016"),
                            QStringLiteral("N"), QStringLiteral("0000000200"), QStringLiteral("01"),
                            QStringLiteral("01"), QStringLiteral("01.001.0001")});
    ASSERT_TRUE(person.supplier);
    // The same field holds either kind of tax number: a company's is grouped as
    // 61.234.567/0001-00, a person's is nine digits, a hyphen and two check digits.
    EXPECT_EQ(person.supplier->taxNumber, QStringLiteral("123456789-01"));
    EXPECT_EQ(person.supplier->addresses, QStringLiteral("o'brien@douro.com"));
}

// The supplier's late instalments: each column of the statement lands in its field,
// and the cells are made from the fields.
TEST_F(DetailFixture, TheSupplierLateInstalmentsAreTypedRowsWithTheirCells)
{
    // The statement is run directly, without a screen, so a column that moves in the select list
    // shows up here as a value in the wrong field.
    std::vector<SupplierLateInstalment> rows;
    for (DbReader r = SessionDatabase().read(SupplierLateInstalmentsSql(DbDialect, CompanyCode,
                                                                         QStringLiteral("MATRIZ  "),
                                                                         QStringLiteral("20240510"), QStringLiteral("F"),
                                                                         QStringLiteral("00015"), 0, 999999));
         !r.eof(); r.moveNext())
        rows.push_back(ReadSupplierLateInstalment(r));
    // The rows are indexed below, so a wrong count must stop the test before that.
    ASSERT_EQ(rows.size(), 2u);
    const SupplierLateInstalment& most = rows[0];
    EXPECT_EQ(QStringList({most.orderType, most.order, most.item.trimmed(), most.description.trimmed(),
                           most.unitOfMeasure.trimmed(), most.instalment, most.need, most.contractual, most.expected,
                           most.buyer, most.buyerName.trimmed(), most.line}),
              Texts({"N", "0000000100", "01.001.0001", "PARAFUSO SEXTAVADO", "UN", "02", "20240415", "20240420",
                     "20240420", "01", "CARLA", "01"}));
    // Days late run from the expected date to the fixed 10/05/2024: from 20/04 it is 10 days to
    // the end of April and 10 more, so 20. Instalment 01, expected on 05/05, is 5 days late and
    // comes second.
    EXPECT_EQ(most.daysLate, Decimal(20));
    EXPECT_EQ(most.ordered, Decimal(3));
    EXPECT_EQ(most.accepted, Decimal(0));

    // Each sortable value has a shown cell and a key cell. The date keys stay yyyymmdd because the
    // shown form sorts wrongly as text: "05/05/2024" comes before "20/04/2024", while "20240420"
    // comes before "20240505" as it should.
    const QStringList cells = SupplierLateInstalmentCells(rows[1]);
    ASSERT_EQ(cells.size(), DetailCol::Count);
    using namespace DetailCol;
    EXPECT_EQ(QStringList({cells[Need], cells[Contractual], cells[Expected], cells[DaysLate], cells[Ordered],
                           cells[Accepted]}),
              Texts({"01/05/2024", "05/05/2024", "05/05/2024", "5", "10,000", "4,000"}));
    EXPECT_EQ(QStringList({cells[NeedKey], cells[ContractualKey], cells[ExpectedKey], cells[DaysLateKey],
                           cells[OrderedKey], cells[AcceptedKey], cells[Line]}),
              Texts({"20240501", "20240505", "20240505", "5", "10,000", "4,000", "01"}));

    // The sender of the notices: the signed-in user's name and address, or none.
    const std::optional<NoticeSender> ana = ReadNoticeSender(SessionDatabase(), QStringLiteral("ANA"));
    // An unknown user gives an empty optional and not a sender with blank fields, so the result
    // has to be tested before its name or address is read.
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->name.trimmed(), QStringLiteral("Ana Paula Souza"));
    EXPECT_EQ(ana->email.trimmed(), QStringLiteral("ana@empresa.com"));
    EXPECT_FALSE(ReadNoticeSender(SessionDatabase(), QStringLiteral("NINGUEM")));
}

TEST_F(DetailFixture, TheLoadShowsTheSupplierTheOrderTheInstalmentAndItsLateInstalments)
{
    // Opens the real screen on the rows the engine tests read, so a difference here points to the
    // way the form fills its labels rather than to the queries.
    frmCeiQXOcaDet* d = openDetail(handOff());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dados do Fornecedor/Parcela da OC Detalhado"));
    EXPECT_EQ(d->lblRazaoSocial->text(), QStringLiteral("AÇOS F15 LTDA"));
    EXPECT_EQ(d->lblEndereco->text(), QStringLiteral("RUA A 00012  CENTRO SAO PAULO 01310-100 SP BRASIL"));
    EXPECT_EQ(d->lblCNPJ->text(), QStringLiteral("61.234.567/0001-00"));
    EXPECT_EQ(d->lblStatus->text(), QStringLiteral("AT - ATIVO"));
    EXPECT_EQ(d->lblDataCadastro->text(), QStringLiteral("15/03/2019"));
    EXPECT_EQ(d->lblDataAtu->text(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(d->lblEmailFornecedor->text(), QStringLiteral("a@x.com;b@x.com"));
    EXPECT_EQ(d->lblTransportadora->text(), QStringLiteral("T00020-TRANSP"));
    EXPECT_EQ(d->lblCondTransporte->text(), QStringLiteral("001-RODOVIARIO"));
    EXPECT_EQ(d->lblCondEntrega->text(), QStringLiteral("CIF"));
    EXPECT_EQ(d->lblDataAtuC->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(d->txtOC->text(), QStringLiteral("0000000100"));
    EXPECT_EQ(d->lblEmissao->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(d->lblProduto->text(), QStringLiteral("01.001.0001-PARAFUSO SEXTAVADO"));
    EXPECT_EQ(d->lblDescComprador->text().trimmed(), QStringLiteral("CARLA"));
    EXPECT_EQ(d->lblPrevista->text(), QStringLiteral("05/05/2024"));
    EXPECT_EQ(d->lblNecessidade->text(), QStringLiteral("01/05/2024"));
    EXPECT_EQ(QStringList({d->lblQtdEnc->text(), d->lblQtdRecebida->text(), d->lblQtdAceita->text()}),
              Texts({"10,000", "5,000", "4,000"}));
    // The supplier's late instalments, most late first; the one due in June is not late.
    EXPECT_EQ(column(d, 5), Texts({"02", "01"}));
    EXPECT_EQ(column(d, 9), Texts({"20", "5"}));
    EXPECT_EQ(column(d, 18), Texts({"3,000", "10,000"}));
    // Columns 0 to 5 are fixed, the last of them being the instalment number.
    EXPECT_EQ(d->grdconsultaT->fixedCols(), 6);
    EXPECT_TRUE(d->cmdEmailForn->isEnabled());
    EXPECT_EQ(boxes.count(), 0);

    // A person shows its CPF; a supplier without terms keeps the terms it showed.
    frmCeiQXOcaDet* other = openDetail(handOff("F", "00016", "0000000200"));
    EXPECT_EQ(other->lblCNPJ->text(), QStringLiteral("123456789-01"));
    EXPECT_TRUE(other->lblTransportadora->text().isEmpty());
    EXPECT_EQ(other->lblEmailFornecedor->text(), QStringLiteral("o'brien@douro.com"));
}

// One screen goes through the whole sequence: refused dates, an accepted one, the write, the notes
// window and a second try. The order matters, since the last step relies on the date the screen
// kept from the write.
TEST_F(DetailFixture, NewDatesAreCheckedAndAnAcceptedOneRaisesTheRevisionThenOpensTheNotes)
{
    frmCeiQXOcaDet* d = openDetail(handOff());
    const struct {
        const char* typed;
        QString message;
    } refused[] = {{"31022024", kNewDateInvalid},
                   {"05052024", kNewDateSameAsExpected},
                   {"10052024", kNewDateNotAfterToday},
                   {"11052024", kNewDateNotWorkingDay}};
    for (const auto& r : refused) {
        // Cleared for each date, so that the text compared below can only come from that date's
        // own check.
        boxes.clear();
        typeDate(d->txtNovaData, QString::fromLatin1(r.typed));
        EXPECT_EQ(boxes.texts(), QStringList({r.message})) << r.typed;
        EXPECT_FALSE(d->cmdAlterar->isEnabled());
    }
    // A refusal does not wipe the box: the last refused date is still there, shown through the
    // mask, for the user to correct.
    EXPECT_EQ(d->txtNovaData->text(), QStringLiteral("11/05/2024"));
    boxes.clear();
    typeDate(d->txtNovaData, QStringLiteral("14052024"));
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_TRUE(d->cmdAlterar->isEnabled());
    click(d->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();

    // Only the expected date moves. The contractual date keeps 05/05/2024, so the date agreed with
    // the supplier can still be compared with the new one.
    EXPECT_EQ(expected(), QStringLiteral("20240514"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AOCPC_DATA_CONT FROM SUPAOCPC WHERE AOCPC_OC = '0000000100'"
                                       " AND AOCPC_PARCELA = '01'")),
              QStringLiteral("20240505"));
    // The same change updates the order's header: the revision goes from "07" to "08" through the
    // two-digit counter, with the user and the fixed current day as reviser and revision date. The
    // authorisation fields end up empty, which is stored as eight zeros for the date and 15 blanks
    // for the name.
    EXPECT_EQ(header("AOCCD_REVISAO"), QStringLiteral("08"));
    EXPECT_EQ(header("AOCCD_REVISOR").trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(header("AOCCD_DATA_REV"), QStringLiteral("20240510"));
    EXPECT_EQ(header("AOCCD_DATA_AUTO"), QStringLiteral("00000000"));
    EXPECT_EQ(header("AOCCD_AUTORIZADOR"), QString(15, u' '));
    // The other instalments of the order keep their dates.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AOCPC_DATA_PREV FROM SUPAOCPC WHERE AOCPC_PARCELA = '02'")),
              QStringLiteral("20240420"));

    // The notes open by themselves after a successful change. The detail is disabled while they
    // are open, and closing them must enable it again, or the user could not go on.
    frmCeiQXOcaAco* notes = shownWindow<frmCeiQXOcaAco>();
    ASSERT_NE(notes, nullptr);
    activeOwned(notes);
    EXPECT_FALSE(d->isEnabled());
    // The subject is put together from order, line and instalment, so the note can be traced to
    // the instalment whose date changed.
    EXPECT_EQ(notes->txtAssunto->text(), QStringLiteral("OC: 0000000100/01/01"));
    EXPECT_EQ(notes->txtResponsavel->text().trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(notes->txtDataIni->text(), QStringLiteral("10/05/2024"));
    // The supplier's key travels in two fields of the notes window, the type and then the code.
    EXPECT_EQ(notes->QChaveRel->text() + notes->SChaveRel->text(), QStringLiteral("F00015"));
    EXPECT_TRUE(notes->cmdIncluir->isEnabled());
    notes->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->isEnabled());

    // The screen holds the date it wrote: the same date again is refused as equal.
    boxes.clear();
    // If the screen still held 05/05/2024, the same date would pass the check a second time and a
    // further click would raise the revision to "09" for no change.
    typeDate(d->txtNovaData, QStringLiteral("14052024"));
    EXPECT_EQ(boxes.texts(), QStringList({kNewDateSameAsExpected}));
    EXPECT_EQ(header("AOCCD_REVISAO"), QStringLiteral("08"));
}

// The state of the order can change between the check of the date and the click. Here the date is
// accepted and cmdAlterar is enabled first, and only then is the order closed in the database, so
// the refusal has to come from what the write itself finds there.
TEST_F(DetailFixture, AnOrderClosedOrRevisedMeanwhileWritesNothing)
{
    frmCeiQXOcaDet* d = openDetail(handOff());
    typeDate(d->txtNovaData, QStringLiteral("14052024"));
    ASSERT_TRUE(d->cmdAlterar->isEnabled());
    db.exec(QStringLiteral("UPDATE SUPAOCCD SET AOCCD_DATA_FECHA = '20240510' WHERE AOCCD_OC = '0000000100'"));
    click(d->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList({kOrderClosed}));
    EXPECT_EQ(expected(), QStringLiteral("20240505"));
    EXPECT_EQ(header("AOCCD_REVISAO"), QStringLiteral("07"));
    EXPECT_EQ(shownWindow<frmCeiQXOcaAco>(), nullptr);
    EXPECT_TRUE(d->cmdLimpar->isEnabled());

    // Another user holding the order: the lock message, nothing written, no notes.
    db.exec(QStringLiteral("UPDATE SUPAOCCD SET AOCCD_DATA_FECHA = '00000000'"));
    boxes.clear();
    {
        // The other user holds the order only while this object lives, so the click has to stay
        // inside the braces.
        OtherUser other(db);
        click(d->cmdAlterar);
    }
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário")}));
    EXPECT_EQ(expected(), QStringLiteral("20240505"));
    EXPECT_EQ(shownWindow<frmCeiQXOcaAco>(), nullptr);
    // Neither a closed order nor a lock ends the program: both are reported and the screen stays
    // open.
    EXPECT_EQ(ends, 0);
}

// The list and the detail work on each other here: the list opens the detail through the
// registered factory, and the detail writes back into the list's QChaveRel which instalment it
// shows and, at the end, that it was closed.
TEST_F(DetailFixture, TheListHandsItsQueriedBandAndADoubleClickSwitchesInstalment)
{
    auto* list = open<frmCeiQXOca>();
    QTest::mouseClick(list->cmdConsultar, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The list opens the detail through this registered function, so it must be set before the
    // double click.
    RegisterLateInstalmentDetail([](const LateInstalmentHandOff& h) { return new frmCeiQXOcaDet(h); });
    // A days box edited after the query changes nothing the detail lists.
    list->txtDiasLimiteMin->setText(QStringLiteral("abc"));
    // The row is searched for by instalment and order, because its place in the list depends on
    // the sorting. If nothing matches, the loop stops at the row count and the assertion after it
    // fails before a cell outside the grid is clicked.
    int row = 1;
    while (row < list->grdconsulta->rows() && (list->grdconsulta->textMatrix(row, 9) != u"01" ||
                                               list->grdconsulta->textMatrix(row, 4).trimmed() != u"0000000100"))
        ++row;
    ASSERT_LT(row, list->grdconsulta->rows());
    DoubleClickCell(*list->grdconsulta, row, 4);
    QCoreApplication::processEvents();
    frmCeiQXOcaDet* d = shownWindow<frmCeiQXOcaDet>();
    ASSERT_NE(d, nullptr);
    activeOwned(d);
    QCoreApplication::processEvents();
    EXPECT_EQ(column(d, 5), Texts({"02", "01"}));

    // Row 1 is the most overdue instalment, 02. The double click makes the open detail show it in
    // place of 01.
    DoubleClickCell(*d->grdconsultaT, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->txtParcelaOC->text(), QStringLiteral("02"));
    EXPECT_EQ(d->lblPrevista->text(), QStringLiteral("20/04/2024"));
    // The list is told about the switch at once, while the detail is still open.
    EXPECT_EQ(list->QChaveRel->text(), QStringLiteral("02"));

    d->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isEnabled());
    // Closing replaces the instalment number with the word "Voltar", and the list is enabled
    // again.
    EXPECT_EQ(list->QChaveRel->text(), QStringLiteral("Voltar"));
}

TEST_F(DetailFixture, NoticesQueueOneRowPerLateInstalmentToTheWholePurchasingAddresses)
{
    frmCeiQXOcaDet* d = openDetail(handOff());
    click(d->cmdEmailForn);
    EXPECT_EQ(boxes.count(), 0);
    // The queue gets one row for each late instalment, not one for the supplier. The rows are read
    // below, so the count must hold first.
    ASSERT_EQ(mailRows(), 2);
    DbReader r = SessionDatabase().read(QStringLiteral(
        "SELECT DE, DENOME, PARA, ASSUNTO, MENSAGEM, DATAEFE FROM GRLAEVML ORDER BY ") + mailOrder);
    EXPECT_EQ(r.text(0).trimmed(), QStringLiteral("ana@empresa.com"));
    EXPECT_EQ(r.text(1).trimmed(), QStringLiteral("Ana Paula Souza"));
    EXPECT_EQ(r.text(2).trimmed(), QStringLiteral("a@x.com;b@x.com"));
    EXPECT_EQ(r.text(3).trimmed(), QStringLiteral("ORDEM DE COMPRA NRO.: 0000000100 EM ATRASO"));
    // The comma expression moves to the second queued row before reading its message; without the
    // move this would be the first notice again.
    const QString second = (r.moveNext(), r.text(4));
    // The second notice is for instalment 01, with 10 ordered and 4 accepted, so 6,000 are
    // outstanding.
    EXPECT_TRUE(second.trimmed().endsWith(QStringLiteral("Qtde: ") + QString(12, u' ') + QStringLiteral("6,000")))
        << second.toStdString();
    EXPECT_TRUE(second.startsWith(QStringLiteral("\nInformamos")));
    // Lines in the body are separated by a line feed alone.
    EXPECT_FALSE(second.contains(u'\r'));
    EXPECT_TRUE(r.isNull(5));

    // A supplier named with an apostrophe, whose address has one too, queues as well.
    frmCeiQXOcaDet* douro = openDetail(handOff("F", "00016", "0000000200"));
    click(douro->cmdEmailForn);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(mailRows(), 3);
    // In descending order the newest row comes first, and scalar reads that one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PARA FROM GRLAEVML ORDER BY %1 DESC").arg(mailOrder)).trimmed(),
              QStringLiteral("o'brien@douro.com"));

    // Purchasing addresses that together pass the 250 characters of the To list are
    // refused whole, with a word, and nothing is queued.
    QStringList many;
    // Each added address has 40 letters and "@x.com", 46 characters in all. Six of them make 276,
    // which passes 250 even before the separators and the supplier's two short addresses are
    // counted.
    for (int i = 4; i <= 9; ++i)
        many << QStringLiteral("('F', '00015', 'ORDEM-COMPRA-%1', '%2@x.com')").arg(i).arg(QString(40, QChar(u'a' + i)));
    db.exec(QStringLiteral("INSERT INTO SUPAMAIL VALUES ") + many.join(u','));
    frmCeiQXOcaDet* longList = openDetail(handOff());
    click(longList->cmdEmailForn);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Lista de e-mails excede 250 caracteres, verifique e corrija")}));
    EXPECT_EQ(mailRows(), 3);
    // The refused send leaves the focus on cmdFim.
    EXPECT_TRUE(longList->cmdFim->hasFocus());
    boxes.clear();
    // The comparison is made on text, so it removes the identifiers ending in 4 to 9 that were
    // added above and keeps the supplier's own addresses. Otherwise the next click could be
    // refused for the length of the list and not for the missing sender address.
    db.exec(QStringLiteral("DELETE FROM SUPAMAIL WHERE AMAIL_IDENTIFICA > 'ORDEM-COMPRA-3'"));

    // A user without an address queues nothing.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_EMAIL = '' WHERE AMATR_MATRICULA = 'ANA'"));
    frmCeiQXOcaDet* again = openDetail(handOff());
    click(again->cmdEmailForn);
    EXPECT_EQ(boxes.texts(), QStringList({kNoticeNoUserAddress}));
    EXPECT_EQ(mailRows(), 3);
}

// Adds the notes window to the detail fixture, so the fixed server time, the user ANA and the
// supplier's rows are there as well. Its two counting helpers read whole tables and so suit tests
// that deal with a single note.
class NotesFixture : public DetailFixture {
protected:
    frmCeiQXOcaAco* openNotes()
    {
        ContactNoteHandOff h;
        h.responsible = UserId;
        h.responsibleName = QStringLiteral("Ana Paula Souza");
        h.ddmmyyyy = QStringLiteral("10052024");
        // The time handed over, 09:30, differs from the server's 09:00, so a test can tell where a
        // note's time came from: a first note is stored with 0930000000, while one prepared by
        // cmdLimpar shows 09:00:00.
        h.hhmmss = QStringLiteral("093000");
        h.subject = QStringLiteral("OC: 0000000100/01/01");
        h.supplierType = QStringLiteral("F");
        h.supplierCode = QStringLiteral("00015");
        auto* n = showOwned(new frmCeiQXOcaAco(h));
        QCoreApplication::processEvents();
        return n;
    }
    // Gives each stored line as its number and length, for example "03:9". The length is taken
    // without trimming, so padding written to the table would show up.
    QStringList lines() const
    {
        QStringList out;
        DbReader r = SessionDatabase().read(
            QStringLiteral("SELECT AEMHO_LINHA, AEMHO_DESCRICAO FROM SUPAEMHO ORDER BY AEMHO_LINHA"));
        for (; !r.eof(); r.moveNext())
            out << r.text(0) + u':' + QString::number(r.text(1).size());
        return out;
    }
    int headers() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPAEMHC")).toInt(); }
};

// Follows one note through its states. The enabled buttons tell which one the window is in:
// cmdIncluir alone stands for a note not yet recorded, cmdAlterar and cmdExcluir for one that is
// stored. The two sets are never enabled together in these tests.
TEST_F(NotesFixture, ANoteIsRecordedChangedAndDeletedWhole)
{
    frmCeiQXOcaAco* n = openNotes();
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Acompanhamento da Ordem de Compra"));
    EXPECT_EQ(enabledButtons(n), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));
    // With no notes the grid still has its title row and one empty row, so a row count of 2 does
    // not mean that a note exists.
    EXPECT_EQ(n->grdconsultaT->rows(), 2);
    EXPECT_TRUE(n->grdconsultaT->textMatrix(1, 0).isEmpty());

    // The checks, in order.
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.texts(), Texts({"O nome do contato deverá ser informado. Verifique e corrija"}));
    // The name has 27 characters and is stored cut to 20, which is why the record below ends in
    // "DE O".
    n->txtContato->setText(QStringLiteral("MARCOS DA SILVA DE OLIVEIRA"));
    boxes.clear();
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.texts(), Texts({"O descritivo do assunto deverá ser informado. Verifique e corrija"}));
    EXPECT_EQ(headers(), 0);

    // 55 and 55 characters fill two lines, and the nine of "it's\ndone" make the third. The
    // apostrophe and the line break are each stored as one blank, so the length stays 9.
    n->txtObservacoes->setPlainText(QString(55, u'a') + QString(55, u'b') + QStringLiteral("it's\ndone"));
    boxes.clear();
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(lines(), Texts({"01:55", "02:55", "03:9"}));
    // The stored time has ten digits: the six of 093000 followed by four zeros.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AEMHC_NOME_CONT || '|' || AEMHC_HORA || '|' || AEMHC_DATA"
                                       " FROM SUPAEMHC")),
              QStringLiteral("MARCOS DA SILVA DE O|0930000000|20240510"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AEMHO_DESCRICAO FROM SUPAEMHO WHERE AEMHO_LINHA = '03'")),
              QStringLiteral("it s done"));
    EXPECT_EQ(enabledButtons(n), Texts({"cmdAlterar", "cmdExcluir", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(n->grdconsultaT->textMatrix(1, 0), QStringLiteral("10/05/2024"));
    EXPECT_EQ(n->grdconsultaT->textMatrix(1, 1), QStringLiteral("09:30:00"));
    EXPECT_EQ(n->grdconsultaT->textMatrix(1, 5).trimmed(), QStringLiteral("ANA"));

    n->txtContato->setText(QStringLiteral("PATRICIA"));
    // The new text needs only two lines, 55 and 5. The old third line must go with the change, or
    // the note would end in a remnant of its former text.
    n->txtObservacoes->setPlainText(QString(60, u'c'));
    click(n->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(lines(), Texts({"01:55", "02:5"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AEMHC_NOME_CONT FROM SUPAEMHC")).trimmed(), QStringLiteral("PATRICIA"));

    click(n->cmdExcluir);
    EXPECT_EQ(boxes.count(), 0);
    // Header and lines are both gone; lines left without their header would belong to no note.
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(lines().isEmpty());
    // The deleted note's texts stay, ready to be recorded again.
    EXPECT_EQ(enabledButtons(n), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));
    EXPECT_EQ(n->txtContato->text().trimmed(), QStringLiteral("PATRICIA"));
}

// A refused check leaves the contact and the subject as they will be stored, but without
// the blanks their columns pad them with: keys typed at the end of the contact land right
// after its text, and the note is recorded with what was typed.
TEST_F(NotesFixture, ARefusedCheckLeavesTheBoxesUnpaddedAndTypingGoesOnAfterTheText)
{
    frmCeiQXOcaAco* n = openNotes();
    n->txtContato->setFocus();
    QTest::keyClicks(n->txtContato, QStringLiteral("MARCOS"));
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.texts(), Texts({"O descritivo do assunto deverá ser informado. Verifique e corrija"}));
    EXPECT_EQ(n->txtContato->text(), QStringLiteral("MARCOS"));
    EXPECT_EQ(n->txtAssunto->text(), QStringLiteral("OC: 0000000100/01/01"));

    n->txtContato->setFocus();
    // Moves the caret behind the last character without selecting anything, so the keys are added
    // to the name. If the refused check had left padding in the box, SILVA would land after those
    // blanks.
    n->txtContato->end(false);
    QTest::keyClicks(n->txtContato, QStringLiteral(" SILVA"));
    EXPECT_EQ(n->txtContato->text(), QStringLiteral("MARCOS SILVA"));
    n->txtObservacoes->setPlainText(QStringLiteral("Prazo combinado com o fornecedor"));
    boxes.clear();
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AEMHC_NOME_CONT FROM SUPAEMHC")).trimmed(), QStringLiteral("MARCOS SILVA"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AEMHC_ASSUNTO FROM SUPAEMHC")).trimmed(),
              QStringLiteral("OC: 0000000100/01/01"));
}

// A typed "Ω" vanished from a note without a word: every box of the note is checked
// before the write, and a character the database cannot hold is refused with its box.
TEST_F(NotesFixture, ACharacterTheDatabaseCannotHoldIsRefusedWithItsBoxAndNothingIsWritten)
{
    frmCeiQXOcaAco* n = openNotes();
    // The contact is valid here, so the refusal can only come from the note's text, and the
    // message must name that box.
    n->txtContato->setText(QStringLiteral("MARCOS"));
    n->txtObservacoes->setPlainText(QStringLiteral("Resistência de 10 kΩ entregue"));
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList(QStringLiteral("O caractere \"Ω\" de Observações não pode ser gravado no "
                                                        "banco de dados, verifique e corrija.")));
    EXPECT_EQ(boxes.last().style, Mb::Exclamation);
    EXPECT_TRUE(n->txtObservacoes->hasFocus());
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(lines().isEmpty());
    // The screen as typed: nothing padded or changed.
    EXPECT_EQ(n->txtContato->text(), QStringLiteral("MARCOS"));
    EXPECT_EQ(n->txtObservacoes->toPlainText(), QStringLiteral("Resistência de 10 kΩ entregue"));
    EXPECT_EQ(enabledButtons(n), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));

    // The contact's name is checked first, and so is a change.
    boxes.clear();
    n->txtContato->setText(QStringLiteral("Ł. WAŁĘSA"));
    // The text still holds its "Ω" at this point. Only the "Ł" of the contact is reported, which
    // shows that the contact is checked first and that checking stops at the first refusal.
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList(QStringLiteral("O caractere \"Ł\" de Contato não pode ser gravado no "
                                                        "banco de dados, verifique e corrija.")));
    EXPECT_TRUE(n->txtContato->hasFocus());

    boxes.clear();
    n->txtContato->setText(QStringLiteral("MARCOS"));
    n->txtObservacoes->setPlainText(QStringLiteral("Resistência de 10 kohm entregue"));
    click(n->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(headers(), 1);
    // The note is stored by now, so this goes through cmdAlterar. The refusal has to come before
    // the old lines are touched: the stored line must still read as it did.
    n->txtObservacoes->setPlainText(QStringLiteral("Ω"));
    click(n->cmdAlterar);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(AEMHO_DESCRICAO) FROM SUPAEMHO")),
              QStringLiteral("Resistência de 10 kohm entregue"));
    EXPECT_EQ(ends, 0);
}

TEST_F(NotesFixture, AFailedLineLeavesNoPartOfTheNote)
{
    ServerNeutral::RefuseWrites(db, QStringLiteral("fail_line"), QStringLiteral("INSERT"), QStringLiteral("SUPAEMHO"),
                                QStringLiteral("disk full"), QStringLiteral("NEW.AEMHO_LINHA = '02'"));
    frmCeiQXOcaAco* n = openNotes();
    n->txtContato->setText(QStringLiteral("MARCOS"));
    n->txtObservacoes->setPlainText(QString(120, u'x'));
    click(n->cmdIncluir);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(lines().isEmpty());
}

// Goes through the ways a write can be turned down without ending the program. After each one the
// tables and buttons must match, so that the user can simply try again.
TEST_F(NotesFixture, LocksAndRefusedDeletesLeaveTheNoteAsItWas)
{
    frmCeiQXOcaAco* n = openNotes();
    n->txtContato->setText(QStringLiteral("MARCOS"));
    n->txtObservacoes->setPlainText(QStringLiteral("primeira"));
    {
        OtherUser other(db);
        click(n->cmdIncluir);
    }
    // The texts are compared exactly: recording reports the lock with a final full stop, changing
    // reports it without one.
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário."}));
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(enabledButtons(n), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));

    boxes.clear();
    // The same click succeeds once the lock is gone, with nothing typed again, so the refused
    // attempt kept the boxes as they were.
    click(n->cmdIncluir);
    ASSERT_EQ(headers(), 1);
    {
        OtherUser other(db);
        click(n->cmdAlterar);
    }
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));

    // Only the delete of the header is refused. The line must still be there afterwards, so a
    // delete that removes the lines has to be undone as a whole when the header cannot go.
    ServerNeutral::RefuseWrites(db, QStringLiteral("keep_note"), QStringLiteral("DELETE"), QStringLiteral("SUPAEMHC"),
                                QStringLiteral("referenced"));
    boxes.clear();
    click(n->cmdExcluir);
    EXPECT_EQ(boxes.texts(), Texts({"Acompanhamento não pode ser excluido, há registros associados a ela"}));
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(lines(), Texts({"01:8"}));
    EXPECT_EQ(ends, 0);

    // A note deleted by someone else meanwhile: "&Alterar" writes no orphan lines.
    ServerNeutral::DropRefusal(db, QStringLiteral("keep_note"), QStringLiteral("SUPAEMHC"));
    // The refusal set up above had to be dropped first, or it would stop this delete of the header
    // too.
    db.exec(QStringLiteral("DELETE FROM SUPAEMHO; DELETE FROM SUPAEMHC;"));
    boxes.clear();
    click(n->cmdAlterar);
    EXPECT_TRUE(lines().isEmpty());
    // With its note gone, the window goes back to the state in which the text can be recorded as a
    // new one.
    EXPECT_EQ(enabledButtons(n), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));
}

TEST_F(NotesFixture, EnterPadsTheTextToTheNextLineAndTheListPicksANote)
{
    // The older note is inserted first, so the order expected below comes from sorting and not
    // from the order of insertion. Only the older one has a text line.
    db.exec(QStringLiteral(
        "INSERT INTO SUPAEMHC VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240502', '1400000000', 'JOANA', 'ANTIGA',"
        " 'ANA');"
        "INSERT INTO SUPAEMHO VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240502', '1400000000', '01', 'texto antigo');"
        "INSERT INTO SUPAEMHC VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240508', '0800000000', 'PEDRO', 'NOVA',"
        " 'ANA');"));
    frmCeiQXOcaAco* n = openNotes();
    // Newest first.
    EXPECT_EQ(n->grdconsultaT->textMatrix(1, 0), QStringLiteral("08/05/2024"));
    EXPECT_EQ(n->grdconsultaT->textMatrix(2, 0), QStringLiteral("02/05/2024"));

    n->txtObservacoes->setFocus();
    QTest::keyClicks(n->txtObservacoes, QStringLiteral("abc"));
    QTest::keyClick(n->txtObservacoes, Qt::Key_Return);
    // The 3 typed characters and 53 blanks make 56, and the caret at 55 stands where the second
    // line of 55 begins.
    EXPECT_EQ(n->txtObservacoes->toPlainText(), QStringLiteral("abc") + QString(53, u' '));
    EXPECT_EQ(n->txtObservacoes->textCursor().position(), 55);
    // Enter with Ctrl adds nothing: the text keeps its 56 characters.
    QTest::keyClick(n->txtObservacoes, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(n->txtObservacoes->toPlainText().size(), 56);

    // Row 2 is the note of 02/05/2024. Picking it loads its contact, text and date and switches
    // the buttons to those of a stored note.
    DoubleClickCell(*n->grdconsultaT, 2, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(n->txtContato->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(n->txtObservacoes->toPlainText(), QStringLiteral("texto antigo"));
    EXPECT_EQ(n->txtDataIni->text(), QStringLiteral("02/05/2024"));
    EXPECT_EQ(enabledButtons(n), Texts({"cmdAlterar", "cmdExcluir", "cmdFim", "cmdLimpar"}));

    // "&Limpar" prepares a further note under the server's time, keeping the texts.
    click(n->cmdLimpar);
    EXPECT_EQ(n->txtDataIni->text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(n->txtInicio->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(n->txtContato->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(enabledButtons(n), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));
}

}  // namespace
