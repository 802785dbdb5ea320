// "Consulta e-mails Enviados/Recebidos" as Ana uses it: what she sent and received on a
// small fixture, the filters and Enter checks, the body and attachments of a row, the
// sort, and the printed list.
#include "MailFixture.h"

#include "common/ui/ReportFrame.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "mail/MailQuery.h"
#include "mail/ui/frmConEMLGer.h"
#include "platform/Clock.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/ReportLayout.h"

#include <QCheckBox>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The user's own address: query() takes it as default, and the expected Kind values rest on it. A
// message sent from it counts as EN, one that has it in the To or blind-copy list as RE.
const QString kAnaMail = QStringLiteral("ana.avila@horizonte.com.br");
const QString kBruno = QStringLiteral("bruno.tavares@horizonte.com.br");
const QString kCecilia = QStringLiteral("cecilia.moura@horizonte.com.br");

// One GRLAEVML record as text. The last three members default to empty strings, so an initializer
// may stop after the delivery time. Cc comes before Bcc here, and swapping them in an initializer
// still compiles.
struct Row {
    const char* from;
    const char* to;
    const char* cc;
    const char* bcc;
    const char* subject;
    const char* body;
    const char* sent;       // "YYYY-MM-DD HH:MM:SS"
    const char* delivered;  // nullptr: pending
    const char* document = "";
    const char* number = "";
    const char* attachment1 = "";
};

