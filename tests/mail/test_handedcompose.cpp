// "Envio de E-mails" for a handed recipient, opened as the closing of a change request
// opens it (a stand-in caller that disables itself, writes `xParamTela` and the
// supplier's list into `txtPara` and shows the window): the history of mail sent to
// that list, sending to it, "&Ver Novas Mensagens" after the outside sender delivered,
// the keys, the book, and the caller enabled again however the window closes.
#include "MailFixture.h"
#include "tests/support/TestPaths.h"

#include "app/ui/mdiMain.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "mail/SentMailHistory.h"
#include "mail/ui/AddressBook.h"
#include "mail/ui/frmMovQxEn.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {

// The row inserts use this lower-case form or its upper case, and the window is expected to hold
// it padded to 50 characters in `xUsuario`.
const QString kAna = QStringLiteral("ana.avila@horizonte.com.br");
const QString kSupplier = QStringLiteral("compras@fornecedor.com.br;vendas@fornecedor.com.br");

// The closing dialog as the compose window meets it.
class ClosingDialogStandIn : public Screen {
public:
    // The screen takes the name that `openCompose` writes into `xParamTela` by default. The two
    // must agree, because the compose window enables its caller again when the name it was given
    // matches.
    ClosingDialogStandIn() : Screen(kChangeRequestClosingScreen) { resize(520, 480); }

    // Hands over the list and the name before showing the window, since the first load reads them.
    // Passing another `name` gives a window that won't find its caller when it closes.
    frmMovQxEn* openCompose(const QString& addresses, const QString& name = kChangeRequestClosingScreen)
    {
        // The caller is handed to the constructor, but deleting the caller doesn't delete this
        // window. The close test relies on that.
        auto* w = new frmMovQxEn(this);
        setEnabled(false);
        w->xParamTela->setText(name);
        SetBoxText(w->txtPara, addresses);
        ShowChildWindow(w);
        (void)QTest::qWaitForWindowActive(w);
        // The first load runs once the window stands.
        QCoreApplication::processEvents();
        // A raw pointer to a window that is destroyed once it closes. Tests that close it hold it
        // in a `QPointer` before looking at it again.
        return w;
    }
};

// Compares the statement text alone, character by character, doubled blanks included. It runs
// without the fixture and opens no window, so a change of spacing in `SentMailHistorySql` fails
// here even when the query still means the same.
TEST(SentMailHistoryStatement, NineAlternativesOnTheUpperCasedListsAndUcaseOnSybaseAny)
{
    // An apostrophe is treated differently on the two sides: in the sender it is doubled for the
    // SQL literal, while in the list it becomes a blank, as the send stores it.
    const QString sender = QStringLiteral("ana.d'avila@horizonte.com.br");
    // "_" and "%" of an address match only themselves.
    const QString list = QStringLiteral(" o'brien@f.com.br;Vendas_sp%1@f.com.br! ");
    for (const char* dialect : {"ORACLE", "SQLSERVER", "SQLBASE", "SYBASEANY", "SYBASESRV", "ACCESS"}) {
        // The dialect is set globally as well as passed as an argument, so it must be put back
        // after the loop.
        DbDialect = QLatin1String(dialect);
        const QString f = DbDialect == u"SYBASEANY" ? QStringLiteral("UCASE") : QStringLiteral("UPPER");
        // ACCESS's LIKE has no ESCAPE clause: its wildcards go between brackets.
        const bool access = DbDialect == u"ACCESS";
        // The list is trimmed, upper-cased and its apostrophe blanked before escaping:
        // `Vendas_sp%1` becomes `VENDAS[_]SP[%]1` on ACCESS and `VENDAS!_SP!%1` elsewhere. The
        // closing `!` is doubled where it is the escape character and stays single on ACCESS,
        // where it has no such role.
        const QString x = access ? QStringLiteral("O BRIEN@F.COM.BR;VENDAS[_]SP[%]1@F.COM.BR!")
                                 : QStringLiteral("O BRIEN@F.COM.BR;VENDAS!_SP!%1@F.COM.BR!!");
        // Three columns times three patterns give the nine alternatives: the list at the start,
        // anywhere and at the end of To, Cc and Bcc. The order matters because the whole text is
        // compared.
        QString alternatives;
        for (const char* column : {"PARA", "COPIA", "COPIAESC"})
            for (const QString& pattern : {x + u'%', u'%' + x + u'%', u'%' + x})
                alternatives += (alternatives.isEmpty() ? QString() : QStringLiteral(" OR ")) + f + u'(' +
                                QLatin1String(column) + QStringLiteral(") LIKE '") + pattern +
                                (access ? QStringLiteral("'") : QStringLiteral("' ESCAPE '!'"));
        // The padding is 51 and not 50 because it counts the doubled apostrophe. The address has
        // 28 characters, 29 once doubled; 22 blanks bring the literal to 51, which the database
        // reads as a value of 50.
        const QString where = QStringLiteral(" WHERE ") + f + QStringLiteral("(DE) = '") +
                              PadRight(QStringLiteral("ANA.D''AVILA@HORIZONTE.COM.BR"), 51) + QStringLiteral("' AND (") +
                              alternatives + u')';
        // Two halves joined by UNION ALL: delivered rows give `DATAEFE` as their date, pending
        // ones `DATAENVIO`. A row falls in one half or the other by whether `DATAEFE` is null, so
        // it is never listed twice. `ORDER BY 3` sorts both halves together by that date, the
        // third column of each.
        EXPECT_EQ(SentMailHistorySql(sender, list, DbDialect),
                  QStringLiteral(" SELECT PARA AS PARA, ASSUNTO AS ASSUNTO, DATAEFE AS DATA, MENSAGEM AS MENSAGEM, "
                                 "COPIA AS COPIA, COPIAESC AS COPIAESC, ANEXO1 AS ANEXO1, ANEXO2 AS ANEXO2 FROM GRLAEVML ") +
                      where +
                      QStringLiteral(" AND DATAEFE IS NOT NULL  UNION ALL  SELECT PARA AS PARA, ASSUNTO AS ASSUNTO, "
                                     "DATAENVIO AS DATA, MENSAGEM AS MENSAGEM, COPIA AS COPIA, COPIAESC AS COPIAESC, "
                                     "ANEXO1 AS ANEXO1, ANEXO2 AS ANEXO2 FROM GRLAEVML ") +
                      where + QStringLiteral(" AND DATAEFE IS NULL  ORDER BY 3 DESC "))
            << dialect;
    }
    // The dialect is global, so the last one tried (ACCESS) would otherwise leak into the tests
    // that run next.
    DbDialect = QStringLiteral("ORACLE");
}

