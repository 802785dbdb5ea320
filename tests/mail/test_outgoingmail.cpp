// The outgoing-mail row as every writer builds it, the check of a compose window's
// seven boxes, queueing in a transaction of its own or of the caller's, the sender's
// row, the attachment folders and the opening of a stored attachment.
#include "MailFixture.h"
#include "tests/support/TestPaths.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "mail/MailAttachments.h"
#include "mail/MailUsers.h"
#include "mail/OutgoingMail.h"

#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <unistd.h>

namespace {

// Holds a complete sample message and puts the dialect back after each test. The tests write rows
// through the insert functions and read them back with mailRows or mailCount, or look at the SQL
// text itself. Several of them switch DbDialect, which outlives a test, so the reset in TearDown
// keeps them independent of the order they run in.
class OutgoingMailRow : public MailFixture {
protected:
    void TearDown() override
    {
        // Restored before the base class tears down, so that its cleanup and the next test both
        // work under ORACLE.
        DbDialect = QStringLiteral("ORACLE");
        MailFixture::TearDown();
    }
    // The values are picked for their awkward parts: an accented name with an apostrophe, a
    // two-address list, a line feed in the body and a quoted path with backslashes. The fields
    // left unset here must come out as blanks of the column's width.
    static OutgoingMail sample()
    {
        OutgoingMail row;
        row.from = QStringLiteral("ana.avila@horizonte.com.br");
        row.fromName = QStringLiteral("Ana Lúcia D'Ávila");
        row.to = QStringLiteral("bruno.tavares@horizonte.com.br;cecilia.moura@horizonte.com.br");
        row.cc = QStringLiteral("ana.avila@horizonte.com.br");
        row.subject = QStringLiteral("Atraso na entrega");
        row.body = QStringLiteral("Bom dia,\nsegue o relatório.");
        row.attachment1 = QStringLiteral("\"C:\\anexos\\relatorio.txt\"");
        return row;
    }
};

// The row is read back from the database, so the widths proved here are those of the stored
// values, not just those of the SQL text.
TEST_F(OutgoingMailRow, TheInsertStoresTheFourteenColumnsFixedWidthQueuedToTheMinute)
{
    {
        // The block ends the transaction object before the rows are read. Without the commit,
        // leaving the block would undo the insert.
        DbTransaction t(SessionDatabase());
        // The 38 seconds are there to be dropped: 16:47:38 must be stored as 16:47:00.
        t.execute(OutgoingMailInsertSql(sample(), QDateTime(QDate(2025, 3, 14), QTime(16, 47, 38)), DbDialect));
        t.commit();
    }
    // The order of this list fixes the indexes below, from c[0] for DE to c[13] for DATAEFE.
    // Adding or moving a column here means renumbering the checks.
    const QStringList rows = mailRows(QStringLiteral(
        "DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, "
        "DATAEFE"));
    ASSERT_EQ(rows.size(), 1);
    // The values come joined by a bar, so a sample text containing one would shift the fields
    // after it and break the count of 14.
    const QStringList c = rows[0].split(u'|');
    ASSERT_EQ(c.size(), 14);
    EXPECT_EQ(c[0], PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50));
    // A name read from the user record keeps its apostrophe.
    EXPECT_EQ(c[1], PadRight(QStringLiteral("Ana Lúcia D'Ávila"), 40));
    EXPECT_EQ(c[2], PadRight(QStringLiteral("bruno.tavares@horizonte.com.br;cecilia.moura@horizonte.com.br"), 250));
    // PARANOME gets no value from the sample and is stored as 40 blanks, not as NULL. The unused
    // COPIAESC, ANEXO2, DOCUMENTO and NUMERO below follow the same rule at their own widths.
    EXPECT_EQ(c[3], QString(40, u' '));
    EXPECT_EQ(c[4], QStringLiteral("2025-03-14 16:47:00"));
    EXPECT_EQ(c[5], QString(250, u' '));
    EXPECT_EQ(c[6], PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 250));
    EXPECT_EQ(c[7], PadRight(QStringLiteral("Atraso na entrega"), 80));
    EXPECT_EQ(c[8], PadRight(QStringLiteral("Bom dia,\nsegue o relatório."), 2000));
    EXPECT_EQ(c[9], PadRight(QStringLiteral("\"C:\\anexos\\relatorio.txt\""), 150));
    EXPECT_EQ(c[10], QString(150, u' '));
    EXPECT_EQ(c[11], QString(10, u' '));
    EXPECT_EQ(c[12], QString(10, u' '));
    // DATAEFE is the one column left NULL. That marks the row as still to be delivered, and the
    // delivery test further down counts on it.
    EXPECT_EQ(c[13], QStringLiteral("<NULL>"));
}