// Fixture with eight messages: five sent by the user, one of them to themselves, two more
// received, and one that is not theirs. The self-sent one counts on both sides, so an unfiltered
// query gives eight rows, five EN and three RE. Adding or redating a message here shifts the
// expected lists and counts in the tests below.
class MailQuery : public MailFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because add() writes through the db it provides.
        MailFixture::SetUp();
        // A fixed present keeps the results independent of the day the tests run. The messages
        // added here are all dated earlier.
        Clock::fix(QDateTime(QDate(2025, 3, 20), QTime(10, 0)));
        const QString a = kAnaMail, b = kBruno, c = kCecilia;
        // The own address is the second entry of the To list, after a blank and with another blank
        // behind it, so the match has to trim entries. Delivery comes 70 seconds after sending, in
        // another minute, which lets a test tell which of the two times is shown.
        add({"bruno.tavares@horizonte.com.br", "cecilia.moura@horizonte.com.br; ana.avila@horizonte.com.br ", "",
             "diretoria@horizonte.com.br", "Recebimento de material", "corpo recebido", "2025-03-11 08:00:00",
             "2025-03-11 08:01:10"});
        // Sent and delivered, with a blind copy and no open copy. It is the row that shows the
        // blind-copy list of the user's own mail.
        add({"ana.avila@horizonte.com.br", "bruno.tavares@horizonte.com.br", "", "cecilia.moura@horizonte.com.br",
             "Pedido aprovado", "corpo enviado", "2025-03-10 09:00:00", "2025-03-10 09:05:30", "", "", ""});
        // Pending: DATAEFE is NULL, so the date shown and filtered has to come from DATAENVIO. The
        // third address is an open copy, which the recipient filter is tested on.
        add({"ana.avila@horizonte.com.br", "bruno.tavares@horizonte.com.br", "cecilia.moura@horizonte.com.br", "",
             "Ação corretiva", "corpo pendente", "2025-03-12 14:20:00", nullptr});
        // The own address stands only in the blind-copy list and the message is still pending, yet
        // it must be listed as received.
        add({"cecilia.moura@horizonte.com.br", "bruno.tavares@horizonte.com.br", "", "ana.avila@horizonte.com.br",
             "Cópia oculta para Ana", "corpo oculto", "2025-03-13 10:00:00", nullptr});
        // Sender and recipient are both the user, so one record yields an EN row and an RE row.
        add({"ana.avila@horizonte.com.br", "ana.avila@horizonte.com.br", "", "", "Lembrete", "para mim",
             "2025-03-09 07:00:00", "2025-03-09 07:00:45"});
        // Juliana's address contains Ana's: not Ana's mail.
        add({"bruno.tavares@horizonte.com.br", "juliana.avila@horizonte.com.br", "", "", "Particular da Juliana",
             "corpo da juliana", "2025-03-15 09:00:00", "2025-03-15 09:00:20"});
        // Two notices of one order that differ only in their bodies.
        add({"ana.avila@horizonte.com.br", "vendas@fornecedor.com.br", "", "", "Aviso de atraso",
             "A parcela 01 está em atraso.", "2025-03-14 11:00:00", nullptr, "OC", "0000012345"});
        // Sender, recipient, subject, minute, document and number equal those of the previous
        // notice. A lookup of the body by these values alone could not tell the two rows apart.
        add({"ana.avila@horizonte.com.br", "vendas@fornecedor.com.br", "", "", "Aviso de atraso",
             "A parcela 02 está em atraso.", "2025-03-14 11:00:00", nullptr, "OC", "0000012345"});
        (void)a, (void)b, (void)c;
    }
    void TearDown() override
    {
        // A null date-time takes back the fixed moment set in SetUp, as the clock is shared beyond
        // this fixture.
        Clock::fix(QDateTime());
        // DbDialect is global and query() reads it on each call, so it is put back to a known
        // value before the next test.
        DbDialect = QStringLiteral("ORACLE");
        MailFixture::TearDown();
    }

    // Inserts one record with its texts blank-padded to the widths given here. Tests that read
    // untrimmed cells depend on the padding: the sender, for example, is expected as 50
    // characters.
    void add(const Row& r)
    {
        const auto t = [](const char* s, int n) {
            // Quotes are doubled because the value goes into the SQL text as a literal; the
            // address with an apostrophe in the whole-entry test needs this. leftJustified pads
            // but does not cut, so a text longer than n stays longer.
            return u'\'' + QString::fromUtf8(s).replace(u'\'', QStringLiteral("''")).leftJustified(n, u' ') + u'\'';
        };
        // COPIAESC takes the blind copies and COPIA the open ones, and the blind copies come
        // first, the reverse of their order in Row. ANEXO2 is always stored blank, which gives the
        // attachment test its empty cell.
        db.exec(QStringLiteral("INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, "
                               "ASSUNTO, MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE) VALUES (") +
                t(r.from, 50) + u',' + t("Nome", 40) + u',' + t(r.to, 250) + u',' + t("", 40) +
                u',' + TestDb::dateTime(QLatin1String(r.sent)) + u',' + t(r.bcc, 250) +
                u',' + t(r.cc, 250) + u',' + t(r.subject, 80) + u',' + t(r.body, 2000) + u',' +
                t(r.attachment1, 150) + u',' + t("", 150) + u',' + t(r.document, 10) + u',' + t(r.number, 10) +
                u',' +
                (r.delivered ? TestDb::dateTime(QLatin1String(r.delivered)) : QStringLiteral("NULL")) +
                u')');
    }

    // The rows the statement returns, as "EN|subject" in order.
    QStringList query(const MailQueryFilters& f, const QString& own = kAnaMail)
    {
        // Runs the statement without the screen: MailQuerySql builds it from the filters and the
        // own address, and ReadMailRow turns each record into grid cells. Filter tests can
        // therefore compare rows without going through the input checks.
        QStringList out;
        DbReader r = SessionDatabase().read(MailQuerySql(f, own, DbDialect));
        MailRowCells cells;
        for (; !r.eof(); r.moveNext()) {
            ReadMailRow(r, cells);
            out << cells[MailCol::Kind] + u'|' + cells[MailCol::Subject];
        }
        return out;
    }

    // The screen is handed to showOwned, so a test that needs a fresh one in the same run calls
    // deleteOwned() first instead of deleting it itself.
    frmConEMLGer* open() { return showOwned(new frmConEMLGer); }

    // Reads one column from row 1 down, since row 0 holds the titles. Index i of the result is
    // grid row i + 1, hence the + 1 after indexOf in the tests. A subject that is not found gives
    // -1 and so lands on the title row.
    static QStringList column(frmConEMLGer* s, int col)
    {
        QStringList out;
        for (int r = 1; r < s->grdconsulta->rows(); ++r)
            out << s->grdconsulta->textMatrix(r, col);
        return out;
    }
    // Stops at MailCol::Shown, so hidden columns do not appear in the expected titles.
    static QStringList titles(frmConEMLGer* s)
    {
        QStringList out;
        for (int c = 0; c < MailCol::Shown; ++c)
            out << s->grdconsulta->textMatrix(0, c);
        return out;
    }
    // The key goes to the widget only after it has the focus, and pending events are then
    // processed so that focus moves and queries are done before the caller checks them.
    static void enter(QWidget* w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The box takes the focus before its text is set, so moving to the next widget really leaves
    // it and runs what the screen does on leaving.
    static void typeInto(MaskEdBox* box, const QString& digits)
    {
        box->setFocus();
        box->setText(digits);
    }
    // A click on the box itself (the check box is wider than its caption).
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCoreApplication::processEvents();
    }
};