// Runs the window against a database with a fixed clock and blank-padded addresses. Boxes shown
// and files opened are recorded by the base fixture, so the tests read them from `boxes` and
// `started`.
class HandedCompose : public MailFixture {
protected:
    // `GRLATABS` becomes a view with a `SYSDATE` column fixed at 14/05/2024 10:30:45, so a send
    // has a known queueing time; the send test finds it stored as 10:30:00, without the seconds.
    // The update pads user addresses to 50 characters, the form in which the sender is compared
    // with `DE`.
    void SetUp() override
    {
        MailFixture::SetUp();
        // The server's clock.
        db.exec(QStringLiteral("DROP VIEW GRLATABS;"
                               "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*,"
                               " TO_DATE('14052024 103045', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS;"
                               "UPDATE GRLAMATR SET AMATR_EMAIL = SUBSTR(AMATR_EMAIL || '%1', 1, 50)")
                    .arg(QString(50, u' ')));
    }
    // Puts the dialect back and then deletes compose windows left open by tests that never closed
    // them.
    void TearDown() override
    {
        DbDialect = QStringLiteral("ORACLE");
        MailFixture::TearDown();
        // Without a main window a compose window stands on its own and outlives its
        // caller, as it should: one a test left open goes here.
        QList<QPointer<frmMovQxEn>> open;
        // The windows are collected first and deleted afterwards. The `QPointer` turns null if
        // deleting one window takes another with it, and deleting null does nothing.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<frmMovQxEn*>(t))
                open << w;
        for (const QPointer<frmMovQxEn>& w : open)
            delete w.data();
    }

    // A row of GRLAEVML: dates as "YYYY-MM-DD HH:MM:SS", an empty delivery for a pending row.
    struct Mail {
        // Order matters here, as the rows are written as plain brace lists: from, to, Cc, Bcc,
        // subject, body, two attachments, queued, delivered.
        QString from, to, cc, bcc, subject, body, attachment1, attachment2, queued, delivered;
    };
    // Writes the row straight into the table, without the window's checks, so a test can choose
    // both dates and store lists in any case. The statement names `COPIAESC` before `COPIA`, which
    // is why `m.bcc` comes before `m.cc` in the values.
    void insert(const Mail& m)
    {
        // Pads first and escapes afterwards, so that a doubled apostrophe doesn't use up the
        // column's width. An empty text is stored as blanks and not as NULL.
        const auto text = [](const QString& t, int width) { return u'\'' + SqlText(PadRight(t, width)) + u'\''; };
        // NULL in `DATAEFE` is what makes a row pending, so an empty time must not turn into an
        // empty text.
        const auto when = [](const QString& t) {
            return t.isEmpty() ? QStringLiteral("NULL") : TestDb::dateTime(t);
        };
        db.exec(QStringLiteral("INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, "
                               "MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE) VALUES (") +
                QStringList{text(m.from, 50), text(QStringLiteral("Remetente"), 40), text(m.to, 250),
                            text(QString(), 40), when(m.queued), text(m.bcc, 250), text(m.cc, 250),
                            text(m.subject, 80), text(m.body, 2000), text(m.attachment1, 150),
                            text(m.attachment2, 150), text(QString(), 10), text(QString(), 10), when(m.delivered)}
                    .join(u',') +
                u')');
    }

    // A fresh caller, shown before it opens anything. Each call makes another one with the same
    // screen name.
    ClosingDialogStandIn* caller()
    {
        auto* c = new ClosingDialogStandIn;
        return showOwned(c);
    }

    // Reads the hidden sort key too, so a full row has nine cells.
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.textMatrix(r, c);
        return cells;
    }
    static int rowOf(const FlexGrid& g, const QString& subject)
    {
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, SentCol::Subject) == subject)
                return r;
        return -1;
    }
    // Focuses the box as a mouse click would and lets the focus events run before the first key.
    // Unlike `setText`, this sends real key presses through the box's own handling.
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, text);
    }
};

