// The credential rules the sign-in and the password change share, on the fixture
// database of SignInFixture: ANA (password SENHA, companies 01 and 02) and BRUNO
// (password B1, company 02), both renewed today.
#include "SignInFixture.h"

#include "app/Credentials.h"
#include "tests/support/SecondCopy.h"
#include "platform/Settings.h"

namespace {

// Gives the stored form of a password through the program's own ScramblePassword, so the expected
// values in these tests follow its rules. The text is read as Latin-1, which is enough for the
// plain letters and digits used here.
QString scrambled(const char* plain) { return ScramblePassword(QString::fromLatin1(plain), QStringLiteral("1")); }

// Stored and typed passwords are compared without regard to trailing blanks, but a typed character
// outside the alphabet must fail by itself. "AB#" shows why: if "#" turns into a blank, its
// scrambled form looks like "AB" with padding, and a comparison of the scrambled texts alone would
// accept it.
TEST(PasswordMatches, OneComparisonForEveryCaller)
{
    struct Case {
        QString stored;
        const char16_t* typed;
        bool matches;
    } cases[] = {
        {scrambled("SENHA"), u"SENHA   ", true},
        {scrambled("SENHA"), u"SENHA", true},                 // padding is not part of a password
        {scrambled("SENHA").trimmed(), u"SENHA   ", true},    // nor of the stored column
        {scrambled("SENHA"), u"SENH    ", false},
        {scrambled("SENHA"), u"SENHAX  ", false},
        {scrambled("SENHA"), u"senha   ", false},             // callers upper-case first
        {scrambled("AB"), u"AB#     ", false},                // "#" would scramble to a blank
        {scrambled("AB"), u"AÇ      ", false},
        {QStringLiteral("        "), u"        ", false},     // a blank password never matches
        {QString(), u"", false},
        {scrambled("Z9Z9Z9Z9"), u"Z9Z9Z9Z9", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasswordMatches(c.stored, QString::fromUtf16(c.typed)), c.matches)
            << QString::fromUtf16(c.typed).toStdString() << " against " << c.stored.toStdString();
}

// A password is good up to and including the same day three months after its renewal, and expires
// the day after. Where that month is shorter, its last day counts: 30 November 2024 runs to 28
// February 2025, so 1 March is too late. A renewal date that cannot be read counts as expired. 31
// February is such a date, although 1 March 2024 would be well within three months of any day near
// it.
TEST(PasswordExpired, ThreeCalendarMonthsFromTheRenewal)
{
    struct Case {
        const char* renewal;
        const char* today;
        bool expired;
    } cases[] = {
        {"20241231", "20250331", false},  // exactly three months
        {"20241231", "20250401", true},   // one day more
        {"20241130", "20250228", false},  // 30 November runs to the last day of February
        {"20241130", "20250301", true},
        {"20231130", "20240229", false},  // in a leap year, to the 29th
        {"20231130", "20240301", true},
        {"20250115", "20250115", false},  // changed today
        {"00000000", "20250101", true},   // must be changed
        {"2024AB01", "20250101", true},   // unreadable: as a password never changed
        {"", "20250101", true},
        {"20240231", "20240301", true},   // a day that never was
    };
    for (const Case& c : cases) {
        // Today is passed in as a date, so the rule does not depend on the clock, while the
        // renewal goes in as the eight-character text its column holds.
        const QDate today = QDate::fromString(QString::fromLatin1(c.today), QStringLiteral("yyyyMMdd"));
        EXPECT_EQ(PasswordExpired(QString::fromLatin1(c.renewal), today), c.expired) << c.renewal << " " << c.today;
    }
}

TEST(CleanTypedValues, QuotesBecomeBlanksThenPaddedOrCut)
{
    // Registrations are brought to 15 characters: "ANA" gets twelve blanks, and the seventeen
    // letters from A to Q are cut after the O.
    EXPECT_EQ(CleanRegistration(QStringLiteral("ANA")), QStringLiteral("ANA            "));
    // Each quote becomes one blank and nothing is removed, so the twelve characters typed stay
    // twelve and three blanks fill them up to 15. With no quote left, the value cannot end the
    // quoted text of an SQL statement.
    EXPECT_EQ(CleanRegistration(QStringLiteral("X' OR 'A'='A")), QStringLiteral("X  OR  A = A   "));
    EXPECT_EQ(CleanRegistration(QStringLiteral("ABCDEFGHIJKLMNOPQ")), QStringLiteral("ABCDEFGHIJKLMNO"));
    // Passwords are also upper-cased and brought to 8 characters. Registrations keep their case,
    // which is why the sign-in below does not find "ana".
    EXPECT_EQ(CleanPassword(QStringLiteral("senha")), QStringLiteral("SENHA   "));
    EXPECT_EQ(CleanPassword(QStringLiteral("a'b")), QStringLiteral("A B     "));
    EXPECT_EQ(CleanPassword(QStringLiteral("abcdefghij")), QStringLiteral("ABCDEFGH"));
}

class CredentialsTest : public SignInFixture {
protected:
    // The base SetUp has to run first, because the update at the end needs its database and rows.
    void SetUp() override
    {
        SignInFixture::SetUp();
        // The workstation dialect reads the date from the workstation clock, which a
        // test can fix; the statements are the same on every dialect.
        DbDialect = QStringLiteral("SQLBASE");
        // The clock stands at 31 March 2025 for every test of the class, and the next line sets
        // both renewals to 1 March. Neither password is expired then, whatever the real date, and
        // a test that wants an expired one sets its own renewal.
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
        db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_RENOVA = '20250301'"));
    }
    // Reads a column straight from the table, so a check sees what was really written and not what
    // the credential functions report. The names go into the statement as they are, and the
    // callers pass fixed texts only.
    QString stored(const QString& column, const QString& user)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM GRLAMATR WHERE AMATR_MATRICULA = '%2'").arg(column, user));
    }
};

// The name is checked first, then the company number, the user, the password and last the
// company's link to the user. BRUNO with the right password and company 01 gets as far as the last
// step, since he belongs to 02 only.
TEST_F(CredentialsTest, SignInChecksInOrderWithTheBoxesTheyLeave)
{
    // The company after the checks shows how far the number was understood. A valid one is brought
    // to two digits even if the sign-in is then refused, so "3" comes back as "03", while "", "0"
    // and "X1" stay as typed. The blank name is the one refusal here that keeps the name box; the
    // others clear it.
    struct Case {
        const char16_t* name;
        const char16_t* password;
        const char16_t* company;
        LoginRefusal refusal;
        const char16_t* message;
        bool keepsName;
        const char16_t* companyAfter;  // the company box as the checks leave it
    } cases[] = {
        {u"", u"SENHA", u"01", LoginRefusal::BlankName, u"Nome não pode estar em branco", true, u"01"},
        {u"   ", u"SENHA", u"01", LoginRefusal::BlankName, u"Nome não pode estar em branco", true, u"01"},
        {u"ANA", u"SENHA", u"", LoginRefusal::InvalidCompany, u"Código da empresa inválido, deve ser > 0 e < 100", false, u""},
        {u"ANA", u"SENHA", u"0", LoginRefusal::InvalidCompany, u"Código da empresa inválido, deve ser > 0 e < 100", false, u"0"},
        {u"ANA", u"SENHA", u"X1", LoginRefusal::InvalidCompany, u"Código da empresa inválido, deve ser > 0 e < 100", false, u"X1"},
        {u"CAIO", u"SENHA", u"01", LoginRefusal::UnknownUser, u"Usuário não cadastrado", false, u"01"},
        // Registrations are exact, case included, whatever the server compares.
        {u"ana", u"SENHA", u"01", LoginRefusal::UnknownUser, u"Usuário não cadastrado", false, u"01"},
        {u"ANA", u"ERRADA", u"01", LoginRefusal::WrongPassword, u"Senha inválida do usuário ", false, u"01"},
        {u"ANA", u"", u"01", LoginRefusal::WrongPassword, u"Senha inválida do usuário ", false, u"01"},
        {u"ANA", u"SENHA#", u"01", LoginRefusal::WrongPassword, u"Senha inválida do usuário ", false, u"01"},
        {u"BRUNO", u"B1", u"01", LoginRefusal::UnknownCompany, u"Empresa não cadastrada", false, u"01"},
        {u"ANA", u"SENHA", u"3", LoginRefusal::UnknownCompany, u"Empresa não cadastrada", false, u"03"},
        {u"ANA", u"senha", u"1", LoginRefusal::None, u"", false, u"01"},  // upper-cased; "1" is "01"
        {u"ANA'", u"SENHA", u"02", LoginRefusal::None, u"", false, u"02"}, // the quote is a blank
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        // Puts the three typed values into any failure message below, since the rows share the
        // same checks and could not be told apart otherwise.
        SCOPED_TRACE(name.toStdString() + " / " + QString::fromUtf16(c.password).toStdString() + " / " +
                     QString::fromUtf16(c.company).toStdString());
        const LoginCheck check = CheckLogin(SessionDatabase(), name, QString::fromUtf16(c.password), QString::fromUtf16(c.company));
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.notice.message(), QString::fromUtf16(c.message));
        EXPECT_EQ(check.passed(), c.refusal == LoginRefusal::None);
        // Whether the name box is kept matters only after a refusal, so the flag is not looked at
        // for a sign-in that passed.
        if (!check.passed()) {
            EXPECT_EQ(check.keepsName, c.keepsName);
        }
        EXPECT_EQ(check.company, QString::fromUtf16(c.companyAfter));
        // A blank name or a bad company number ends the checks early, and nothing is asked of the
        // cleaned values then. From the user lookup on, the check must carry the name and password
        // in their padded form.
        if (c.refusal != LoginRefusal::BlankName && c.refusal != LoginRefusal::InvalidCompany) {
            EXPECT_EQ(check.name, CleanRegistration(name));
            EXPECT_EQ(check.password, CleanPassword(QString::fromUtf16(c.password)));
        }
    }
    EXPECT_EQ(boxes.count(), 0);  // the rules show nothing
}

