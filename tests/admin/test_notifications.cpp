// "Consulta Notificações": the signed-in user's notifications only, listed when asked
// and printed with their own header.
#include "admin/ui/frmGridCNoti.h"

#include "AdminFixture.h"
#include "platform/Clock.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/PdfText.h"

#include <QTemporaryDir>

#include <QPushButton>

namespace {

// Rows for two users sit in one table, so BRUNO's text would turn up in a list or on a page if the
// query forgot to filter by user.
class Notifications : public AdminFixture {
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        // The blanks matter: three after "14h" must go, three before "recuo" must stay.
        db.exec(QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES "
                               " ('ANA', 'Reunião de planejamento às 14h   '),"
                               " ('ANA', '   recuo mantido'),"
                               " ('BRUNO', 'Só para o Bruno')"));
    }
    // The print handler and the clock are set through static calls, so they are put back here or
    // the next test would inherit them.
    void TearDown() override
    {
        PrintSeam::install({});
        Clock::fix(QDateTime());
        AdminFixture::TearDown();
    }
};

TEST_F(Notifications, OnlyTheUsersOwnShowWhenAskedTrailingBlanksCutLeadingKept)
{
    auto* s = open<frmGridCNoti>();
    // The title carries the company name cut to 15 characters; the printed header has it whole.
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Consulta Notificações - ANA (Metalúrgica Hor) - ")));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    click(s->cmdConsultar);
    FlexGrid& g = *s->grdconsulta;
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Descrição"));
    // Sorted because row order is not part of what is checked; a blank sorts before "R", so the
    // indented text comes first.
    QStringList shown = Column(g, 0);
    shown.sort();
    EXPECT_EQ(shown, Texts({"   recuo mantido", "Reunião de planejamento às 14h"}));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(g.hasFocus());

    click(s->cmdLimpar);
    EXPECT_FALSE(g.isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdConsultar->hasFocus());

    // Read afresh at every query; none left shows the one row and no print.
    db.exec(QStringLiteral("DELETE FROM NOTIFICACOES WHERE Matricula = 'ANA'"));
    click(s->cmdConsultar);
    // The grid holds a placeholder row here, so having a row is not enough to enable printing.
    EXPECT_EQ(Column(g, 0), Texts({"Sem Notificações"}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(Notifications, TheReportHeaderNamesTheUserAsHeldAndEachNotificationPrintsFromColumnOne)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    PrintSeam::clearPages();
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    auto* s = open<frmGridCNoti>();
    // The query must come first, since the print button is disabled until a result is listed.
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    // Stops the test here, because the page is indexed next; the box texts and the button state
    // tell why nothing was printed.
    ASSERT_EQ(PrintSeam::pages().size(), 1) << boxes.texts().join(u'|').toStdString() << s->cmdImprimir->isEnabled();
    const PrintSeam::CapturedPage& page = PrintSeam::pages()[0];
    const QStringList& lines = page.lines;
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX - Metalúrgica Horizonte Indústria e Comércio Ltda")))
        << lines[1].toStdString();
    EXPECT_EQ(lines[1].mid(138, 8), QStringLiteral("PÁGINA :"));
    // The user code prints padded to 15: 18 characters of "NOTIFICAÇÕES PARA " plus "ANA" and 12
    // blanks make 33.
    EXPECT_EQ(lines[2].left(33), QStringLiteral("NOTIFICAÇÕES PARA ANA            "));
    // Taken to the end of the line, so nothing may follow the time: 132 + 23 characters gives a
    // line of 155.
    EXPECT_EQ(lines[2].mid(132), QStringLiteral("DATA : 31/03/2025 10:45"));
    EXPECT_EQ(lines[3].trimmed(), QString());
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("NOTIFICAÇÃO"));
    QStringList body = {lines[5], lines[6]};
    body.sort();
    // Compared untrimmed, so a shifted left margin would fail.
    EXPECT_EQ(body, Texts({"   recuo mantido", "Reunião de planejamento às 14h"}));
    EXPECT_EQ(page.rules, 2);
    EXPECT_TRUE(s->cmdFim->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

// Short lines on portrait paper: after the warning and "Sim" each notification stands
// on the sheet at the report's left edge, under the header.
TEST_F(Notifications, OnPortraitPaperEveryNotificationStandsOnTheSheet)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("notificacoes.pdf"));
    PrintSeam::clearPages();
    // The path is captured by value; the folder is a local that outlives the print click and the
    // reading of the file.
    PrintSeam::install([pdf](const PrintDialog&) {
        PrintSeam::Answer a;
        a.pdfFile = pdf;
        a.orientation = PrintOrientation::Portrait;
        return a;
    });
    // Queued before the click, because the warning is answered while the click is still running.
    boxes.answer(Mb::Yes);
    auto* s = open<frmGridCNoti>();
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    const QList<PdfPage> pages = ReadPdfText(pdf);
    ASSERT_EQ(pages.size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(LettersOffPaper(pages), QStringList());
    const PdfLine header = pages[0].lineWith(QStringLiteral("PÁGINA"));
    EXPECT_TRUE(header.text.startsWith(QStringLiteral("QX - Metalúrgica Horizonte"))) << header.text.toStdString();
    const PdfLine meeting = pages[0].lineWith(QStringLiteral("Reunião de planejamento às 14h"));
    ASSERT_FALSE(meeting.glyphs.isEmpty());
    EXPECT_NEAR(meeting.left, header.left, 0.01);
    const PdfLine indented = pages[0].lineWith(QStringLiteral("recuo mantido"));
    ASSERT_FALSE(indented.glyphs.isEmpty());
    // Three leading blanks, each as wide as the header's first glyph: with the header at 20 and a
    // glyph 5 wide, "recuo" starts at 20 + 3 * 5 = 35.
    EXPECT_NEAR(indented.leftOf(QStringLiteral("recuo")), header.left + 3 * (header.glyphs[0].right - header.glyphs[0].left), 0.5);
}

}  // namespace