// Six rows go in and four must come out, each matching in a different way. Their dates are chosen
// so that sorting by the wrong date would change the order.
TEST_F(HandedCompose, TheHistoryListsTheMailSentToTheWholeListNewestFirstDeliveredByDeliveryPendingByQueueing)
{
    const QString report = file(QStringLiteral("pedido.txt"));
    // Delivered, queued after everything else: dated by its delivery.
    insert({kAna, kSupplier, {}, {}, QStringLiteral("Pedido 100/01 confirmado"), QStringLiteral("Corpo um\nlinha dois"),
            u'"' + report + u'"', {}, QStringLiteral("2024-05-13 18:00:00"), QStringLiteral("2024-05-10 09:12:34")});
    // Pending, stored in upper case.
    insert({kAna.toUpper(), kSupplier.toUpper(), {}, {}, QStringLiteral("Aguardando envio"), QStringLiteral("Pendente"),
            {}, {}, QStringLiteral("2024-05-12 15:45:00"), {}});
    // The list in the Cc of a delivered row.
    insert({kAna, QStringLiteral("bruno.tavares@horizonte.com.br"), kSupplier, {}, QStringLiteral("Cópia ao fornecedor"),
            QStringLiteral("Com cópia"), {}, QStringLiteral("\"\\\\servidor\\\\compras\\\\tabela.txt\""),
            QStringLiteral("2024-05-11 07:59:00"), QStringLiteral("2024-05-11 08:00:05")});
    // The list at the end of a Bcc list, pending.
    insert({kAna, QStringLiteral("cecilia.moura@horizonte.com.br"), {}, QStringLiteral("outro@x.com.br;") + kSupplier,
            QStringLiteral("Cópia oculta"), QStringLiteral("Oculta"), {}, {}, QStringLiteral("2024-05-09 11:05:00"), {}});
    // Not in the history: one address of the list alone, and another sender.
    insert({kAna, QStringLiteral("compras@fornecedor.com.br"), {}, {}, QStringLiteral("Só compras"), QStringLiteral("x"),
            {}, {}, QStringLiteral("2024-05-12 10:00:00"), QStringLiteral("2024-05-12 10:01:00")});
    // The list matches, but the condition on `DE` leaves this row out.
    insert({QStringLiteral("bruno.tavares@horizonte.com.br"), kSupplier, {}, {}, QStringLiteral("Do Bruno"),
            QStringLiteral("x"), {}, {}, QStringLiteral("2024-05-12 11:00:00"), {}});

    // The rows must be in the table before the window opens, because its first load fills the
    // grid.
    auto* c = caller();
    auto* w = c->openCompose(kSupplier);
    EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList());
    // The recipient is already given, so the window starts at the subject, the first box left to
    // fill.
    EXPECT_TRUE(w->txtAssunto->hasFocus());
    EXPECT_EQ(w->lblComentario->text(), QStringLiteral("Informe o assunto"));
    // The sender keeps its padding to 50 characters, the same form the history compares with `DE`.
    EXPECT_EQ(w->xUsuario->text(), PadRight(kAna, 50));
    EXPECT_EQ(enabledButtons(w), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdVerNovas"}));
    EXPECT_TRUE(w->txtPara->isReadOnly());
    EXPECT_EQ(w->txtPara->text(), kSupplier);

    const FlexGrid& g = *w->grdconsulta;
    ASSERT_TRUE(g.isVisible());
    EXPECT_TRUE(g.isEnabled());
    // Eight titles and an empty ninth, which belongs to the sort key; the width of 0 keeps that
    // column out of sight.
    EXPECT_EQ(row(g, 0), Texts({"Para", "Assunto", "Enviado em", "Mensagem", "Copia", "Copia Oculta", "Anexo", "Anexo",
                                ""}));
    EXPECT_EQ(g.colWidth(SentCol::SortKey), 0);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.colAlignment(SentCol::Date), FlexGrid::AlignCenterCenter);
    // One title row and four mails; the mail to one address alone and the one from another sender
    // are missing.
    ASSERT_EQ(g.rows(), 5);
    // Both sides of the comparison are upper-cased, so the row is found, but its text appears as
    // stored. The sort key holds the shown date to the minute, year first: 12/05/2024 15:45 gives
    // 202405121545.
    EXPECT_EQ(row(g, 1), QStringList({kSupplier.toUpper(), QStringLiteral("Aguardando envio"),
                                      QStringLiteral("12/05/2024 15:45"), QStringLiteral("Pendente"), QString(), QString(),
                                      QString(), QString(), QStringLiteral("202405121545")}));
    // A network path stored with its backslashes doubled shows them single.
    EXPECT_EQ(row(g, 2), QStringList({QStringLiteral("bruno.tavares@horizonte.com.br"), QStringLiteral("Cópia ao fornecedor"),
                                      QStringLiteral("11/05/2024 08:00"), QStringLiteral("Com cópia"), kSupplier,
                                      QString(), QString(), QStringLiteral("\"\\servidor\\compras\\tabela.txt\""),
                                      QStringLiteral("202405110800")}));
    // Queued on 13/05 and delivered on 10/05. Dated by its queueing it would be the first row;
    // dated by its delivery it is the third.
    EXPECT_EQ(row(g, 3), QStringList({kSupplier, QStringLiteral("Pedido 100/01 confirmado"),
                                      QStringLiteral("10/05/2024 09:12"), QStringLiteral("Corpo um\nlinha dois"),
                                      QString(), QString(), u'"' + report + u'"', QString(),
                                      QStringLiteral("202405100912")}));
    // The list ends the text but not the column, which is filled with blanks up to 250. The
    // pattern with a wildcard on both sides still finds it.
    EXPECT_EQ(row(g, 4), QStringList({QStringLiteral("cecilia.moura@horizonte.com.br"), QStringLiteral("Cópia oculta"),
                                      QStringLiteral("09/05/2024 11:05"), QStringLiteral("Oculta"), QString(),
                                      QStringLiteral("outro@x.com.br;") + kSupplier, QString(), QString(),
                                      QStringLiteral("202405091105")}));
    // "Copia Oculta" takes the width the other columns leave.
    int used = 0;
    for (int col = 0; col < SentCol::SortKey; ++col)
        used += g.colWidth(col);
    // The 400 twips are slack: the columns need not fill the grid to the last pixel.
    EXPECT_GE(used, FlexGrid::pixelsToTwips(g.width()) - 400);

    // The caption beside the grid.
    EXPECT_EQ(w->lblEnviados->accessibleName(), QStringLiteral("E N V I A D O S"));
    // The caption runs downwards with a line break after each letter, while the accessible name
    // keeps the word on one line.
    EXPECT_EQ(w->lblEnviados->text(), QStringLiteral("E\nN\nV\nI\nA\nD\nO\nS"));
    EXPECT_EQ(w->lblEnviados->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(w->lblEnviados->font().bold());
    w->grdconsulta->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lblComentario->text(), QStringLiteral("E-mail enviados, selecione a coluna para ordenação."));

    // Title clicks: one toggle starting ascending; the date column by its key.
    FlexGrid& grid = *w->grdconsulta;
    // Sorting by the shown text would go by day first and put 01/06/2024 before 12/05/2024. The
    // hidden key starts with the year and keeps them in order of time.
    ClickCell(grid, 0, SentCol::Date);
    EXPECT_EQ(Column(grid, SentCol::SortKey),
              Texts({"202405091105", "202405100912", "202405110800", "202405121545"}));
    // The direction is shared by the columns. This is the second title click, so it sorts
    // descending although the subject was not sorted before; the third click, on another column,
    // is ascending again.
    ClickCell(grid, 0, SentCol::Subject);
    // Case-sensitive text, descending.
    EXPECT_EQ(Column(grid, SentCol::Subject),
              Texts({"Pedido 100/01 confirmado", "Cópia oculta", "Cópia ao fornecedor", "Aguardando envio"}));
    // In a case-sensitive order capitals come before small letters, so `COMPRAS@...` stands ahead
    // of `bruno...`, which would be first if case were ignored.
    ClickCell(grid, 0, SentCol::To);
    EXPECT_EQ(Column(grid, SentCol::To).first(), kSupplier.toUpper());
    EXPECT_EQ(ends, 0);
}