// Works on the SQL text alone, so dialects other than that of the database under test can be
// checked without running their statements.
TEST_F(OutgoingMailRow, EachDialectGetsItsDateTimeLiteralAndSybaseAnyDoublesThePathsBackslashes)
{
    // One-digit hour and minute show the zero padding, and 59 seconds show that the time is cut
    // and not rounded: 09:05:59 gives 09:05:00, not 09:06:00.
    const QDateTime at(QDate(2025, 3, 14), QTime(9, 5, 59));
    const struct {
        const char* dialect;
        const char* stamp;  // nullptr: no statement at all
        // The path as it must stand inside the literal. Padding to 150 comes after the doubling:
        // the sample path has 25 characters and takes 125 blanks, while its SYBASEANY form has 27
        // and takes 123.
        const char* path;
    } cases[] = {
        {"ORACLE", "TO_DATE('14032025 090500','DDMMYYYY HH24MISS')", "\"C:\\anexos\\relatorio.txt\""},
        {"SYBASEANY", "DATETIME ('2025/03/14 09:05:00')", "\"C:\\\\anexos\\\\relatorio.txt\""},
        {"SQLSERVER", "'2025/03/14 09:05:00'", "\"C:\\anexos\\relatorio.txt\""},
        {"SYBASESRV", "'2025/03/14 09:05:00'", "\"C:\\anexos\\relatorio.txt\""},
        {"SQLBASE", nullptr, nullptr},
        {"ACCESS", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        DbDialect = QString::fromLatin1(c.dialect);
        const QString sql = OutgoingMailInsertSql(sample(), at, DbDialect);
        // OutgoingMailSupported and the insert builder must agree: a dialect reported as supported
        // yields a statement, and any other yields an empty text.
        EXPECT_EQ(OutgoingMailSupported(DbDialect), c.stamp != nullptr) << c.dialect;
        if (!c.stamp) {
            EXPECT_EQ(sql, QString()) << c.dialect;
            continue;
        }
        // The comma and blank on both sides prove that the stamp is a value of its own in the
        // list, not part of a longer expression.
        EXPECT_TRUE(sql.contains(QStringLiteral(", ") + QString::fromLatin1(c.stamp) + QStringLiteral(", ")))
            << c.dialect << " " << sql.toStdString();
        EXPECT_TRUE(sql.contains(u'\'' + PadRight(QString::fromLatin1(c.path), 150) + u'\'')) << c.dialect;
        // The pattern has no closing quote because the name is padded to its width before the
        // literal ends.
        EXPECT_TRUE(sql.contains(QStringLiteral("'Ana Lúcia D''Ávila")));
        EXPECT_TRUE(sql.endsWith(QStringLiteral(", NULL)")));
    }
}

// A line break inside a recipient or subject must not be able to begin a header of its own when
// the message is sent, so it is turned into blanks on the way into the row.
TEST_F(OutgoingMailRow, ControlCharactersNeverReachTheHeadersAndTheBodyKeepsItsLineFeeds)
{
    OutgoingMail row = sample();
    // Carriage return and line feed each become one blank, which is why two blanks stand before
    // "Bcc:" in the expected text. The words stay, but as part of the same list.
    row.to = QStringLiteral("bruno.tavares@horizonte.com.br\r\nBcc: intruso@fora.com");
    row.subject = QStringLiteral("Assunto\ncom quebra\te tab");
    // The body has one line break of each kind. A CR LF pair and a lone CR both end up as a single
    // LF, and the control character at the end leaves nothing once RTRIM is applied.
    row.body = QStringLiteral("linha 1\r\nlinha 2\rlinha 3\x07");
    {
        DbTransaction t(SessionDatabase());
        InsertOutgoingMail(t, row, DbDialect);
        t.commit();
    }
    EXPECT_EQ(mailRows(QStringLiteral("RTRIM(PARA), RTRIM(ASSUNTO), RTRIM(MENSAGEM)")),
              QStringList(QStringLiteral("bruno.tavares@horizonte.com.br  Bcc: intruso@fora.com|Assunto com quebra e "
                                         "tab|linha 1\nlinha 2\nlinha 3")));
}

// InsertOutgoingMail neither commits nor opens a transaction of its own. The message therefore
// stands or falls with the rest of the caller's work.
TEST_F(OutgoingMailRow, AnotherWriterQueuesInsideItsOwnTransactionAndItsRollbackTakesTheRowAlong)
{
    {
        DbTransaction t(SessionDatabase());
        // Stands for the caller's own write. It has to vanish together with the message, which
        // shows that both were in one transaction.
        t.execute(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('EVA', 'Eva')"));
        InsertOutgoingMail(t, sample(), DbDialect);
        // Leaving without a commit: the caller's work failed.
    }
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_MATRICULA = 'EVA'")), u"0");
    {
        // The same insert, this time committed, proves that the zero above came from the rollback
        // and not from an insert that did nothing.
        DbTransaction t(SessionDatabase());
        InsertOutgoingMail(t, sample(), DbDialect);
        t.commit();
    }
    EXPECT_EQ(mailCount(), 1);
    // Queued at the server's clock, to the minute.
    const QString sent = db.scalar(QStringLiteral("SELECT DATAENVIO FROM GRLAEVML"));
    EXPECT_TRUE(sent.endsWith(QStringLiteral(":00"))) << sent.toStdString();
    const QDateTime when = QDateTime::fromString(sent, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Cutting the seconds can account for up to 59 of the 120 allowed; the rest covers the run
    // time and a small difference between the server's clock and the local one.
    EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTime())), 120) << sent.toStdString();

    // Here the lack of a date-time literal is reported by an AppError, since a caller in the
    // middle of its own transaction must not go on as if the message were queued.
    // QueueOutgoingMail turns the same situation into a notice.
    DbDialect = QStringLiteral("ACCESS");
    DbTransaction t(SessionDatabase());
    try {
        InsertOutgoingMail(t, sample(), DbDialect);
        // Reached only if the insert returns normally, so a missing exception cannot pass
        // unnoticed.
        ADD_FAILURE() << "queued on a dialect without a date-time literal";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), kMailNotSupportedError);
        EXPECT_EQ(e.description(), kMailNotSupported);
    }
}