TEST_F(CredentialsTest, AnExpiredPasswordKeepsTheNameAndIsCheckedAgainstTheServerDate)
{
    // Three months from 30 December 2024 end on 30 March 2025, and the fixed clock says 31 March,
    // so BRUNO's password expired one day ago.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_RENOVA = '20241230' WHERE AMATR_MATRICULA = 'BRUNO'"));
    LoginCheck check = CheckLogin(SessionDatabase(), QStringLiteral("BRUNO"), QStringLiteral("B1"), QStringLiteral("2"));
    EXPECT_EQ(check.refusal, LoginRefusal::Expired);
    EXPECT_EQ(check.notice.message(), QStringLiteral("Senha expirou e deverá ser alterada "));
    // Unlike a wrong password, an expired one leaves the name in its box, as the user was
    // recognised and only has to change the password.
    EXPECT_TRUE(check.keepsName);
    EXPECT_EQ(check.name, QStringLiteral("BRUNO          "));
    // A day earlier on the server's clock it still signs in.
    Clock::fix(QDateTime(QDate(2025, 3, 30), QTime(23, 59)));
    // The same sign-in passes at 23:59 on 30 March. The last day counts in full, because only the
    // date is compared and not the time.
    check = CheckLogin(SessionDatabase(), QStringLiteral("BRUNO"), QStringLiteral("B1"), QStringLiteral("2"));
    EXPECT_TRUE(check.passed()) << check.notice.message().toStdString();
}