// Row 1 has a file that exists and a path that doesn't; row 2 has no attachments. Together they
// cover the three outcomes of a double click on an attachment cell: opened, refused with a box,
// ignored.
TEST_F(HandedCompose, ADoubleClickOpensAnAttachmentCellAndNothingElse)
{
    const QString report = file(QStringLiteral("pedido.txt"));
    insert({kAna, kSupplier, {}, {}, QStringLiteral("Com anexos"), QStringLiteral("Corpo"), u'"' + report + u'"',
            QStringLiteral("\"/nao/existe/mais.txt\""), QStringLiteral("2024-05-10 09:00:00"), {}});
    insert({kAna, kSupplier, {}, {}, QStringLiteral("Sem anexos"), QStringLiteral("Corpo"), {}, {},
            QStringLiteral("2024-05-09 09:00:00"), {}});
    auto* w = caller()->openCompose(kSupplier);
    FlexGrid& g = *w->grdconsulta;
    ASSERT_EQ(g.rows(), 3);

    // A cell outside the attachment columns, in a row that does have attachments: the column
    // decides, not the row.
    DoubleClickCell(g, 1, SentCol::Subject);
    // The attachment columns in sight.
    g.setLeftCol(SentCol::Attachment1);
    QCoreApplication::processEvents();
    // An empty attachment cell must stay silent: nothing started and no box about an invalid
    // place.
    DoubleClickCell(g, 2, SentCol::Attachment1);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList());
    DoubleClickCell(g, 1, SentCol::Attachment1);
    // `started` records what would have been opened, so the test can look at the command.
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].join(u' ').contains(QStringLiteral("pedido.txt")));
    // A file no longer there.
    DoubleClickCell(g, 1, SentCol::Attachment2);
    EXPECT_EQ(boxes.texts(), Texts({"Anexo do email se encontra em local inválido, verifique e corrija."}));
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(ends, 0);
}