TEST_F(OutgoingMailRow, OverflowNamesTheFirstColumnThatWouldBeCut)
{
    OutgoingMail row = sample();
    EXPECT_FALSE(OutgoingMailOverflow(row, DbDialect).has_value());
    // The text is 255 characters long, but its last five are blanks that the fixed-width column
    // would supply anyway, so 250 count and nothing is lost.
    row.to = QString(250, u'a') + QStringLiteral("     ");  // trailing blanks are no loss
    EXPECT_FALSE(OutgoingMailOverflow(row, DbDialect).has_value());
    row.cc = QString(251, u'c');
    EXPECT_EQ(OutgoingMailOverflow(row, DbDialect), MailField::Cc);
    // The Cc list set above is still too long. With two columns over their width, the one that
    // comes first in the row is named, and DENOME precedes the copy list.
    row.fromName = QString(41, u'n');
    EXPECT_EQ(OutgoingMailOverflow(row, DbDialect), MailField::FromName);
}

// The check of the general compose window, box by box.
class CheckOfMessage : public OutgoingMailRow {};

// Each case starts from a valid message and spoils one thing, so the notice, the box to focus and
// the boxes to empty can be traced to that change.
TEST_F(CheckOfMessage, RefusesWhatCannotBeQueuedAndNamesTheBoxToCorrect)
{
    const QString readable = file(QStringLiteral("relatorio.txt"));
    const QString unreadable = file(QStringLiteral("segredo.txt"));
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    // Root can read the file whatever its permission bits say, so the unreadable case below is
    // skipped when the tests run as root.
    const bool asRoot = QFileInfo(unreadable).isReadable();
    const QString sender = PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50);
    // The filler is sized from the temporary folder's own length. With a folder of 20 characters:
    // two quotes, 20, one slash and 128 x make 151. The next path takes one x less and makes 150.
    const QString longPath = u'"' + files.path() + u'/' + QString(150 - files.path().size() - 2, u'x') + u'"';  // 151
    const QString fitPath = u'"' + files.path() + u'/' + QString(150 - files.path().size() - 3, u'x') + u'"';   // 150
    // The path of exactly 150 must also exist as a file, or it would pass the length check only to
    // be refused as not found.
    QFile(AttachmentFilePath(fitPath)).open(QIODevice::WriteOnly);

    struct Case {
        const char* name;
        MailTexts typed;
        bool copy;
        const char* message;  // nullptr: accepted
        MailBox focus;
        // The boxes the window should clear: those that held nothing beyond blanks, line breaks
        // and apostrophes. A text that is too long is not cleared, so the user can shorten it.
        QList<MailBox> emptied;
        // False for the length refusals, which give back no prepared texts. The other refusals
        // come with the seven texts already prepared.
        bool prepared;  // the texts prepared for the row
    };
    // The order is To, Cc, Bcc, subject, body and the two attachments; the initializers in the
    // other tests rely on it too.
    const MailTexts good{QStringLiteral("bruno.tavares@horizonte.com.br"), QString(), QString(),
                         QStringLiteral("Assunto"), QStringLiteral("Corpo"), QString(), QString()};
    // Works on a copy, so good stays valid for the cases that follow.
    const auto with = [&good](MailBox f, const QString& text) {
        MailTexts t = good;
        t[f] = text;
        return t;
    };
    MailTexts onlyBcc = with(MailBox::To, QString());
    onlyBcc.bcc = QStringLiteral("cecilia.moura@horizonte.com.br");
    MailTexts noLists = with(MailBox::To, QStringLiteral("  ''  '"));
    noLists.cc = QStringLiteral("'");
    // Fits on its own, but not with the copy to the sender: 230 characters, a semicolon and the 26
    // of the address make 257, over the 250 of the column.
    const QString ccNearFull = QString(230, u'c');
    // The limits are tried from both sides where it matters: 250 and 251 for the lists, 150 and
    // 151 for a path. Trailing blanks do not count toward them.
    const std::vector<Case> cases = {
        {"all fine", good, false, nullptr, MailBox::To, {}, true},
        {"only a Bcc list", onlyBcc, false, nullptr, MailBox::To, {}, true},
        {"lists of blanks and apostrophes", noLists, false,
         "E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)", MailBox::To,
         {MailBox::To, MailBox::Cc, MailBox::Bcc}, true},
        {"blank subject", with(MailBox::Subject, QStringLiteral("  '' ")), false, "Assunto inválido.",
         MailBox::Subject, {MailBox::Subject}, true},
        {"blank body", with(MailBox::Body, QStringLiteral(" \n \n")), false, "Mensagem inválida", MailBox::Body,
         {MailBox::Body}, true},
        {"To of 260", with(MailBox::To, QString(260, u't')), false,
         "Lista de e-mails excede 250 caracteres, verifique e corrija", MailBox::To, {}, false},
        {"Bcc of 251", with(MailBox::Bcc, QString(251, u'b')), false,
         "Lista de e-mails excede 250 caracteres, verifique e corrija", MailBox::Bcc, {}, false},
        {"Cc of 250 padded is whole", with(MailBox::Cc, QString(250, u'c') + QStringLiteral("   ")), false, nullptr,
         MailBox::To, {}, true},
        {"Cc that copy to self overflows", with(MailBox::Cc, ccNearFull), true,
         "Lista de e-mails com cópia excede 250 caracteres com o e-mail do remetente, verifique e corrija",
         MailBox::Cc, {}, false},
        {"Cc that fits without the copy", with(MailBox::Cc, ccNearFull), false, nullptr, MailBox::To, {}, true},
        {"path of 151 with its quotes", with(MailBox::Attachment1, longPath), false,
         "Caminho do anexo excede 150 caracteres, verifique e corrija", MailBox::Attachment1, {}, false},
        {"path of 150 with its quotes", with(MailBox::Attachment1, fitPath), false, nullptr, MailBox::To, {}, true},
        {"missing file", with(MailBox::Attachment2, QStringLiteral("\"/nao/existe.txt\"")), false,
         "Arquivo anexo não encontrado ou sem permissão de leitura, verifique e corrija", MailBox::Attachment2, {},
         true},
        {"a folder", with(MailBox::Attachment1, files.path()), false,
         "Arquivo anexo não encontrado ou sem permissão de leitura, verifique e corrija", MailBox::Attachment1, {},
         true},
        {"a readable file typed without quotes", with(MailBox::Attachment2, readable), false, nullptr, MailBox::To,
         {}, true},
    };
    for (const Case& c : cases) {
        const Outcome<MailPreparation> check = CheckMessage(c.typed, sender, c.copy, DbDialect);
        EXPECT_EQ(check.notice.isEmpty(), c.message == nullptr) << c.name;
        if (c.message) {
            EXPECT_EQ(check.notice.message(), QString::fromUtf8(c.message)) << c.name;
            // value(0) gives a default box when the list is empty, so a missing notice shows up as
            // a failed check instead of an access out of range.
            EXPECT_EQ(check.notice.boxes.value(0).style, Mb::Exclamation) << c.name;
            EXPECT_EQ(check.notice.field.as<MailBox>(), c.focus) << c.name;
            EXPECT_EQ(check.value.emptied, c.emptied) << c.name;
        }
        // A prepared text has exactly the width of its column, blank boxes included, so that it
        // can go into the row as it is. After a length refusal the size is 0.
        for (MailBox f : kMailBoxes)
            EXPECT_EQ(check.value.prepared[f].size(), c.prepared ? MailFieldWidth(MailBoxColumn(f)) : 0) << c.name;
    }
    if (!asRoot) {
        const Outcome<MailPreparation> check =
            CheckMessage(with(MailBox::Attachment1, QuotedAttachmentPath(unreadable)), sender, false, DbDialect);
        EXPECT_FALSE(check.notice.isEmpty());
        EXPECT_EQ(check.notice.field.as<MailBox>(), MailBox::Attachment1);
    }

    // On SYBASEANY each backslash counts twice toward the 150.
    DbDialect = QStringLiteral("SYBASEANY");
    const QString windowsPath = QStringLiteral("\"C:\\") + QString(70, u'd') + QStringLiteral("\\") +
                                QString(70, u'f') + u'"';  // 146 typed, 148 stored
    // Getting the "not found" text is the proof that the length was accepted: 148 stored
    // characters pass the limit, and the check goes on to look for the file, which does not exist.
    EXPECT_EQ(CheckMessage(with(MailBox::Attachment1, windowsPath), sender, false, DbDialect).notice.message(),
              QStringLiteral("Arquivo anexo não encontrado ou sem permissão de leitura, verifique e corrija"));
    const QString deeper = QStringLiteral("\"C:\\a\\b\\c\\d\\") + QString(136, u'f') + u'"';  // 149 typed, 154 stored
    EXPECT_EQ(CheckMessage(with(MailBox::Attachment1, deeper), sender, false, DbDialect).notice.message(),
              QStringLiteral("Caminho do anexo excede 150 caracteres, verifique e corrija"));
}