TEST_F(CredentialsTest, APassedSignInLoadsTheUserAndCompanyValues)
{
    // Company 02 is the second of ANA's two, so loading the first company of the user instead of
    // the chosen one would show in the names below.
    const LoginCheck check = CheckLogin(SessionDatabase(), QStringLiteral("ANA"), QStringLiteral("SENHA"), QStringLiteral("02"));
    ASSERT_TRUE(check.passed()) << check.notice.message().toStdString();
    // The user id keeps its padding to 15 characters, the same form CleanRegistration gives.
    EXPECT_EQ(check.userId, QStringLiteral("ANA            "));
    EXPECT_EQ(check.access.code, QStringLiteral("02"));
    EXPECT_EQ(check.access.name, QStringLiteral("Horizonte Nordeste SA"));
    EXPECT_EQ(check.access.shortName, QStringLiteral("Nordeste"));
    EXPECT_EQ(check.access.currency, QStringLiteral("R$   "));  // as its CHAR column keeps it
    EXPECT_TRUE(UserId.isEmpty());  // the checks alone change no session value

    // The session values change only here, from a check that passed. The function also takes the
    // database, and sets values that were not looked at in the check: the function list, the
    // window arrangement and the attachment folder.
    AssignSignedInValues(SessionDatabase(), check);
    EXPECT_EQ(UserId, QStringLiteral("ANA            "));
    EXPECT_EQ(CompanyCode, QStringLiteral("02"));
    EXPECT_EQ(CompanyName, QStringLiteral("Horizonte Nordeste SA"));
    EXPECT_EQ(CompanyShortName, QStringLiteral("Nordeste"));
    EXPECT_TRUE(UserHasFunctionList);
    EXPECT_EQ(AutoArrangeWindows, QStringLiteral("N"));
    EXPECT_EQ(AttachmentFolder, QStringLiteral("\\\\srv\\anexos"));
}