TEST_F(MailQuery, BothBoxesListSentAndReceivedNewestFirstWithTheirHiddenKeys)
{
    // Opened through the menu, unlike the other tests, which create the screen directly; this also
    // covers the menu entry.
    auto* s = openFromMenu<frmConEMLGer>(QStringLiteral("mnuConEMLGer"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral(
        "Consulta e-mails Enviados/Recebidos - ANA (Metalúrgica Horizonte Indústria e Comércio Ltda) - ")));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    click(s->cmdConsultar);
    ASSERT_TRUE(s->grdconsulta->isVisible());
    EXPECT_EQ(titles(s), Texts({"", "De/Para", "Assunto", "Enviado/Recebido em", "Documento", "Número",
                                "Copia Oculta/Para", "Copia", "Anexo", "Anexo"}));
    // The self-sent reminder twice; Juliana's mail not at all; the notices both.
    EXPECT_EQ(column(s, MailCol::Subject),
              Texts({"Aviso de atraso", "Aviso de atraso", "Cópia oculta para Ana", "Ação corretiva",
                     "Recebimento de material", "Pedido aprovado", "Lembrete", "Lembrete"}));
    EXPECT_EQ(column(s, MailCol::Date).mid(0, 2), Texts({"14/03/2025 11:00", "14/03/2025 11:00"}));
    EXPECT_EQ(column(s, MailCol::SortKey).first(), QStringLiteral("202503141100"));
    // The five sent rows are the two notices, the corrective action, the approved order and the
    // reminder. The other three of the eight rows are received.
    EXPECT_EQ(column(s, MailCol::Kind).filter(QStringLiteral("EN")).size(), 5);

    // The received delivered message: sender shown, its To list in column 6, its blind
    // copies only in the hidden column 19, delivery to the second in column 22.
    const int r = column(s, MailCol::Subject).indexOf(QStringLiteral("Recebimento de material")) + 1;
    FlexGrid* g = s->grdconsulta;
    EXPECT_EQ(g->textMatrix(r, MailCol::Kind), QStringLiteral("RE"));
    EXPECT_EQ(g->textMatrix(r, MailCol::Partner), kBruno);
    EXPECT_EQ(g->textMatrix(r, MailCol::OtherList), kCecilia + QStringLiteral("; ") + kAnaMail);
    // The delivery time 08:01:10 is shown without its seconds, not the sending time 08:00.
    EXPECT_EQ(g->textMatrix(r, MailCol::Date), QStringLiteral("11/03/2025 08:01"));
    // Hidden From and Bcc cells keep the padding of the table, while the visible partner cell is
    // trimmed. The comparison therefore pads the expected value to the column width.
    EXPECT_EQ(g->textMatrix(r, MailCol::From), kBruno.leftJustified(50));
    EXPECT_EQ(g->textMatrix(r, MailCol::Bcc), QStringLiteral("diretoria@horizonte.com.br").leftJustified(250));
    // Day, month, year, hour, minute and second without separators: 11/03/2025 08:01:10 becomes
    // 11032025080110. SortKey instead starts with the year and ends at the minute.
    EXPECT_EQ(g->textMatrix(r, MailCol::Delivered), QStringLiteral("11032025080110"));
    // Width zero is what hides the blind copies of a received message; the cell itself still holds
    // them.
    EXPECT_EQ(g->colWidth(MailCol::Bcc), 0);
    // A pending sent message: fourteen zeros, its blind copies shown.
    const int p = column(s, MailCol::Subject).indexOf(QStringLiteral("Ação corretiva")) + 1;
    EXPECT_EQ(g->textMatrix(p, MailCol::Kind), QStringLiteral("EN"));
    EXPECT_EQ(g->textMatrix(p, MailCol::Partner), kBruno);
    EXPECT_EQ(g->textMatrix(p, MailCol::Cc), kCecilia);
    EXPECT_EQ(g->textMatrix(p, MailCol::Delivered), QStringLiteral("00000000000000"));
    EXPECT_EQ(g->textMatrix(p, MailCol::From), kAnaMail.leftJustified(50));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(g->hasFocus());
}