// The company's database is never queued for the outside sender to mail: its file, its
// companions and any other name of it are refused in either attachment box, even on a
// run whose session is on a server, when an embedded database is open in the process.
TEST_F(CheckOfMessage, TheDatabasesOwnFilesAreRefusedAsAttachments)
{
    // This name hides the fixture's db within the test. The checks below concern this newly
    // created file, not the database the fixture works on.
    const QString db = QDir(files.path()).filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(db);
    DbConnection session;
    session.open(Schema::connectString(db, TestPaths::extPath()));
    // Makes the session really use the file before the check is tried. The session stays open
    // until the end of the test, because the refusal concerns databases open in the process.
    session.read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP"));
    const QString link = QDir(files.path()).filePath(QStringLiteral("planilha.xls"));
    // A hard link is the same file under another name and extension, so comparing names would not
    // recognise it. It lies in the same folder because a hard link cannot cross file systems.
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(link).constData()), 0);
    const QString sender = PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50);
    const QString readable = file(QStringLiteral("relatorio.txt"));
    // Besides the file and the link, the list has the two companion names and a second spelling of
    // the same path with "./" in it.
    for (const QString& target : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm"), link,
                                  QDir(files.path()).filePath(QStringLiteral("./qx.db"))}) {
        for (MailBox box : {MailBox::Attachment1, MailBox::Attachment2}) {
            SCOPED_TRACE(target.toStdString() + (box == MailBox::Attachment1 ? " in Anexo" : " in Anexo 1"));
            // The first attachment box starts with a good file. When the second box is the one
            // tested, the check has to get past the first and still name the second.
            MailTexts typed{QStringLiteral("bruno.tavares@horizonte.com.br"), QString(), QString(),
                            QStringLiteral("Assunto"), QStringLiteral("Corpo"), readable, QString()};
            typed[box] = QuotedAttachmentPath(target);
            const Outcome<MailPreparation> check = CheckMessage(typed, sender, false, DbDialect);
            EXPECT_FALSE(check.notice.isEmpty());
            EXPECT_EQ(check.notice.message(),
                      QStringLiteral("Arquivo anexo é o banco de dados em uso e não pode ser enviado, verifique e corrija"));
            EXPECT_EQ(check.notice.boxes.value(0).style, Mb::Exclamation);
            EXPECT_EQ(check.notice.field.as<MailBox>(), box);
        }
    }
}