// Covers both ends of the grid: no rows at all, and more rows than it can take. Neither may show a
// box or hide the grid.
TEST_F(HandedCompose, NoEarlierMailShowsTheTitlesAndOneBlankRowAndAFullGridShowsWhatItTook)
{
    auto* w = caller()->openCompose(kSupplier);
    FlexGrid& g = *w->grdconsulta;
    ASSERT_TRUE(g.isVisible());
    ASSERT_EQ(g.rows(), 2);
    // The row under the titles is a placeholder with nine empty cells, so a grid of two rows can
    // mean one mail or none. Tests that need to tell them apart read the subject.
    EXPECT_EQ(row(g, 1), QStringList(9, QString()));
    // The placeholder must bear the same clicks as a real row: no file is opened and sorting adds
    // or drops nothing.
    DoubleClickCell(g, 1, SentCol::Attachment1);
    ClickCell(g, 0, SentCol::Subject);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_TRUE(started.isEmpty());

    // Dated 1 to 5 May in the order of their numbers, so `Mensagem 4` is the newest.
    for (int i = 0; i < 5; ++i)
        insert({kAna, kSupplier, {}, {}, QStringLiteral("Mensagem %1").arg(i), QStringLiteral("Corpo"), {}, {},
                QStringLiteral("2024-05-0%1 09:00:00").arg(i + 1), {}});
    // Room for the titles and two rows.
    g.setMaxCells(9 * 3);
    // The limit of 27 cells is three rows of nine columns. The rows arrive newest first, so
    // filling stops after the two latest mails and the older three are left out.
    click(w->cmdVerNovas);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(Column(g, SentCol::Subject), Texts({"Mensagem 4", "Mensagem 3"}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(ends, 0);
}

// Follows one message through its whole life: queued by the window, listed as pending, delivered
// by another process and listed again under its new date.
TEST_F(HandedCompose, ASendQueuesToTheHandedListKeepsItAndTheNewPendingRowComesFirstThenItsDelivery)
{
    // An older row, so that coming first in the grid says something about the new one.
    insert({kAna, kSupplier, {}, {}, QStringLiteral("Anterior"), QStringLiteral("Corpo"), {}, {},
            QStringLiteral("2024-05-10 09:00:00"), QStringLiteral("2024-05-10 09:05:00")});
    auto* w = caller()->openCompose(kSupplier);
    ASSERT_EQ(w->grdconsulta->rows(), 2);

    type(w->txtAssunto, QStringLiteral("Nova data da OC 100"));
    type(w->txtMensagem, QStringLiteral("Prezados, segue a nova data."));
    w->txtCC->setText(QStringLiteral("bruno.tavares@horizonte.com.br"));
    click(w->cmdAlterar);

    EXPECT_EQ(boxes.texts(), QStringList());
    // The stored row has its texts padded to their column widths. `PARANOME` is blank, since a
    // handed list has no name, and `DATAEFE` is NULL until the outside sender has run.
    EXPECT_EQ(mailRows(QStringLiteral("DE, PARA, COPIA, COPIAESC, ASSUNTO, MENSAGEM, PARANOME, DATAENVIO, DATAEFE"))
                  .last(),
              QStringList({PadRight(kAna, 50), PadRight(kSupplier, 250),
                           PadRight(QStringLiteral("bruno.tavares@horizonte.com.br"), 250), QString(250, u' '),
                           PadRight(QStringLiteral("Nova data da OC 100"), 80),
                           PadRight(QStringLiteral("Prezados, segue a nova data."), 2000), QString(40, u' '),
                           QStringLiteral("2024-05-14 10:30:00"), QStringLiteral("<NULL>")})
                  .join(u'|'));
    // Cleared for the next message to the same list, which shows its addresses; the
    // history read again.
    EXPECT_EQ(w->txtPara->text().trimmed(), kSupplier);
    // A long text set in a box can leave it scrolled to its end; this checks that the first
    // address is in sight.
    EXPECT_TRUE(showsItsStart(w->txtPara));
    for (const QString& t : {w->txtCC->text(), w->txtCCo->text(), w->txtAssunto->text(), w->txtMensagem->text(),
                             w->txtAnexo->text(), w->txtAnexo1->text()})
        EXPECT_EQ(t, QString());
    // The window is back in the state it opened in, ready for another message.
    EXPECT_TRUE(w->txtAssunto->hasFocus());
    EXPECT_EQ(enabledButtons(w), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdVerNovas"}));
    const FlexGrid& g = *w->grdconsulta;
    // The titles, the new message and `Anterior`. The fixed clock of 14 May puts the new row above
    // the one of 10 May.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, SentCol::Subject), QStringLiteral("Nova data da OC 100"));
    EXPECT_EQ(g.textMatrix(1, SentCol::Date), QStringLiteral("14/05/2024 10:30"));
    EXPECT_EQ(g.textMatrix(1, SentCol::Cc), QStringLiteral("bruno.tavares@horizonte.com.br"));

    // The outside sender delivers; "&Ver Novas Mensagens" shows when.
    QProcess deliver;
    // The sender is a separate process working on the same database: a server by its connect
    // string, otherwise a database file by its path.
    deliver.start(TestPaths::demoPath(), {db.onServer() ? QStringLiteral("--connect") : QStringLiteral("--database"),
                                                 db.onServer() ? db.connectString() : db.path(),
                                                 QStringLiteral("--deliver-mail")});
    ASSERT_TRUE(deliver.waitForFinished(60000));
    ASSERT_EQ(deliver.exitCode(), 0) << deliver.readAllStandardError().toStdString();
    // The delivery time is chosen by the other process, so the test reads it from the table and
    // compares the grid with that.
    const QDateTime delivered = QDateTime::fromString(
        db.scalar(QStringLiteral("SELECT DATAEFE FROM GRLAEVML WHERE ASSUNTO LIKE 'Nova data%'")),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(delivered.isValid());
    click(w->cmdVerNovas);
    // Still three rows: on delivery the mail passes from the pending half of the query to the
    // delivered one, without appearing in both.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, SentCol::Subject), QStringLiteral("Nova data da OC 100"));
    EXPECT_EQ(g.textMatrix(1, SentCol::Date), delivered.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    EXPECT_EQ(g.textMatrix(1, SentCol::SortKey), delivered.toString(QStringLiteral("yyyyMMddHHmm")));

    // "&Limpar" keeps the list and reads the history again.
    db.exec(QStringLiteral("DELETE FROM GRLAEVML"));
    // Something for "&Limpar" to clear, so that keeping the recipient and emptying the other boxes
    // can be told apart.
    w->txtCCo->setText(QStringLiteral("x@y.com.br"));
    click(w->cmdLimpar);
    EXPECT_EQ(w->txtPara->text().trimmed(), kSupplier);
    EXPECT_EQ(w->txtCCo->text(), QString());
    // With the table emptied, the grid falls back to its blank row, which shows that the button
    // read the history again.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, SentCol::Subject), QString());
    EXPECT_EQ(ends, 0);
}

// The send replaces an apostrophe with a blank, so `o'brien@` is stored as `o brien@`. The history
// must make the same change to the list it looks for, or mail sent to that address would never be
// found.
TEST_F(HandedCompose, AHandedAddressWithAnApostropheFindsTheRowsTheSendStoredWithABlank)
{
    const QString list = QStringLiteral("o'brien@fornecedor.com.br;vendas@fornecedor.com.br");
    auto* w = caller()->openCompose(list);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(w->grdconsulta->isVisible());
    // No mail yet: this is the blank row. After the send the count is again 2, so the subject has
    // to be checked as well.
    EXPECT_EQ(w->grdconsulta->rows(), 2);

    type(w->txtAssunto, QStringLiteral("Prazo"));
    type(w->txtMensagem, QStringLiteral("Texto"));
    click(w->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    const QString stored = QStringLiteral("o brien@fornecedor.com.br;vendas@fornecedor.com.br");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PARA FROM GRLAEVML")), PadRight(stored, 250));
    ASSERT_EQ(w->grdconsulta->rows(), 2);
    EXPECT_EQ(w->grdconsulta->textMatrix(1, SentCol::To), stored);
    EXPECT_EQ(w->grdconsulta->textMatrix(1, SentCol::Subject), QStringLiteral("Prazo"));
    // The search text equals the stored one in upper case, which ties the two replacements
    // together: changing one alone breaks this line.
    EXPECT_EQ(HistoryListText(list), stored.toUpper());
    EXPECT_EQ(ends, 0);
}

// Both characters are wildcards of LIKE and also turn up in addresses. Each has a row here that
// would be listed wrongly if it were not escaped.
TEST_F(HandedCompose, TheHistoryTakesAnUnderscoreOrPercentOfTheListAsItself)
{
    const QString list = QStringLiteral("compras_sp@fornecedor.com.br");
    const QString when = QStringLiteral("2024-05-10 09:00:00");
    insert({kAna, list, {}, {}, QStringLiteral("A lista"), QStringLiteral("x"), {}, {}, when, when});
    // With `_` as a wildcard for one character, `compras_sp` would also match `comprasXsp`.
    insert({kAna, QStringLiteral("comprasXsp@fornecedor.com.br"), {}, {}, QStringLiteral("Outro endereço"),
            QStringLiteral("x"), {}, {}, when, when});
    insert({kAna, QStringLiteral("compras@fornecedor.com.br;vendas@fornecedor.com.br"), {}, {},
            QStringLiteral("Outra lista"), QStringLiteral("x"), {}, {}, when, {}});
    auto* w = caller()->openCompose(list);
    const FlexGrid& g = *w->grdconsulta;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, SentCol::Subject), QStringLiteral("A lista"));

    // A "%" in the handed list is no wildcard either.
    auto* w2 = caller()->openCompose(QStringLiteral("compras%vendas@fornecedor.com.br"));
    // Two rows with an empty subject are the titles and the blank row, so nothing was found.
    EXPECT_EQ(w2->grdconsulta->rows(), 2);
    EXPECT_EQ(w2->grdconsulta->textMatrix(1, SentCol::Subject), QString());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

// Walks from Cc to the send with the Enter key alone and checks the hint in `lblComentario` at
// several of the stops.
TEST_F(HandedCompose, EnterMovesThroughTheBoxesAndLeavesTheBodyForTheSendWithoutABreak)
{
    auto* w = caller()->openCompose(kSupplier);
    w->txtCC->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lblComentario->text(), QStringLiteral("Informe um ou mais e-mails separados por ; (ponto e virgula) "));
    QTest::keyClick(w->txtCC, Qt::Key_Return);
    EXPECT_TRUE(w->txtCCo->hasFocus());
    QTest::keyClick(w->txtCCo, Qt::Key_Return);
    EXPECT_TRUE(w->txtAssunto->hasFocus());
    QTest::keyClicks(w->txtAssunto, QStringLiteral("Assunto"));
    QTest::keyClick(w->txtAssunto, Qt::Key_Return);
    EXPECT_TRUE(w->txtMensagem->hasFocus());
    EXPECT_EQ(w->txtAssunto->text(), QStringLiteral("Assunto"));
    EXPECT_EQ(w->lblComentario->text(), QStringLiteral("Corpo do e-mail"));
    QTest::keyClicks(w->txtMensagem, QStringLiteral("Linha"));
    // Enter in the body moves on to the send button and adds no line break, so the text must still
    // be `Linha`.
    QTest::keyClick(w->txtMensagem, Qt::Key_Return);
    EXPECT_TRUE(w->cmdAlterar->hasFocus());
    EXPECT_EQ(w->lblComentario->text(), QStringLiteral("Envia o e-mail"));
    EXPECT_EQ(w->txtMensagem->text(), QStringLiteral("Linha"));
    // Enter on "&Enviar" sends.
    QTest::keyClick(w->cmdAlterar, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(mailCount(), 1);

    // With nothing to send, Enter in the body goes to "&Fim".
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_EMAIL = '%1'").arg(QString(50, u' ')));
    // "&Limpar" reads the user again. The address is now blank, so the box appears and sending is
    // switched off, which sends Enter in the body on to "&Fim".
    click(w->cmdLimpar);
    EXPECT_EQ(boxes.texts(), Texts({"Usuário não possui e-mail cadastrado no sistema."}));
    w->txtMensagem->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w->txtMensagem, Qt::Key_Return);
    EXPECT_TRUE(w->cmdFim->hasFocus());
    EXPECT_EQ(w->txtMensagem->text(), QString());
    EXPECT_EQ(ends, 0);
}

// The checks run in order, subject before body, and each one stops the send, shows a single box
// and puts the focus where the user has to type.
TEST_F(HandedCompose, TheCheckRefusesABlankSubjectOrBodyAndAListLongerThanItsColumn)
{
    auto* w = caller()->openCompose(kSupplier);
    click(w->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Assunto inválido."}));
    EXPECT_TRUE(w->txtAssunto->hasFocus());
    // The handed list stays as handed and shows its addresses.
    EXPECT_EQ(w->txtPara->text(), kSupplier);
    EXPECT_TRUE(showsItsStart(w->txtPara));
    boxes.clear();
    w->txtAssunto->setText(QStringLiteral("Assunto"));
    click(w->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Mensagem inválida"}));
    EXPECT_TRUE(w->txtMensagem->hasFocus());
    // Neither refused attempt left a row behind.
    EXPECT_EQ(mailCount(), 0);
    // "&Limpar" and "&Fim" stay on.
    EXPECT_TRUE(w->cmdLimpar->isEnabled());
    EXPECT_TRUE(w->cmdFim->isEnabled());

    // The opener's list arrives whole; the send refuses what its column cannot hold.
    boxes.clear();
    // Twelve addresses of 29 characters and eleven separators make 359 characters, over the limit
    // of 250. Eight addresses would fit with 239; nine would need 269.
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("comprador%1@fornecedor.com.br").arg(i, 2, 10, QLatin1Char('0'));
    auto* w2 = caller()->openCompose(many.join(u';'));
    // Nothing is cut when the list is handed over. A silent cut could break an address in two, so
    // the length is left to the check at the send.
    EXPECT_EQ(w2->txtPara->text(), many.join(u';'));
    w2->txtAssunto->setText(QStringLiteral("Assunto"));
    w2->txtMensagem->setText(QStringLiteral("Corpo"));
    click(w2->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Lista de e-mails excede 250 caracteres, verifique e corrija"}));
    EXPECT_EQ(w2->txtPara->text(), many.join(u';'));
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(ends, 0);
}

// The book opens over lists that already hold something. What was typed before must survive, the
// chosen address must go into the list it was chosen for, and the handed recipient must stay
// untouched.
TEST_F(HandedCompose, TheBookWritesOnlyCcAndBccBackWhileTheWindowWaitsLookingAsItDid)
{
    auto* w = caller()->openCompose(kSupplier);
    w->txtCC->setText(QStringLiteral("digitado@antes.com.br"));
    click(w->cmdCCo);
    frmMovQxCx* book = nullptr;
    // Without a main window the book is a window of its own, so it is found among the top-level
    // widgets. The visibility test passes over one that is closed but not yet destroyed.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<frmMovQxCx*>(t); b && b->isVisible())
            book = b;
    ASSERT_NE(book, nullptr);
    // Disabled while it waits, its controls not greyed.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(IsCallerHeld(w));
    // The disabled text colour is made equal to the active one, so the waiting window doesn't look
    // greyed out.
    EXPECT_EQ(w->txtAssunto->palette().color(QPalette::Disabled, QPalette::Text),
              w->txtAssunto->palette().color(QPalette::Active, QPalette::Text));
    // The book starts from the lists the window holds.
    EXPECT_EQ(book->txtCC->text(), QStringLiteral("digitado@antes.com.br"));
    EXPECT_EQ(book->txtCCo->text(), QString());
    FlexGrid& g = *book->grdconsulta;
    // Column 1 of the book holds the address, padded with blanks, hence the trim. Clicking the row
    // selects it for the `cmdCCo` click that follows.
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, 1).trimmed() == u"cecilia.moura@horizonte.com.br")
            ClickCell(g, r, 1);
    click(book->cmdCCo);
    // The choice reaches the compose window when the book closes, which also enables that window
    // again and puts the focus on the send button.
    click(book->cmdFim);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->txtPara->text(), kSupplier);
    EXPECT_EQ(w->txtCC->text(), QStringLiteral("digitado@antes.com.br"));
    EXPECT_EQ(w->txtCCo->text(), QStringLiteral("cecilia.moura@horizonte.com.br"));
    EXPECT_TRUE(w->cmdAlterar->hasFocus());
    EXPECT_EQ(ends, 0);
}

// Covers each way out of the window, then a name that isn't the caller's, then a caller that no
// longer exists.
TEST_F(HandedCompose, FimAndTheCloseBoxBothEnableTheCallerThatTheWindowNames)
{
    // `written` is the name put into `xParamTela`; `enabled` is whether the caller should be
    // usable afterwards.
    struct Case {
        const char* name;
        bool byCloseBox;
        QString written;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"Fim", false, kChangeRequestClosingScreen, true},
        {"close box", true, kChangeRequestClosingScreen, true},
        {"another name", false, QStringLiteral("frmOutraTela"), false},
    };
    // In the last case the caller is the same object as before but stays disabled: the window goes
    // by the name it was given, not by the caller handed to its constructor.
    for (const Case& k : cases) {
        auto* c = caller();
        QPointer<frmMovQxEn> w = c->openCompose(kSupplier, k.written);
        ASSERT_FALSE(c->isEnabled()) << k.name;
        if (k.byCloseBox)
            w->close();
        else
            click(w->cmdFim);
        // Lets the pending events of the close run before the pointer and the caller are checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isNull()) << k.name;
        EXPECT_EQ(c->isEnabled(), k.enabled) << k.name;
    }
    // The caller gone first: the window closes all the same.
    auto* c = caller();
    QPointer<frmMovQxEn> w = c->openCompose(kSupplier);
    // The window must survive this and must not reach for the deleted caller when it closes.
    delete c;
    ASSERT_FALSE(w.isNull());
    click(w->cmdFim);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(ends, 0);
}

// Without an address there is no sender to search or send by, so the window says so once and keeps
// just "&Fim" and "&Limpar" enabled.
TEST_F(HandedCompose, AUserWithoutAnAddressGetsOneBoxNoHistoryAndNoSendButtons)
{
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_EMAIL = '%1' WHERE AMATR_MATRICULA = 'ANA'").arg(QString(50, u' ')));
    // This row has a blank sender, just like the user. A history read with the blank address would
    // find it, so the hidden grid shows that no such search was offered.
    insert({QString(), kSupplier, {}, {}, QStringLiteral("Sem remetente"), QStringLiteral("x"), {}, {},
            QStringLiteral("2024-05-10 09:00:00"), {}});
    auto* c = caller();
    auto* w = c->openCompose(kSupplier);
    EXPECT_EQ(boxes.texts(), Texts({"Usuário não possui e-mail cadastrado no sistema."}));
    EXPECT_FALSE(w->grdconsulta->isVisible());
    EXPECT_EQ(enabledButtons(w), Texts({"cmdFim", "cmdLimpar"}));
    // Switching windows and back, or the box closing, reads nothing again.
    c->activateWindow();
    (void)QTest::qWaitForWindowActive(c);
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    QCoreApplication::processEvents();
    // The count must not grow here: a box that closes gives the focus back, and reading again at
    // that point would show the box over and over.
    EXPECT_EQ(boxes.count(), 1);
    // The user moving back into the subject box reads it again.
    w->txtMensagem->setFocus(Qt::MouseFocusReason);
    // Focus has to leave the subject first, or setting it again would change nothing. Coming back
    // by the mouse counts as the user's own move and repeats the check, hence the second box.
    w->txtAssunto->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 2);

    // Not registered at all: the buttons stay off.
    boxes.clear();
    db.exec(QStringLiteral("DELETE FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'"));
    // A new window, so the missing user is met by the first load and gets a different message from
    // the one for a blank address.
    auto* w2 = caller()->openCompose(kSupplier);
    EXPECT_EQ(boxes.texts(), Texts({"Usuário não esta cadastrado no sistema."}));
    EXPECT_EQ(enabledButtons(w2), Texts({"cmdFim", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

// Inside the main window both screens sit in frames of the MDI area. That changes where the window
// opens, how the book is found and what its close box can reach while it waits.
TEST_F(HandedCompose, InTheMainWindowItOpensBesideItsCallerWithItsCaptionAndOrderOfTabs)
{
    // A fixed station address and session values replace whatever the machine would give, before
    // the session parameters are loaded.
    StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
    ModuleCall = QStringLiteral("ChamMod ");
    ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
    ASSERT_TRUE(LoadSessionParameters());
    CompanyName = QStringLiteral("Metalúrgica Horizonte   ");
    ShowMainWindow();
    QCoreApplication::processEvents();
    auto* c = new ClosingDialogStandIn;
    ShowChildWindow(c);
    QCoreApplication::processEvents();
    // The frame is what gets moved and closed in the main window; the screen is the widget inside
    // it.
    QWidget* callerFrame = ScreenFrame(c);
    callerFrame->move(120, 40);
    callerFrame->resize(560, 480);
    auto* w = c->openCompose(kSupplier);
    QWidget* frame = ScreenFrame(w);
    ASSERT_NE(frame, w);
    // The left edge follows the caller's. The top is 480 / 16 = 30 and not the caller's own 40.
    EXPECT_EQ(frame->x(), 120);
    EXPECT_EQ(frame->y(), 480 / 16);
    // The company name goes into the caption with its trailing blanks, as it is held.
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Envio de E-mails - ANA (Metalúrgica Horizonte   ) - ")))
        << w->windowTitle().toStdString();
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmMovQxEn"));

    QStringList order;
    QWidget* f = w->txtAssunto;
    // Follows the focus chain from the subject box, passing over widgets that take no focus or are
    // hidden in this window, and notes the 14 stops a user would reach with Tab.
    for (int i = 0; i < 14; ++i, f = f->nextInFocusChain()) {
        while (f->focusPolicy() == Qt::NoFocus || !f->isVisibleTo(w))
            f = f->nextInFocusChain();
        order << f->objectName();
    }
    EXPECT_EQ(order, Texts({"txtAssunto", "txtMensagem", "txtAnexo", "txtAnexo1", "chkComCopia", "cmdVerNovas",
                            "cmdAlterar", "cmdLimpar", "cmdFim", "cmdCC", "txtCC", "cmdCCo", "txtCCo", "txtPara"}));
    // The book holds the window, which keeps its look and its close box; asked to close
    // meanwhile it stays, with the book in front. Once the book has closed, the window
    // closes, and its own caller is back.
    click(w->cmdCC);
    EXPECT_FALSE(w->isEnabled());
    // The screen is disabled but its frame is not, so the close box still answers and the refusal
    // below can be tried.
    EXPECT_TRUE(frame->isEnabled());
    QPointer<frmMovQxCx> book;
    // Here the book is a subwindow of the area, so the search among top-level widgets used without
    // a main window would not find it.
    for (QMdiSubWindow* sub : MainWindow()->area()->subWindowList())
        if (auto* b = qobject_cast<frmMovQxCx*>(sub->widget()))
            book = b;
    ASSERT_TRUE(book);
    QPointer<frmMovQxEn> alive(w);
    // This close must be refused: closing now would take the window away from under the open book.
    frame->close();
    QTest::qWait(50);
    // Runs any deletion already scheduled. Without this, a window wrongly closed could still look
    // alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    ASSERT_TRUE(book);
    // The refused close brings the book forward, showing the user what has to be closed first.
    EXPECT_EQ(MainWindow()->area()->activeSubWindow(), ScreenFrame(book));
    click(book->cmdFim);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(book);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->cmdAlterar->hasFocus());
    // The same close as before, now with no book open, so it goes through and gives the caller
    // back.
    frame->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(c->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

}  // namespace