TEST_F(MailQuery, EachBoxAloneRunsAtOnceWithItsTitlesAndClearingBothIsRefused)
{
    auto* s = open();
    click(s->cmdConsultar);
    // Index 0 is the sent box and index 1 the received one. With only received mail left, the
    // titles of the partner, date and list columns change as well.
    tick(s->chkConcluido[0]);  // "Enviadas " cleared: the query runs at once
    EXPECT_EQ(titles(s), Texts({"", "De", "Assunto", "Recebido em", "Documento", "Número", "Para", "Copia", "Anexo",
                                "Anexo"}));
    EXPECT_EQ(column(s, MailCol::Subject),
              Texts({"Cópia oculta para Ana", "Recebimento de material", "Lembrete"}));
    // A blind copy received never shows the blind-copy list.
    EXPECT_EQ(column(s, MailCol::OtherList).first(), kBruno);
    EXPECT_EQ(column(s, MailCol::Cc).first(), QString());

    // The sent box is ticked again before the received one is cleared. The other order would pass
    // through a state with both cleared and bring up the refusal.
    tick(s->chkConcluido[0]);
    tick(s->chkConcluido[1]);  // only "Enviadas "
    EXPECT_EQ(titles(s), Texts({"", "Para", "Assunto", "Enviado em", "Documento", "Número", "Copia Oculta", "Copia",
                                "Anexo", "Anexo"}));
    EXPECT_EQ(column(s, MailCol::Kind), Texts({"EN", "EN", "EN", "EN", "EN"}));
    const int sent = column(s, MailCol::Subject).indexOf(QStringLiteral("Pedido aprovado")) + 1;
    // With sent mail alone this column holds the blind copies, here the single blind-copy address
    // of the approved order.
    EXPECT_EQ(s->grdconsulta->textMatrix(sent, MailCol::OtherList), kCecilia);

    boxes.clear();
    tick(s->chkConcluido[0]);  // both cleared
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos um status de email deverá ser escolhido"}));
    // The refusal does not put the tick back: the box stays cleared and gets the focus, so the
    // user has to choose.
    EXPECT_FALSE(s->chkConcluido[0]->isChecked());
    EXPECT_TRUE(s->chkConcluido[0]->hasFocus());

    // Enter on a box runs its check without changing the tick.
    s->chkConcluido[1]->setChecked(true);
    enter(s->chkConcluido[1]);
    EXPECT_TRUE(s->chkConcluido[1]->isChecked());
    EXPECT_EQ(column(s, MailCol::Kind), Texts({"RE", "RE", "RE"}));

    // "&Limpar" ticks both without a query.
    click(s->cmdLimpar);
    EXPECT_TRUE(s->chkConcluido[0]->isChecked() && s->chkConcluido[1]->isChecked());
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->txtInicial->hasFocus());
}

