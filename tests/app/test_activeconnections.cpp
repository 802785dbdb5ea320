// The workstation's address, the user's active-connection row and the notifications
// box, each as the main window's activation calls them.
#include "SignInFixture.h"

#include "app/ui/ActiveConnections.h"
#include "platform/AppInfo.h"
#include "tests/support/RefusedWrites.h"

namespace {

// Sets only the user, the company and the clock, without loading the session parameters or opening
// a window; the tests call the connection and notification functions directly.
class ActiveConnectionsTest : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("01");
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
    }
    void TearDown() override
    {
        // The base TearDown leaves the station address alone, so a replacement made by a test is
        // removed here.
        StationAddressSeam::install({});
        SignInFixture::TearDown();
    }
    // ANA's row of this program as "address date-time".
    QString mine()
    {
        // The address is trimmed because the column pads it; the date-time is compared as stored.
        // The same template serves both columns.
        const QString row = QStringLiteral("SELECT %1 FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'");
        return db.scalar(row.arg(QLatin1String("TRIM(Conexao)"))) + u' ' + db.scalar(row.arg(QLatin1String("DataAtual")));
    }
    void notify(const QString& user, const QString& text)
    {
        db.exec(QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('%1', '%2')").arg(user, text));
    }
};

TEST(StationIp, TheFirstAddressInAscendingOrderOtherThanTheLoopback)
{
    struct Case {
        QStringList addresses;
        QString expected;
    } cases[] = {
        {{QStringLiteral("127.0.0.1"), QStringLiteral("10.20.30.40")}, QStringLiteral("10.20.30.40")},
        {{QStringLiteral("192.168.0.7"), QStringLiteral("127.0.0.1"), QStringLiteral("172.16.5.1")}, QStringLiteral("172.16.5.1")},
        {{QStringLiteral("192.168.0.7"), QStringLiteral("10.0.0.200"), QStringLiteral("10.0.0.9")}, QStringLiteral("10.0.0.9")},
        {{QStringLiteral("::1"), QStringLiteral("fe80::1"), QStringLiteral("127.0.0.1")}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        // The lambda holds a reference to the loop's case, which is sound because GetStationIp()
        // runs within the same pass.
        StationAddressSeam::install([&c] {
            QList<QHostAddress> list;
            for (const QString& a : c.addresses)
                list << QHostAddress(a);
            return list;
        });
        EXPECT_EQ(GetStationIp(), c.expected) << c.addresses.join(u' ').toStdString();
    }
    // A plain TEST has no TearDown, and the installed lambda still refers to a case that is about
    // to go.
    StationAddressSeam::install({});
    EXPECT_EQ(IpToText({10, 0, 7, 255}), QStringLiteral("10.0.7.255"));
}

TEST_F(ActiveConnectionsTest, TheRowIsInsertedThenUpdatedToTheMinuteThenDeleted)
{
    // One row with the same user and another program, one with the same program and another user:
    // both halves of the key have to match, or one of these would be changed or deleted.
    db.exec(QStringLiteral("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao) VALUES "
                           "('ANA', 'ERP/OUTRO', '10.0.0.9'), ('BRUNO', 'ERP/QX', '10.0.0.8')"));
    RegisterConnection(QStringLiteral("10.20.30.40"));
    // The two rows above plus the new one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("3"));
    // Stored padded to 15 characters: the 6 of "ERP/QX" and 9 blanks.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Aplicacao FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'")),
              QStringLiteral("ERP/QX         "));
    // The clock says 14:37:52; the seconds are dropped.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DataAtual FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'")),
              QStringLiteral("2025-03-31 14:37:00"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Conexao FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'")),
              QStringLiteral("10.20.30.40    "));

    // 59 seconds tell cutting from rounding: 08:00:59 must be stored as 08:00:00, not 08:01:00.
    Clock::fix(QDateTime(QDate(2025, 4, 1), QTime(8, 0, 59)));
    RegisterConnection(QStringLiteral("192.168.100.200.1"));  // longer than the column: cut to 15
    // Still three, so the second call found the row and updated it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("3"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Conexao FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'")),
              QStringLiteral("192.168.100.200"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DataAtual FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'")),
              QStringLiteral("2025-04-01 08:00:00"));

    UnregisterConnection();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(CodigoMatricula) || '/' || TRIM(Aplicacao) FROM InfoConex ORDER BY 1"))
                  .join(u','),
              QStringLiteral("ANA/ERP/OUTRO,BRUNO/ERP/QX"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

// The first dialect inserts the row and the second finds it again, so the count stays 1 and both
// the insert and the update are seen to write a null time.
TEST_F(ActiveConnectionsTest, DialectsWithoutADateTimeLiteralLeaveTheTimeUnknown)
{
    for (const char* dialect : {"SQLBASE", "ACCESS"}) {
        DbDialect = QLatin1String(dialect);
        RegisterConnection(QStringLiteral("10.20.30.40"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex WHERE DataAtual IS NULL AND TRIM(Conexao) = '10.20.30.40'")),
                  QStringLiteral("1"))
            << dialect;
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A missing table is not a lock: the user is told and the program ends, in contrast to the silent
// skip tested next.
TEST_F(ActiveConnectionsTest, AFailedWriteShowsTheErrorBoxAndEndsTheProgram)
{
    db.exec(QStringLiteral("DROP TABLE InfoConex"));
    RegisterConnection(QStringLiteral("10.20.30.40"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QLatin1String("Error #")));
    EXPECT_EQ(ends, 1);
}

// The row is bookkeeping: while another connection holds a write, registering and
// unregistering leave it as it was without a word, and the next activation catches up.
TEST_F(ActiveConnectionsTest, ARowHeldByAnotherConnectionIsLeftForTheNextActivationSilently)
{
    RegisterConnection(QStringLiteral("10.20.30.40"));
    ASSERT_EQ(mine(), QStringLiteral("10.20.30.40 2025-03-31 14:37:00"));

    std::unique_ptr<DbConnection> other = OpenOwnConnection();
    other->beginTrans();
    // No WHERE and no changed value: the point is only to hold a write open on the table.
    other->execute(QStringLiteral("UPDATE InfoConex SET Conexao = Conexao"));
    // A later time than the first registration, so a write that got through would show in the row.
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(15, 0, 0)));
    // Called directly first, to see that the notice comes back empty; the two calls after these go
    // through the functions that would show a box.
    EXPECT_TRUE(WriteConnectionRow(SessionDatabase(), DbDialect, UserId, QStringLiteral("10.0.0.9")).isEmpty());
    EXPECT_TRUE(DeleteConnectionRow(SessionDatabase(), UserId).isEmpty());
    RegisterConnection(QStringLiteral("10.0.0.9"));
    UnregisterConnection();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(ends, 0);
    // A refused write must not leave its own transaction open, or later work of the session would
    // run inside it.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    other->rollback();
    EXPECT_EQ(mine(), QStringLiteral("10.20.30.40 2025-03-31 14:37:00"));

    // With the lock gone, the same call writes both the new address and the new time.
    RegisterConnection(QStringLiteral("10.0.0.9"));
    EXPECT_EQ(mine(), QStringLiteral("10.0.0.9 2025-03-31 15:00:00"));
    EXPECT_EQ(boxes.count(), 0);
}

// The row of another session of the user, inserted between this one's read and its
// insert: its key refuses the insert, and the row is updated as a found one. A lock is
// the quiet skip of a row held; every other refusal is the error box and the closing,
// never a row taken for written.
TEST_F(ActiveConnectionsTest, ARowAnotherSessionInsertedMeanwhileIsUpdatedAndOtherRefusalsAreTold)
{
    for (const WriteRefusal refusal : kEveryRefusal) {
        SCOPED_TRACE(RefusalName(refusal));
        // Each kind of refusal starts from an empty table; the duplicate key case leaves a row
        // behind.
        db.exec(QStringLiteral("DELETE FROM InfoConex"));
        Notice written;
        {
            StagedRefusal staged(db, refusal, QStringLiteral("INSERT"), QStringLiteral("InfoConex"),
                                 QStringLiteral("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao) "
                                                "VALUES ('ANA', 'ERP/QX', '10.0.0.9')"));
            written = WriteConnectionRow(SessionDatabase(), DbDialect, UserId, QStringLiteral("10.20.30.40"));
        }
        EXPECT_FALSE(SessionDatabase().inTransaction());
        switch (refusal) {
        // The insert fails on the key, and the update that follows overwrites the rival address:
        // success, with nothing to tell.
        case WriteRefusal::DuplicateKey:
            EXPECT_TRUE(written.isEmpty());
            EXPECT_EQ(mine(), QStringLiteral("10.20.30.40 2025-03-31 14:37:00"));
            break;
        // Silent as well, but nothing was written; the next activation has to do it.
        case WriteRefusal::Lock:
            EXPECT_TRUE(written.isEmpty());
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("0"));
            break;
        // These four mean that the row could not be stored for a reason that waiting does not
        // cure, so the notice carries one box and asks for the closing.
        case WriteRefusal::Check:
        case WriteRefusal::NotNull:
        case WriteRefusal::ForeignKey:
        case WriteRefusal::Trigger:
            ASSERT_EQ(written.boxes.size(), 1);
            EXPECT_TRUE(written.boxes[0].text.startsWith(QLatin1String("Error #")));
            EXPECT_TRUE(written.closeMainWindow);
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("0"));
            break;
        }
    }
    // WriteConnectionRow only returns its notice; even the refusals with a box in them have shown
    // nothing.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ActiveConnectionsTest, TheEngineHandsTheBoxAndTheClosingBackWithoutActing)
{
    notify(QStringLiteral("ANA"), QStringLiteral("Inventário geral   "));
    const Notice notifications = ReadUserNotifications(SessionDatabase(), UserId);
    ASSERT_EQ(notifications.boxes.size(), 1);
    // Each notification ends in line feed and then carriage return, in that order, after its
    // trailing blanks are cut.
    EXPECT_EQ(notifications.boxes[0].text, QStringLiteral("Inventário geral\n\r"));
    EXPECT_EQ(notifications.boxes[0].style, Mb::Exclamation);
    EXPECT_EQ(notifications.boxes[0].title, AppInfo::title());
    EXPECT_FALSE(notifications.closeMainWindow);

    db.exec(QStringLiteral("DROP TABLE InfoConex"));
    // Both calls run before the first check, as the list is built whole; each has to report the
    // missing table by itself.
    for (const Notice& failed : {WriteConnectionRow(SessionDatabase(), DbDialect, UserId, QStringLiteral("10.20.30.40")),
                                DeleteConnectionRow(SessionDatabase(), UserId)}) {
        ASSERT_EQ(failed.boxes.size(), 1);
        EXPECT_TRUE(failed.boxes[0].text.startsWith(QLatin1String("Error #")));
        EXPECT_TRUE(failed.closeMainWindow);
    }
    // The box and the closing are only described in the returned notices, so nothing has been
    // shown and no end recorded.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(ActiveConnectionsTest, NotificationsShowInOneBoxWithoutTrailingBlanks)
{
    notify(QStringLiteral("ANA"), QStringLiteral("Inventário geral sexta-feira   "));
    notify(QStringLiteral("BRUNO"), QStringLiteral("não é para a Ana"));
    notify(QStringLiteral("ANA"), QStringLiteral("  Reunião às 10h "));
    ShowUserNotifications();
    ASSERT_EQ(boxes.count(), 1);
    // Only trailing blanks go; the two leading ones of the second text stay. BRUNO's text is left
    // out although it was stored between ANA's two.
    EXPECT_EQ(boxes.last().text, QStringLiteral("Inventário geral sexta-feira\n\r  Reunião às 10h\n\r"));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(boxes.last().buttons(), Mb::OkOnly);
    EXPECT_EQ(boxes.last().title, AppInfo::title());
}

// The length is tested after a row is added, so the last row is never cut. Each row takes 100 + 2
// = 102 characters: nine make 918, still under 1010, and the tenth brings 1020 and stops the
// reading.
TEST_F(ActiveConnectionsTest, TheBoxStopsAfterTheRowThatPassesTenHundredTenCharacters)
{
    // Each row has its own letter, a to t, so the comparison also shows which rows were taken and
    // in what order.
    for (int i = 0; i < 20; ++i)
        notify(QStringLiteral("ANA"), QString(100, QChar(u'a' + i)));
    ShowUserNotifications();
    ASSERT_EQ(boxes.count(), 1);
    QString expected;
    for (int i = 0; i < 10; ++i)
        expected += QString(100, QChar(u'a' + i)) + QStringLiteral("\n\r");
    EXPECT_EQ(boxes.last().text.size(), 1020);
    EXPECT_EQ(boxes.last().text, expected);
}

// Another user's notification counts as none. A failed read gives a box but, unlike a failed write
// of the connection row, does not end the program.
TEST_F(ActiveConnectionsTest, NoNotificationsNoBoxAndAFailedReadSaysSo)
{
    notify(QStringLiteral("BRUNO"), QStringLiteral("para outro"));
    ShowUserNotifications();
    EXPECT_EQ(boxes.count(), 0);

    db.exec(QStringLiteral("DROP TABLE NOTIFICACOES"));
    ShowUserNotifications();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("  Erro na obtenção de Notificações do usuario ")));
    EXPECT_EQ(ends, 0);
}

}  // namespace