// Under RecipientRule::ToList the To list is required. Without that rule, a lone Bcc list is
// accepted, as the case "only a Bcc list" above shows.
TEST_F(CheckOfMessage, AWindowWithAHandedRecipientNeedsItsToListWhateverTheCopiesHold)
{
    const QString sender = PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50);
    struct Case {
        const char* name;
        QString to, cc, bcc;
        const char* message;  // nullptr: accepted
        // Just the To box is emptied here, while the general check clears the three lists
        // together.
        QList<MailBox> emptied;
    };
    const std::vector<Case> cases = {
        {"To given", QStringLiteral("compras@fornecedor.com.br"), QString(), QString(), nullptr, {}},
        {"only Cc and Bcc", QString(), QStringLiteral("bruno.tavares@horizonte.com.br"),
         QStringLiteral("cecilia.moura@horizonte.com.br"), "E-mail para envio inválido", {MailBox::To}},
        {"To of blanks and apostrophes", QStringLiteral(" '' "), QString(), QString(), "E-mail para envio inválido",
         {MailBox::To}},
    };
    for (const Case& c : cases) {
        const MailTexts typed{c.to, c.cc, c.bcc, QStringLiteral("Assunto"), QStringLiteral("Corpo"), QString(),
                              QString()};
        const Outcome<MailPreparation> check = CheckMessage(typed, sender, false, DbDialect, RecipientRule::ToList);
        EXPECT_EQ(check.notice.isEmpty(), c.message == nullptr) << c.name;
        if (!c.message)
            continue;
        EXPECT_EQ(check.notice.message(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(check.notice.boxes.value(0).style, Mb::Exclamation) << c.name;
        EXPECT_EQ(check.notice.field.as<MailBox>(), MailBox::To) << c.name;
        EXPECT_EQ(check.value.emptied, c.emptied) << c.name;
        // The copies stay as prepared.
        EXPECT_EQ(check.value.prepared.cc, PadRight(c.cc, 250)) << c.name;
    }
}

// Each apostrophe or control character becomes one blank, so a header text keeps its length: the
// CR LF after the address leaves two blanks. In the body, CR LF becomes one LF instead.
TEST_F(CheckOfMessage, PreparationBlanksApostrophesAndControlCharactersButKeepsTheBodysLineFeeds)
{
    const MailTexts typed{QStringLiteral("bruno'tavares@horizonte.com.br\r\n"), QStringLiteral("a\tb"),
                          QString(), QStringLiteral("D'Ávila\nAssunto"), QStringLiteral("Olá 'você'\r\nlinha\x01"),
                          QString(), QString()};
    const Outcome<MailPreparation> check =
        CheckMessage(typed, QStringLiteral("ana.avila@horizonte.com.br"), false, DbDialect);
    ASSERT_TRUE(check.notice.isEmpty()) << check.notice.message().toStdString();
    EXPECT_EQ(check.value.prepared.to, PadRight(QStringLiteral("bruno tavares@horizonte.com.br  "), 250));
    EXPECT_EQ(check.value.prepared.cc, PadRight(QStringLiteral("a b"), 250));
    EXPECT_EQ(check.value.prepared.subject, PadRight(QStringLiteral("D Ávila Assunto"), 80));
    // Two blanks follow "Olá": the one typed and the one that replaces the apostrophe. The closing
    // apostrophe leaves the blank before the line feed.
    EXPECT_EQ(check.value.prepared.body, PadRight(QStringLiteral("Olá  você \nlinha "), 2000));
}

// QueueOutgoingMail runs a transaction of its own and reports through MailQueued, so a lock or an
// unsupported dialect comes back as a result with a notice and not as an exception.
TEST_F(OutgoingMailRow, QueueingAddsTheSenderLastToTheCcListAndMeetsALockWithoutARow)
{
    // The texts are given at full column width, in the form CheckMessage leaves them.
    MailTexts prepared{PadRight(QStringLiteral("bruno.tavares@horizonte.com.br"), 250), QString(250, u' '),
                       QString(250, u' '), PadRight(QStringLiteral("Assunto"), 80), PadRight(QStringLiteral("Corpo"), 2000),
                       QString(150, u' '), QString(150, u' ')};
    const QString sender = PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50);
    const QString name = PadRight(QStringLiteral("Ana Lúcia D'Ávila"), 40);

    MailQueued q = QueueOutgoingMail(SessionDatabase(), sender, name, prepared, true, DbDialect);
    EXPECT_EQ(q.result, MailQueued::Queued);
    EXPECT_TRUE(q.notice.isEmpty());
    // With a blank Cc list the sender's address stands alone, with no semicolon in front, and both
    // the padding of the list and that of the address are gone.
    EXPECT_EQ(q.cc, QStringLiteral("ana.avila@horizonte.com.br"));
    prepared.cc = PadRight(QStringLiteral("cecilia.moura@horizonte.com.br"), 250);
    q = QueueOutgoingMail(SessionDatabase(), sender, name, prepared, true, DbDialect);
    EXPECT_EQ(q.cc, QStringLiteral("cecilia.moura@horizonte.com.br;ana.avila@horizonte.com.br"));
    // The flag is now false, so the third row must hold the Cc list as prepared, without the
    // sender.
    q = QueueOutgoingMail(SessionDatabase(), sender, name, prepared, false, DbDialect);
    EXPECT_EQ(mailRows(QStringLiteral("RTRIM(COPIA), RTRIM(DENOME)")),
              Texts({"ana.avila@horizonte.com.br|Ana Lúcia D'Ávila",
                     "cecilia.moura@horizonte.com.br;ana.avila@horizonte.com.br|Ana Lúcia D'Ávila",
                     "cecilia.moura@horizonte.com.br|Ana Lúcia D'Ávila"}));

    {
        // The second session holds its lock for the length of this block, so the call has to
        // return while the lock is still there. Counting the rows waits until the block has
        // released it.
        OtherUser other(db);
        q = QueueOutgoingMail(SessionDatabase(), sender, name, prepared, true, DbDialect);
    }
    EXPECT_EQ(q.result, MailQueued::Locked);
    ASSERT_EQ(q.notice.boxes.size(), 1);
    EXPECT_EQ(q.notice.boxes[0].text, QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
    EXPECT_FALSE(q.notice.closeMainWindow);
    // Still the three rows queued before: the attempt that met the lock left nothing behind.
    EXPECT_EQ(mailCount(), 3);

    DbDialect = QStringLiteral("SQLBASE");
    q = QueueOutgoingMail(SessionDatabase(), sender, name, prepared, false, DbDialect);
    EXPECT_EQ(q.result, MailQueued::Refused);
    ASSERT_EQ(q.notice.boxes.size(), 1);
    EXPECT_EQ(q.notice.boxes[0].text, kMailNotSupported);
    EXPECT_FALSE(q.notice.closeMainWindow);
    EXPECT_EQ(mailCount(), 3);
}

// Runs the delivery as a separate process against the same database, which is the way the pending
// rows are picked up outside the application.
TEST_F(OutgoingMailRow, TheOutsideSenderStandInStampsThePendingRowsAsDelivered)
{
    DbTransaction t(SessionDatabase());
    InsertOutgoingMail(t, sample(), DbDialect);
    InsertOutgoingMail(t, sample(), DbDialect);
    // The other process can see the rows only once they are committed, so this must come before it
    // is started.
    t.commit();
    QProcess deliver;
    // The program is told where the data is in one of two ways: a connect string when the tests
    // run on a server, or the path of the database file otherwise.
    deliver.start(TestPaths::demoPath(), {db.onServer() ? QStringLiteral("--connect") : QStringLiteral("--database"),
                                                 db.onServer() ? db.connectString() : db.path(),
                                                 QStringLiteral("--deliver-mail")});
    ASSERT_TRUE(deliver.waitForFinished(60000));
    EXPECT_EQ(deliver.exitCode(), 0) << deliver.readAllStandardError().toStdString();
    EXPECT_TRUE(deliver.readAllStandardOutput().contains("2 messages delivered"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAEVML WHERE DATAEFE IS NULL")), u"0");
    // MIN passes over NULL, so this check means something only together with the one above, which
    // proves that no row was left unstamped.
    const QString stamped = db.scalar(QStringLiteral("SELECT MIN(DATAEFE) FROM GRLAEVML"));
    EXPECT_LE(std::abs(QDateTime::fromString(stamped, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           .secsTo(QDateTime::currentDateTime())),
              120)
        << stamped.toStdString();
}

// Needs no reset of the dialect, since the test here leaves DbDialect alone.
class MailSenderRow : public MailFixture {};

TEST_F(MailSenderRow, TheSenderIsReadWithItsNameCutTo40AndItsAddressAsStored)
{
    // The name is longer than the 40 characters of the sender's column. The cut falls inside a
    // word: "Maria Aparecida dos Santos Albuquerque " takes 39, which leaves room for the "d" of
    // "de".
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES "
                           "('LONGO', 'Maria Aparecida dos Santos Albuquerque de Oliveira Filha', 'maria@x.com')"));
    const struct {
        const char* user;
        bool registered;
        const char* name;
        const char* address;
        const char* message;
    } cases[] = {
        {"ANA", true, "Ana Lúcia D'Ávila", "ana.avila@horizonte.com.br", nullptr},
        {"LONGO", true, "Maria Aparecida dos Santos Albuquerque d", "maria@x.com", nullptr},
        {"DARIO", true, "Dário Sem Email", "", "Usuário não possui e-mail cadastrado no sistema."},
        {"NINGUEM", false, "", "", "Usuário não esta cadastrado no sistema."},
    };
    for (const auto& c : cases) {
        // The user code is passed padded to 15 characters, and the lookup has to find the record
        // in that form.
        const Outcome<MailSender> s = ReadMailSender(SessionDatabase(), QString::fromLatin1(c.user).leftJustified(15, u' '));
        EXPECT_EQ(s.value.registered, c.registered) << c.user;
        EXPECT_EQ(s.value.name, c.registered ? PadRight(QString::fromUtf8(c.name), 40) : QString()) << c.user;
        EXPECT_EQ(s.value.address.trimmed(), QString::fromUtf8(c.address)) << c.user;
        // Being registered is not enough to send: DARIO has a record and a name but no address, so
        // canSend is false and the notice differs from the one for an unknown user.
        EXPECT_EQ(s.value.canSend(), c.message == nullptr) << c.user;
        if (c.message) {
            ASSERT_EQ(s.notice.boxes.size(), 1) << c.user;
            EXPECT_EQ(s.notice.boxes[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(s.notice.boxes[0].style, Mb::Exclamation);
        } else {
            EXPECT_TRUE(s.notice.isEmpty()) << c.user;
        }
    }
    // The address book lists the users with an address, blank ones left out.
    QStringList listed;
    for (DbReader r = SessionDatabase().read(AddressBookSql()); !r.eof(); r.moveNext())
        listed << r.text(u"AMATR_EMAIL").trimmed();
    // Sorted here so that the comparison does not depend on the order in which the query returns
    // the rows. LONGO's address is expected too, as it was inserted above.
    listed.sort();
    EXPECT_EQ(listed, Texts({"ana.avila@horizonte.com.br", "bruno.tavares@horizonte.com.br",
                             "cecilia.moura@horizonte.com.br", "maria@x.com"}));
}

class MailFolders : public MailFixture {
protected:
    void TearDown() override
    {
        DbDialect = QStringLiteral("ORACLE");
        MailFixture::TearDown();
    }
};

TEST_F(MailFolders, EachAttachmentBoxHasItsFolderAndAMissingParameterRowSaysSo)
{
    // The parameter table has no row yet. That gives an empty folder with a notice, unlike the
    // blank column further down.
    Outcome<QString> folder = GetMailFolder(SessionDatabase(), QStringLiteral("1"));
    EXPECT_EQ(folder.value, QString());
    ASSERT_EQ(folder.notice.boxes.size(), 1);
    EXPECT_EQ(folder.notice.boxes[0].text,
              QStringLiteral("Verifique os parâmetros de anexos de Email. Corrija e tente novamente."));
    EXPECT_EQ(folder.notice.boxes[0].style, Mb::Exclamation);

    // After C++ escaping, the SQL text has two backslashes at each separator and blanks around the
    // path. The folder must come back with single backslashes and without the outer blanks.
    db.exec(QStringLiteral("INSERT INTO PARAMQXIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES "
                           "('  C:\\\\ANEXOS\\\\EMAIL      ', '                ')"));
    folder = GetMailFolder(SessionDatabase(), QStringLiteral("1"));
    EXPECT_EQ(folder.value, QStringLiteral("C:\\ANEXOS\\EMAIL"));
    EXPECT_TRUE(folder.notice.isEmpty());
    // Box 2 reads LOCALANEXO, which is blank in an existing row. This is a valid setting with no
    // folder, so no notice is given.
    folder = GetMailFolder(SessionDatabase(), QStringLiteral("2"));
    EXPECT_EQ(folder.value, QString());
    EXPECT_TRUE(folder.notice.isEmpty());
}

class AttachmentOpening : public MailFixture {};

TEST_F(AttachmentOpening, OnlyAnExistingDocumentGoesToTheDesktopOpenerAsAFileUrl)
{
    // The blanks and the accent in the name make the encoding of the URL matter.
    const QString document = file(QStringLiteral("relatório de consumo.txt"));
    const QString program = file(QStringLiteral("instalar.sh"), "#!/bin/sh\n");
    // The execute permission is set explicitly so that the script counts as a program.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A launcher is refused although the test gives it no execute permission, because opening it
    // through the desktop could run its Exec line.
    const QString launcher = file(QStringLiteral("atalho.desktop"), "[Desktop Entry]\nExec=rm -rf ~\n");

    const struct {
        const char* name;
        QString stored;
        const char* message;  // nullptr: opened
        int style;
    } cases[] = {
        {"a document in quotes", QuotedAttachmentPath(document), nullptr, 0},
        {"a missing file", QStringLiteral("\"/nao/existe/relatorio.txt\""),
         "Anexo do email se encontra em local inválido, verifique e corrija.", Mb::OkOnly},
        {"a folder", QuotedAttachmentPath(files.path()),
         "Anexo do email se encontra em local inválido, verifique e corrija.", Mb::OkOnly},
        {"a program", QuotedAttachmentPath(program), "Anexo do email é um programa e não será aberto.",
         Mb::Exclamation},
        {"a launcher", QuotedAttachmentPath(launcher), "Anexo do email é um programa e não será aberto.",
         Mb::Exclamation},
    };
    for (const auto& c : cases) {
        // The fixture records the commands started, so the list is emptied for each case;
        // otherwise a refusal would still see the command of the document opened before it.
        started.clear();
        const Notice n = OpenMailAttachment(c.stored);
        EXPECT_FALSE(n.closeMainWindow) << c.name;
        if (c.message) {
            EXPECT_TRUE(started.isEmpty()) << c.name;
            ASSERT_EQ(n.boxes.size(), 1) << c.name;
            EXPECT_EQ(n.boxes[0].text, QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(n.boxes[0].style, c.style) << c.name;
        } else {
            EXPECT_TRUE(n.isEmpty()) << c.name;
            ASSERT_EQ(started.size(), 1);
            // The command gets one argument: the file URL of the canonical path, fully
            // percent-encoded, so blanks and accents cannot split or alter it.
            EXPECT_EQ(started[0], QStringList({QStringLiteral("xdg-open"),
                                               QUrl::fromLocalFile(QFileInfo(document).canonicalFilePath()).toString(QUrl::FullyEncoded)}));
        }
    }

    // An opener that does not start: the error box with its context, and the program goes on.
    openerStarts = false;
    const Notice n = OpenMailAttachment(QuotedAttachmentPath(document));
    ASSERT_EQ(n.boxes.size(), 1);
    EXPECT_TRUE(n.boxes[0].text.contains(QStringLiteral("Erro na Instalação do Aplicativo")));
    EXPECT_FALSE(n.closeMainWindow);
    EXPECT_EQ(ends, 0);
}

}  // namespace