TEST_F(MailQuery, FiltersByDatesHoursAndPatterns)
{
    struct Case {
        const char* name;
        MailQueryFilters f;
        QStringList rows;
    };
    // Builds filters in the raw form of the masked boxes: dates as DDMMYYYY, hours as HHMM, and
    // empty for no bound. Patterns pass through fromUtf8 because they may hold accents.
    const auto F = [](const char* sd, const char* sh, const char* ed, const char* eh, const char* subj = "",
                      const char* body = "", const char* from = "", const char* to = "") {
        MailQueryFilters f;
        f.startDate = QLatin1String(sd);
        f.startHour = QLatin1String(sh);
        f.endDate = QLatin1String(ed);
        f.endHour = QLatin1String(eh);
        f.subject = QString::fromUtf8(subj);
        f.body = QString::fromUtf8(body);
        f.from = QString::fromUtf8(from);
        f.to = QString::fromUtf8(to);
        return f;
    };
    // The bounds turn on the message delivered at 08:01:10. An end of 0801 still includes it, as
    // the whole minute counts, while a start of 0802 leaves it out. In the last case the approved
    // order is missing although it has the same address as a blind copy: the recipient pattern
    // does not match blind copies.
    const std::vector<Case> cases = {
        {"whole end day without an hour", F("", "", "11032025", ""),
         Texts({"RE|Recebimento de material", "EN|Pedido aprovado", "EN|Lembrete", "RE|Lembrete"})},
        {"end minute includes its seconds", F("11032025", "0801", "11032025", "0801"),
         Texts({"RE|Recebimento de material"})},
        {"start bound begins at second 00", F("11032025", "0802", "", ""),
         Texts({"RE|Cópia oculta para Ana", "EN|Aviso de atraso", "EN|Aviso de atraso", "EN|Ação corretiva"})},
        {"pending mail bounded by its queueing date", F("12032025", "", "12032025", ""),
         Texts({"EN|Ação corretiva"})},
        {"accented subject pattern upper-cased", F("", "", "", "", "ação%"), Texts({"EN|Ação corretiva"})},
        {"pattern without % matches whole value", F("", "", "", "", "Aviso"), Texts({})},
        {"body pattern", F("", "", "", "", "", "%parcela 02%"), Texts({"EN|Aviso de atraso"})},
        {"sender pattern on received only", F("", "", "", "", "", "", "cecilia%"),
         Texts({"RE|Cópia oculta para Ana"})},
        {"recipient % alone: every sent message", F("", "", "", "", "", "", "", "%"), {}},
        {"recipient pattern on Cc of pending sent only", F("", "", "", "", "", "", "", "CECILIA%"),
         Texts({"EN|Ação corretiva"})},
    };
    for (const Case& c : cases) {
        MailQueryFilters f = c.f;
        // The case name steers the query: a name starting with "recipient" turns received mail
        // off, and one starting with "sender" turns sent mail off. Renaming a case can change what
        // it tests.
        f.received = !QString::fromUtf8(c.name).startsWith(QLatin1String("recipient"));
        f.sent = !QString::fromUtf8(c.name).startsWith(QLatin1String("sender"));
        QStringList got = query(f);
        QStringList want = c.rows;
        // This case has no list of its own. Its expected rows come from a query of sent mail
        // without a pattern, so a lone % must filter nothing out.
        if (QString::fromUtf8(c.name).contains(QLatin1String("% alone")))
            want = query([] { MailQueryFilters s; s.received = false; return s; }());
        // Rows of one minute come in no fixed order.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(MailQuery, TheOwnAddressMustBeAWholeEntryOfAList)
{
    struct Case {
        const char* own;
        const char* list;
        bool mine;
    };
    const Case cases[] = {
        {"ana@emp.com", "ana@emp.com", true},
        {"ana@emp.com", "bia@emp.com;ana@emp.com", true},
        {"ana@emp.com", "bia@emp.com ; ANA@EMP.COM ;cid@emp.com", true},
        {"ana@emp.com", "joana@emp.com", false},
        {"ana@emp.com", "ana@emp.com.br", false},
        {"a_a@emp.com", "aXa@emp.com", false},
        {"a%a@emp.com", "abcda@emp.com", false},
        {"a%a@emp.com", "a%a@emp.com", true},
        {"o'neil@emp.com", "o'neil@emp.com", true},
    };
    for (const Case& c : cases) {
        // The table is emptied for each case, so the result is one row or none and no fixture
        // message can add to it.
        db.exec(QStringLiteral("DELETE FROM GRLAEVML"));
        add({"bruno.tavares@horizonte.com.br", c.list, "", "", "Teste", "corpo", "2025-03-11 08:00:00",
             "2025-03-11 08:00:00"});
        MailQueryFilters f;
        // Only the received side searches a list for the own address; with sent mail off, the
        // sender plays no part in the count.
        f.sent = false;
        EXPECT_EQ(query(f, QString::fromUtf8(c.own)).size(), c.mine ? 1 : 0) << c.own << " in " << c.list;
    }
}

TEST_F(MailQuery, EnterChecksOfDatesAndHours)
{
    struct Case {
        const char* start;
        const char* end;
        const char* startHour;
        const char* endHour;
        const char* message;  // "" when every check passes
        const char* startShown;
        const char* startHourShown;
    };
    // Two-digit years get their century: 25 becomes 2025 and 95 becomes 1995. Three hour digits
    // get a leading zero, so 930 shows 09:30. Rejected values stay visible for correction. The
    // last two cases differ only in the end date: 10:00 to 09:00 is refused within one day and
    // accepted from the 10th to the 11th.
    const Case cases[] = {
        {"010325", "", "", "", "", "01/03/2025", "__:__"},
        {"010395", "", "", "", "", "01/03/1995", "__:__"},
        {"310225", "", "", "", "Data inválida, formato incorreto", "31/02/2025", "__:__"},
        {"10032025", "09032025", "", "", "Data final deve ser maior ou igual a data inicial", "10/03/2025", "__:__"},
        {"", "", "0930", "", "Para informar a hora deverá ser informada a data. Corrija e tente novamente.", "__/__/____",
         "09:30"},
        {"10032025", "", "930", "", "", "10/03/2025", "09:30"},
        {"10032025", "", "2460", "", "Hora inválida. Corrija e tente novamente.", "10/03/2025", "24:60"},
        {"10032025", "10032025", "1000", "0900", "Hora inicial maior que hora final. Corrija e tente novamente.",
         "10/03/2025", "10:00"},
        {"10032025", "11032025", "1000", "0900", "", "10/03/2025", "10:00"},
    };
    for (const Case& c : cases) {
        // A new screen for each case starts with the grid hidden, so a visible grid afterwards
        // proves that the query ran.
        auto* s = open();
        boxes.clear();
        typeInto(s->txtInicial, QLatin1String(c.start));
        typeInto(s->txtFinal, QLatin1String(c.end));
        typeInto(s->txtHoraInicio, QLatin1String(c.startHour));
        typeInto(s->txtHoraFinal, QLatin1String(c.endHour));
        click(s->cmdConsultar);
        const QString message = QString::fromUtf8(c.message);
        // The whole sequence of typing and clicking must give exactly one message, or none; a
        // check that reported twice would fail here.
        EXPECT_EQ(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message}) << c.start << c.startHour;
        EXPECT_EQ(s->grdconsulta->isVisible(), message.isEmpty()) << c.start;
        EXPECT_EQ(s->txtInicial->maskedText(), QString::fromUtf8(c.startShown)) << c.start;
        EXPECT_EQ(s->txtHoraInicio->maskedText(), QString::fromUtf8(c.startHourShown)) << c.startHour;
        deleteOwned();
    }
    // Leaving a six-digit date gives it its four-digit year, without Enter.
    auto* s = open();
    typeInto(s->txtInicial, QStringLiteral("050325"));
    // Moving the focus to the subject field is what triggers the completion of the date.
    s->txtAssunto->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtInicial->maskedText(), QStringLiteral("05/03/2025"));
    // Enter on a valid date moves on.
    typeInto(s->txtInicial, QStringLiteral("06032025"));
    enter(s->txtInicial);
    EXPECT_TRUE(s->txtFinal->hasFocus());
}