TEST_F(CredentialsTest, CompaniesOfAUserInCodeOrder)
{
    // Both the content and the order are compared: the codes come sorted. A user without a row
    // gives an empty list, as the last line shows with CAIO.
    EXPECT_EQ(UserCompanies(SessionDatabase(), CleanRegistration(QStringLiteral("ANA"))), QStringList({"01", "02"}));
    EXPECT_EQ(UserCompanies(SessionDatabase(), CleanRegistration(QStringLiteral("BRUNO"))), QStringList({"02"}));
    EXPECT_TRUE(UserCompanies(SessionDatabase(), CleanRegistration(QStringLiteral("CAIO"))).isEmpty());
}

TEST_F(CredentialsTest, OldPasswordChecks)
{
    // A wrong password and an unknown registration are told apart here, with a message each.
    // Another user's valid password and a blank one are plain mismatches.
    struct Case {
        const char* name;
        const char16_t* password;
        OldPasswordRefusal refusal;
        const char16_t* message;
    } cases[] = {
        {"ANA", u"SENHA   ", OldPasswordRefusal::None, u""},
        {"ANA", u"SENHA2  ", OldPasswordRefusal::Mismatch, u"Senha anterior não confere"},
        {"ANA", u"B1      ", OldPasswordRefusal::Mismatch, u"Senha anterior não confere"},  // another user's
        {"ANA", u"        ", OldPasswordRefusal::Mismatch, u"Senha anterior não confere"},
        {"CAIO", u"SENHA   ", OldPasswordRefusal::UnknownRegistration, u"Matrícula não cadastrada, verifique e corrija."},
    };
    for (const Case& c : cases) {
        const OldPasswordCheck check =
            CheckOldPassword(SessionDatabase(), CleanRegistration(QString::fromLatin1(c.name)), QString::fromUtf16(c.password));
        EXPECT_EQ(check.refusal, c.refusal) << c.name << " " << QString::fromUtf16(c.password).toStdString();
        EXPECT_EQ(check.notice.message(), QString::fromUtf16(c.message));
    }
    // A user row whose password is blank has no old password to give.
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_SENHA, AMATR_RENOVA) VALUES ('CAIO', '', '00000000')"));
    // The row now exists, so the answer changes from an unknown registration to a mismatch. Blank
    // typed against blank stored does not count as equal, the same rule PasswordMatches keeps.
    EXPECT_EQ(CheckOldPassword(SessionDatabase(), CleanRegistration(QStringLiteral("CAIO")), QStringLiteral("        ")).refusal,
              OldPasswordRefusal::Mismatch);
}