TEST_F(MailQuery, EachNoticeShowsItsOwnBodyAndAnAttachmentOpens)
{
    const QString path = file(QStringLiteral("pauta.txt"));
    add({"ana.avila@horizonte.com.br", "bruno.tavares@horizonte.com.br", "", "", "Com anexo", "corpo\ncom linhas",
         "2025-03-16 09:00:00", "2025-03-16 09:00:00", "", "", ""});
    // The attachment is set by a separate update because its path is known only at run time. It is
    // stored in double quotes and padded to 150 characters. The % in the condition covers the
    // blanks that add() put behind the subject.
    db.exec(QStringLiteral("UPDATE GRLAEVML SET ANEXO1 = '") + (u'"' + path + u'"').leftJustified(150) +
            QStringLiteral("' WHERE ASSUNTO LIKE 'Com anexo%'"));
    auto* s = open();
    click(s->cmdConsultar);
    const QStringList subjects = column(s, MailCol::Subject);
    QStringList bodies;
    for (int r = 1; r < s->grdconsulta->rows(); ++r) {
        if (subjects[r - 1] != QStringLiteral("Aviso de atraso"))
            continue;
        // The handler is set up before the double click that opens the window. It reads the body
        // and closes the window again, so the loop can go on to the next row.
        WhenShown<frmConsTextoVarEm>([&bodies](frmConsTextoVarEm& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Consulte o corpo da mensagem"));
            bodies << v.txtObservacoes->toPlainText().trimmed();
            v.reject();
        });
        emit s->grdconsulta->doubleClicked(r, MailCol::Subject);
    }
    // The two notices share one minute and have no fixed order between them. Finding both texts
    // after sorting proves that each row led to its own body and not twice to the same one.
    bodies.sort();
    EXPECT_EQ(bodies, Texts({"A parcela 01 está em atraso.", "A parcela 02 está em atraso."}));

    // Control characters show as blanks.
    const int withFile = subjects.indexOf(QStringLiteral("Com anexo")) + 1;
    WhenShown<frmConsTextoVarEm>([](frmConsTextoVarEm& v) {
        EXPECT_EQ(v.txtObservacoes->toPlainText().trimmed(), QStringLiteral("corpo com linhas"));
        v.reject();
    });
    // A double click on another column than the subject opens the body too; only the attachment
    // columns act differently.
    emit s->grdconsulta->doubleClicked(withFile, MailCol::Partner);

    // The attachment cell opens the file; the empty second one does nothing.
    emit s->grdconsulta->doubleClicked(withFile, MailCol::Attachment2);
    EXPECT_TRUE(started.isEmpty());
    emit s->grdconsulta->doubleClicked(withFile, MailCol::Attachment1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].join(u' ').contains(QStringLiteral("pauta.txt")));
    // A file that is gone says so and the program goes on.
    QFile::remove(path);
    boxes.clear();
    emit s->grdconsulta->doubleClicked(withFile, MailCol::Attachment1);
    EXPECT_EQ(boxes.texts(), Texts({"Anexo do email se encontra em local inválido, verifique e corrija."}));
    // No program end may have been counted: a missing attachment is reported but must not close
    // the application.
    EXPECT_EQ(ends, 0);
}

TEST_F(MailQuery, ACopiedSelectionLeavesTheBlindCopiesOutAndTheSortFlagOutlivesTheScreen)
{
    auto* s = open();
    click(s->cmdConsultar);
    FlexGrid* g = s->grdconsulta;
    g->setRow(1);
    g->setCol(0);
    g->setRowSel(g->rows() - 1);
    // The selection runs to the very last column, so it takes in the hidden ones with the blind
    // copies and the copy itself has to leave them out.
    g->setColSel(MailCol::Count - 1);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F2);
    const QString copied = Clipboard::text();
    EXPECT_TRUE(copied.contains(QStringLiteral("Recebimento de material")));
    EXPECT_FALSE(copied.contains(QStringLiteral("diretoria@")));
    EXPECT_FALSE(copied.contains(QStringLiteral("corpo recebido")));

    // Sorting alternates by one flag, also across a closing and a reopening.
    const bool start = frmConEMLGer::sortFlag();
    emit g->clicked(0, MailCol::Date);
    EXPECT_NE(frmConEMLGer::sortFlag(), start);
    QStringList keys = column(s, MailCol::SortKey);
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    // The flag as it was before the click decides the direction: false sorts ascending, true
    // descending. Keys start with the year and have a fixed length, so comparing them as text
    // gives time order.
    if (start)
        std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(keys, sorted);
    deleteOwned();

    s = open();
    click(s->cmdConsultar);
    emit s->grdconsulta->clicked(0, MailCol::Subject);
    EXPECT_EQ(frmConEMLGer::sortFlag(), start);
    QStringList subjects = column(s, MailCol::Subject);
    QStringList expected = subjects;
    // QString compares by code unit, without regard to language: "Aviso" comes before "Ação"
    // because ç has a higher code than v.
    std::sort(expected.begin(), expected.end());  // case-sensitive text
    // The condition is the reverse of the one above because the first click has already turned the
    // flag. Starting from false, the dates sort ascending, then the subjects descending, and the
    // flag is false again.
    if (!start)
        std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(subjects, expected);
}

TEST_F(MailQuery, AnEmptyResultShowsOneBlankRowAndAUserWithoutAddressIsTold)
{
    auto* s = open();
    s->txtAssunto->setText(QStringLiteral("nada disso"));
    click(s->cmdConsultar);
    // One title row and one blank row: the grid keeps a row even without results, so printing and
    // double clicks must not take it for a message.
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QString());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    emit s->grdconsulta->doubleClicked(1, 1);  // nothing happens
    EXPECT_EQ(boxes.count(), 0);

    // The address is removed while the screen is open and has already run a query. The message at
    // the next click shows that the address is looked up for each query and not kept from the
    // opening.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_EMAIL = '' WHERE AMATR_MATRICULA = 'ANA'"));
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Não existe e-mail cadastrado para o usuário"}));
}

// The printed list.
class MailReport : public MailQuery {
protected:
    void SetUp() override
    {
        MailQuery::SetUp();
        PrintSeam::clearPages();
        answer.pdfFile = files.filePath(QStringLiteral("mail.pdf"));
        // The handler returns answer as it is at the time of the call, so a test can change
        // answer.accept between two prints without installing it again.
        PrintSeam::install([this](const PrintDialog&) { return answer; });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        PrintSeam::install({});
        PrintSeam::clearPages();
        MailQuery::TearDown();
    }
    // Cuts a field out of a printed line. Columns count from 1, as in the layout lists, while
    // mid() counts from 0.
    static QString at(const QString& line, int column, int width) { return line.mid(column - 1, width); }
    QStringList allLines()
    {
        QStringList lines;
        for (const auto& p : PrintSeam::pages())
            lines += p.lines;
        return lines;
    }
    PrintSeam::Answer answer;
};

TEST_F(MailReport, HeaderColumnsAndALongListOnFourLines)
{
    QStringList list;
    // Each address has 27 characters and a separator, so nine of them give 251, and the cut to 250
    // fills the column exactly. The last address loses its final letter.
    for (int i = 0; list.join(u';').size() < 250; ++i)
        list << QStringLiteral("fornecedor%1@exemplo.com.br").arg(i, 2, 10, QLatin1Char('0'));
    // Row holds only a pointer, so the bytes need a named variable that lives until add() has run.
    const QByteArray to = list.join(u';').left(250).toUtf8();
    add({"ana.avila@horizonte.com.br", to.constData(), "bruno.tavares@horizonte.com.br", "", "Lista longa",
         "corpo", "2025-03-17 09:00:00", "2025-03-17 09:00:00", "OC", "0000000077"});
    auto* s = open();
    // Starting on the 17th leaves the new message alone in the list, as the others are older; the
    // line numbers below count on it.
    typeInto(s->txtInicial, QStringLiteral("17032025"));
    click(s->cmdConsultar);
    ASSERT_TRUE(s->cmdImprimir->isEnabled());
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1) << boxes.texts().join(u'|').toStdString();
    const QStringList lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX - Metalúrgica"))) << lines[1].toStdString();
    // Line indexes start at 0 and columns at 1, so {4, 1, ...} is the same line that the next test
    // reads as lines[4].
    ExpectLayout(lines, {{2, 1, "E-MAILS ENVIADOS E RECEBIDOS"},
                         {4, 1, "REGISTRO A PARTIR DE: 17/03/2025 00:00"},
                         {6, 4, "DE/PARA"},
                         {6, 75, "ASSUNTO"},
                         {7, 12, "COPIA OCULTA/PARA"},
                         {7, 138, "RECEBIDO/ENVIADO"}});
    const QString full = QString::fromUtf8(to);
    // indexOf with a regular expression has to match the whole line, hence the .* at the end.
    const int first = int(lines.indexOf(QRegularExpression(QStringLiteral("^EN +fornecedor00.*"))));
    ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
    // The list prints in pieces of 70 characters: 250 characters make three full lines and a
    // fourth of 40. The date follows on the fifth line and the open copy on the sixth.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(at(lines[first + k], 4, 70).trimmed(), full.mid(70 * k, 70).trimmed()) << k;
    ExpectLayout(lines, {{first, 75, "Lista longa"},
                         {first + 4, 138, "17/03/2025 09:00"},
                         {first + 5, 1, "    COPIA  "}});
    EXPECT_EQ(at(lines[first + 6], 12, 38), QStringLiteral("DOCUMENTO: OC NÚMERO: 0000000077"));
    EXPECT_TRUE(s->grdconsulta->isEnabled());
    EXPECT_TRUE(s->cmdFim->hasFocus());
}