TEST(NewPassword, RefusalsInTheOrderTheyAreShown)
{
    // The second box of every refusal for unusable characters. It follows a first box that
    // differs: one text for a blank password and another for a password with a blank inside or a
    // letter outside the list.
    const BoxMessage invalid{QStringLiteral("Senha inválida, favor informe a senha até oito(8) posições usando "
                                            "(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)"),
                             Mb::Exclamation};
    const auto exclamation = [](const char16_t* text) { return BoxMessage{QString::fromUtf16(text), Mb::Exclamation}; };
    // Trailing blanks are padding and are accepted, as in "NOVA1   ", while the blank inside "A B
    // " is refused. Only a password equal to the old one clears the box, and that row has a single
    // box of the plain style.
    struct Case {
        const char16_t* newPassword;
        QList<BoxMessage> boxes;
        bool clearsBox;
    } cases[] = {
        {u"NOVA1   ", {}, false},
        {u"        ", {exclamation(u"Senha não cadastrada. Favor cadastrar a sua senha."), invalid}, false},
        {u"A B     ", {exclamation(u"Verifique a senha digitada."), invalid}, false},
        {u"AÇO     ", {exclamation(u"Verifique a senha digitada."), invalid}, false},
        {u"SENHA   ", {{QStringLiteral("A nova senha deverá ser diferente a anterior, verifique e corrija"), Mb::OkOnly}}, true},
    };
    for (const Case& c : cases) {
        // The old password is the same in every row, so only the last row, which repeats it, can
        // be refused for being equal.
        const NewPasswordCheck check = CheckNewPassword(QString::fromUtf16(c.newPassword), QStringLiteral("SENHA   "));
        SCOPED_TRACE(QString::fromUtf16(c.newPassword).toStdString());
        // The sizes are asserted before the loop, because the loop counts by the expected list and
        // indexes the other one with it.
        ASSERT_EQ(check.notice.boxes.size(), c.boxes.size());
        for (qsizetype i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(check.notice.boxes[i].text, c.boxes[i].text);
            EXPECT_EQ(check.notice.boxes[i].style, c.boxes[i].style);
        }
        EXPECT_FALSE(check.notice.closeMainWindow);
        EXPECT_EQ(check.clearsBox, c.clearsBox);
        EXPECT_EQ(check.passed(), c.boxes.isEmpty());
    }
}

TEST_F(CredentialsTest, ANewPasswordIsStoredScrambledWithTheServerDate)
{
    EXPECT_EQ(StorePassword(SessionDatabase(), CleanRegistration(QStringLiteral("ANA")), QStringLiteral("NOVA22  ")), PasswordWrite::Written);
    EXPECT_EQ(stored(QStringLiteral("AMATR_SENHA"), QStringLiteral("ANA")), scrambled("NOVA22  "));
    // The date comes from the fixed clock and replaces the 20250301 of the set-up, so the three
    // months start again with the change.
    EXPECT_EQ(stored(QStringLiteral("AMATR_RENOVA"), QStringLiteral("ANA")), QStringLiteral("20250331"));
    // The stored password is the one the sign-in and the old-password check then accept.
    EXPECT_TRUE(CheckOldPassword(SessionDatabase(), CleanRegistration(QStringLiteral("ANA")), QStringLiteral("NOVA22  ")).passed());
    EXPECT_TRUE(CheckLogin(SessionDatabase(), QStringLiteral("ANA"), QStringLiteral("nova22"), QStringLiteral("01")).passed());
    // The other user's row keeps its password: the update reaches the given registration alone.
    EXPECT_EQ(stored(QStringLiteral("AMATR_SENHA"), QStringLiteral("BRUNO")), scrambled("B1"));

    // With no row for the registration the result says so and nothing is added; the count on the
    // next line is still the two users of the fixture.
    EXPECT_EQ(StorePassword(SessionDatabase(), CleanRegistration(QStringLiteral("CAIO")), QStringLiteral("NOVA22  ")),
              PasswordWrite::NotRegistered);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAMATR")), QStringLiteral("2"));
}

TEST_F(CredentialsTest, ALockedUserTableWritesNothing)
{
    // A second connection to the same database changes ANA's row and leaves its transaction open,
    // which keeps the lock while StorePassword tries to write.
    DbConnection other;
    other.open(db.connectString());
    other.beginTrans();
    other.execute(QStringLiteral("UPDATE GRLAMATR SET AMATR_NOME = 'x' WHERE AMATR_MATRICULA = 'ANA'"));
    EXPECT_EQ(StorePassword(SessionDatabase(), CleanRegistration(QStringLiteral("ANA")), QStringLiteral("NOVA22  ")), PasswordWrite::Locked);
    // The other session gives up its change first, so the password read at the end is the
    // committed one and no lock stands in the way.
    other.rollback();
    // A write that met the lock must close its own transaction, or the next statement of the
    // session would run inside it.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(stored(QStringLiteral("AMATR_SENHA"), QStringLiteral("ANA")), scrambled("SENHA"));
}