TEST_F(MailReport, TheFilterLineByTheFields)
{
    struct Case {
        const char* start;
        const char* end;
        const char* endHour;
        const char* subject;
        const char* from;
        const char* range;
        const char* selected;
    };
    // The % patterns count as filters in the header line but keep all rows, so there is still
    // something to print. A start date without an hour is printed with 00:00, while an end date
    // without one gets no time.
    const Case cases[] = {
        {"", "", "", "", "", "TODOS OS REGISTRO", " "},
        // Without an end hour the whole end day is listed: the header names the day.
        {"", "20032025", "", "%", "", "REGISTRO ATÉ: 20/03/2025", "SELECIONADO POR ASSUNTO "},
        {"01032025", "20032025", "", "", "", "REGISTRO DE: 01/03/2025 00:00 ATÉ 20/03/2025", " "},
        {"01032025", "20032025", "1745", "%", "%", "REGISTRO DE: 01/03/2025 00:00 ATÉ 20/03/2025 17:45",
         "SELECIONADO POR DE  ASSUNTO "},
    };
    for (const Case& c : cases) {
        // Pages of the previous case are dropped, so index 0 below is the page of this one.
        PrintSeam::clearPages();
        auto* s = open();
        typeInto(s->txtInicial, QLatin1String(c.start));
        typeInto(s->txtFinal, QLatin1String(c.end));
        typeInto(s->txtHoraFinal, QLatin1String(c.endHour));
        s->txtAssunto->setText(QLatin1String(c.subject));
        s->txtDe->setText(QLatin1String(c.from));
        click(s->cmdConsultar);
        click(s->cmdImprimir);
        ASSERT_FALSE(PrintSeam::pages().isEmpty()) << c.range;
        const QString line = PrintSeam::pages()[0].lines[4];
        // The first 77 characters hold the date range, the rest the names of the filters in use.
        // Both are compared trimmed, so a lone blank stands for no filter.
        EXPECT_EQ(line.left(77).trimmed(), QString::fromUtf8(c.range));
        EXPECT_EQ(line.mid(77).trimmed(), QString::fromUtf8(c.selected).trimmed()) << c.range;
        deleteOwned();
    }
}

TEST_F(MailReport, ACancelledDialogLeavesTheGridUsableAndClosingMidPrintMarksTheReport)
{
    auto* s = open();
    click(s->cmdConsultar);
    answer.accept = false;
    click(s->cmdImprimir);
    EXPECT_TRUE(PrintSeam::pages().isEmpty());
    EXPECT_TRUE(s->grdconsulta->isVisible());
    EXPECT_TRUE(s->grdconsulta->isEnabled());
    EXPECT_TRUE(s->cmdImprimir->isEnabled());

    // Closing while it prints: the interruption line ends the job, once.
    answer.accept = true;
    // The timer is armed before the click because the click prints within the call. It fires as
    // soon as events are processed during the job, and with s as its context it is dropped if the
    // screen is destroyed first.
    QTimer::singleShot(0, s, [s] { s->close(); });
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList lines = PrintSeam::pages()[0].lines;
    // The count rules out a repeated mark, and the next check makes sure that nothing is printed
    // after it.
    EXPECT_EQ(lines.count(kReportInterrupted), 1);
    EXPECT_EQ(lines.last(), kReportInterrupted);
    EXPECT_EQ(ends, 0);
}

}  // namespace