// Another session of the user changes the password between the old password's check and
// the write: the write is of the password the check read only, so the other session's
// stays and this one is told that its old password no longer matches.
TEST_F(CredentialsTest, APasswordChangedBySomeoneElseAfterTheCheckIsNotWrittenOver)
{
    const QString ana = CleanRegistration(QStringLiteral("ANA"));
    const OldPasswordCheck check = CheckOldPassword(SessionDatabase(), ana, QStringLiteral("SENHA   "));
    ASSERT_TRUE(check.passed());
    SecondCopy other(db);
    // The starting text is one that a finished attempt does not leave, so the empty text expected
    // later proves that the other session really acted and had no error to tell.
    QString otherTold = QStringLiteral("(never acted)");
    // Starts with the result the test does not expect, so a value that was not set cannot pass for
    // the right one.
    PasswordWrite written = PasswordWrite::Written;
    {
        // The other session acts when StorePassword comes to its BEGIN, which lies after the first
        // check has read the old password and before the new one is written. The inner block ends
        // this arrangement, so the second StorePassword further down runs undisturbed.
        InTheGap gap(QStringLiteral("BEGIN"), [&] {
            otherTold = other.attempt([&](DbConnection& c) {
                // The other session makes its own check on its own connection. SENHA is still the
                // stored password at that moment, so its write goes through.
                const OldPasswordCheck again = CheckOldPassword(c, ana, QStringLiteral("SENHA   "));
                EXPECT_EQ(StorePassword(c, ana, QStringLiteral("OUTRA3  "), again.stored), PasswordWrite::Written);
            });
        });
        // The last argument is the stored password as the check read it. It holds the scrambled
        // SENHA, but the row has OUTRA3 by now, so the two differ and the result is
        // ChangedMeanwhile.
        written = StorePassword(SessionDatabase(), ana, QStringLiteral("NOVA22  "), check.stored);
        // Asked while the object still exists. Without it the test could pass or fail for a reason
        // that has nothing to do with the gap.
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(otherTold, QString());
    EXPECT_EQ(written, PasswordWrite::ChangedMeanwhile);
    EXPECT_EQ(stored(QStringLiteral("AMATR_SENHA"), QStringLiteral("ANA")), scrambled("OUTRA3  "));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    // Checked again, the new password goes through over the other session's.
    const OldPasswordCheck again = CheckOldPassword(SessionDatabase(), ana, QStringLiteral("OUTRA3  "));
    ASSERT_TRUE(again.passed());
    // This check read the scrambled OUTRA3, which is what the row still holds, so the same call
    // now writes.
    EXPECT_EQ(StorePassword(SessionDatabase(), ana, QStringLiteral("NOVA22  "), again.stored), PasswordWrite::Written);
    EXPECT_EQ(stored(QStringLiteral("AMATR_SENHA"), QStringLiteral("ANA")), scrambled("NOVA22  "));
}

// The text is compared character by character, blanks between the parts included. The registration
// stands there with its padding to 15 characters, the date as yyyyMMdd and the password in its
// scrambled form, not as typed. The date is an argument, so neither a database nor the fixed clock
// is needed.
TEST(PasswordUpdate, TheStatementHoldsTheScrambledPasswordAndTheDate)
{
    EXPECT_EQ(PasswordUpdateStatement(QStringLiteral("ANA            "), QStringLiteral("NOVA22  "), QDate(2025, 3, 31)),
              QStringLiteral("UPDATE GRLAMATR SET AMATR_SENHA  = '") + scrambled("NOVA22  ") +
                  QStringLiteral("',        AMATR_RENOVA = '20250331'  WHERE AMATR_MATRICULA = 'ANA            '"));
}

}  // namespace
