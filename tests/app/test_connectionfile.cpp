// Connection files: the scrambling of their values, the reader, and the
// configuration screen that writes them.
#include "app/ui/ConnectionFile.h"
#include "app/ui/frmConfiguracao.h"
#include "common/Cp1252.h"
#include "common/SessionValues.h"
#include "tests/support/Boxes.h"
#include "tests/support/FileMode.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Mode 1 scrambles and mode 2 restores. The length argument decides the size of the result, so
// each call here passes the text's own size, and the last checks pass other lengths to show the
// padding and the cut.
TEST(ScrambleConfigValue, RoundTripsAndKeepsBlanksAndForeignCharacters)
{
    // The samples cover a full connection string, trailing blanks, inner blanks with repeated
    // characters, accented letters and a single character, since each of these could be lost or
    // shifted on the way back.
    const QString texts[] = {
        QStringLiteral("Driver=SQLite3;Database=/srv/qx db/a.db;LoadExt=/opt/qx/libqxext.so;StepAPI=1"),
        QStringLiteral("ORACLE   "),
        QStringLiteral("aaaa bbbb ~~~~ !!"),
        QStringLiteral("ação"),
        QStringLiteral("."),
    };
    for (const QString& t : texts) {
        const QString stored = ScrambleConfigValue(t, int(t.size()), 1);
        // The size must not change, because the next line takes the length for the reverse call
        // from the stored text itself.
        EXPECT_EQ(stored.size(), t.size());
        EXPECT_EQ(ScrambleConfigValue(stored, int(stored.size()), 2), t) << t.toStdString();
        // The text is expected to change only where that is certain. "ORACLE   " is left out by
        // its outer blanks and "." by its length. "ação" gets in with four characters, and since
        // its ç and ã stay as they are, the a and the o alone have to make the difference.
        if (t.trimmed() == t && t.size() > 3) {
            EXPECT_NE(stored, t);
        }
    }
    // Trailing blanks stay blanks; accented letters are outside the alphabet and stay.
    EXPECT_TRUE(ScrambleConfigValue(QStringLiteral("AB  "), 4, 1).endsWith(QLatin1String("  ")));
    // Only the first two characters are compared: ç and ã stay, while the o is in the alphabet and
    // may come out as something else.
    EXPECT_EQ(ScrambleConfigValue(QStringLiteral("ção"), 3, 1).left(2), QStringLiteral("çã"));
    EXPECT_EQ(ScrambleConfigValue(QString(), 0, 1), QString());
    // A length beyond the text is filled with blanks: nothing at length 3 gives three blanks. A
    // shorter one cuts, so "ABCDEF" at length 3 leaves three characters on the next line.
    EXPECT_EQ(ScrambleConfigValue(QString(), 3, 1), QStringLiteral("   "));
    EXPECT_EQ(ScrambleConfigValue(QStringLiteral("ABCDEF"), 3, 1).size(), 3);
}

// Every test gets its own temporary folder, removed with the fixture, so files of the same name in
// different tests do not meet.
class ConnectionFileTest : public ::testing::Test {
protected:
    // Puts raw bytes in the test's folder and returns the full path. The QFile closes when the
    // function returns, so the bytes are on disk before a reader opens the path.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("A.INI"))
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    // Builds one line as the reader expects it: the key in clear, an equals sign, the scrambled
    // value and CR LF, all in Windows-1252. The value's own size is the length, so no padding is
    // added to it.
    QByteArray line(const QString& key, const QString& plain)
    {
        return Cp1252::encode(key + u'=' + ScrambleConfigValue(plain, int(plain.size()), 1) + QStringLiteral("\r\n"));
    }
    QTemporaryDir dir;
};

TEST_F(ConnectionFileTest, KeysInAnyOrderOtherLinesSkippedAndEqualsSignsKept)
{
    // The value holds equals signs, semicolons and brackets of its own, so it comes back whole
    // only if the line is divided at the first equals sign.
    const QString connect = QStringLiteral("DSN=x;UID=qx;PWD=a=b;[x]");
    // The decimal separator comes first and the dialect last, with a line that has no equals sign
    // and a key the reader does not know in between. Reading by position, or stopping at the first
    // strange line, would fail here.
    const QString path = write(QByteArray("[cabecalho sem igual]\r\n") + line(kKeyDecimal, QStringLiteral(",")) +
                               line(QStringLiteral("Outra Chave"), QStringLiteral("x")) + line(kKeyConnectString, connect) +
                               line(kKeyDialect, QStringLiteral("SQLSERVER")));
    const Outcome<ConnectionValues> read = ReadConnectionValues(path);
    // The notice is checked with ASSERT before the value is used, because the values mean
    // something only when the reading left no notice.
    ASSERT_TRUE(read.notice.isEmpty());
    const ConnectionValues& v = read.value;
    EXPECT_EQ(v.dialect, QStringLiteral("SQLSERVER"));
    EXPECT_EQ(v.connectString, connect);
    EXPECT_EQ(v.decimalSeparator, QStringLiteral(","));
    // False means that the file has no routines line at all. A line with an empty value sets the
    // flag, as the file written by the screen shows further down.
    EXPECT_FALSE(v.hasRoutines);
}

TEST_F(ConnectionFileTest, AnEmptyFileIsInvalidAndChangesNothing)
{
    // The session's connection string gets a known value first, so that the last check can tell
    // that none of the three failed readings below touched it.
    ConnectString = QStringLiteral("antes");
    const QString empty = write(QByteArray());
    // The reader says why and shows nothing; the start and the sign-in show its box.
    for (const QString& path : {empty, dir.filePath(QStringLiteral("NENHUM.INI"))}) {
        // A file with no bytes and a file that is not there get the same answer: a false value and
        // one box waiting in the notice.
        const Outcome<bool> read = LoadConnectionFile(path);
        EXPECT_FALSE(read.value);
        ASSERT_EQ(read.notice.boxes.size(), 1);
        EXPECT_EQ(read.notice.boxes[0].text, QStringLiteral("Arquivo inválido"));
    }
    // From here on the boxes are caught. ReadConnectionFile shows the box itself, where
    // LoadConnectionFile only returned it, so exactly one is expected.
    ScriptedBoxes boxes;
    EXPECT_FALSE(ReadConnectionFile(empty));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Arquivo inválido"));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_EQ(ConnectString, QStringLiteral("antes"));
}

TEST(ConnectionValueRefusal, CharactersTheCodePageLacksAreRefusedByName)
{
    // The texts are UTF-16 literals ending in a null, which is where fromUtf16 stops. The emoji
    // takes two code units there, and a message built from one unit would show half a character.
    struct Case {
        const char16_t* value;
        const char16_t* shown;  // the character the message names; empty: accepted
    } cases[] = {
        {u"Driver=SQLite3;Database=/srv/qx/a.db", u""},
        {u"Cálculo Específico ç ÿ € – “x”", u""},  // all in Windows-1252
        {u"Database=/srv/qx/ĉ.db", u"ĉ"},
        {u"PWD=senha✓", u"✓"},
        {u"PWD=a😀b", u"😀"},  // beyond the basic plane: named whole
        {u"Ω then ✓", u"Ω"},   // the first one
    };
    for (const Case& c : cases) {
        const Notice refusal = ConnectionValueRefusal(kKeyConnectString, QString::fromUtf16(c.value));
        // An empty expected character marks a value that must be accepted. Every other row must
        // give the full sentence, with the character between quotes and the key's name after it.
        const QString shown = QString::fromUtf16(c.shown);
        if (shown.isEmpty())
            EXPECT_TRUE(refusal.isEmpty()) << refusal.message().toStdString();
        else
            EXPECT_EQ(refusal.message(), QStringLiteral("O caractere \"") + shown +
                                   QStringLiteral("\" de String de Conexão não pode ser gravado no arquivo de "
                                                  "configurações, verifique e corrija."));
    }
}

TEST_F(ConnectionFileTest, WrittenFilesAreTheOwnersAlone)
{
    // A new file, whatever the umask, and an old one readable by everybody.
    const QString fresh = dir.filePath(QStringLiteral("NOVO.INI"));
    const QString old = write(QByteArray("x=y\r\n"), QStringLiteral("VELHO.INI"));
    // setPermissions replaces the whole set of permissions, so the old file gets read access for
    // group and others whatever the umask of the test run.
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadOther));
    // Makes sure the file really starts out readable by others. If it were already 0600, the check
    // after the write would prove nothing about tightening an existing file.
    ASSERT_EQ(FileMode(old), 0644);
    for (const QString& path : {fresh, old}) {
        const Notice written = WriteConnectionFile(path, QStringLiteral("ORACLE"), QStringLiteral("DSN=qx;PWD=segredo"),
                                                   QStringLiteral("."), QString());
        ASSERT_TRUE(written.isEmpty()) << written.message().toStdString();
        // 0600 is read and write for the owner and nothing for anybody else. It is asked of the
        // new file and of the one that was 0644 a moment ago.
        EXPECT_EQ(FileMode(path), 0600) << path.toStdString();
        const Outcome<ConnectionValues> read = ReadConnectionValues(path);
        ASSERT_TRUE(read.notice.isEmpty());
        const ConnectionValues& v = read.value;
        EXPECT_EQ(v.connectString, QStringLiteral("DSN=qx;PWD=segredo"));
    }
    // A value the file cannot hold writes nothing, and the reason is the value's own
    // refusal: a plain box naming no box to focus.
    const Notice refused = WriteConnectionFile(old, QStringLiteral("ORACLE"), QStringLiteral("PWD=✓"),
                                               QStringLiteral("."), QString());
    ASSERT_EQ(refused.boxes.size(), 1);
    EXPECT_EQ(refused.message(), ConnectionValueRefusal(kKeyConnectString, QStringLiteral("PWD=✓")).message());
    EXPECT_TRUE(refused.message().contains(QStringLiteral("✓")));
    EXPECT_EQ(refused.boxes.first().style, Mb::OkOnly);
    EXPECT_TRUE(refused.field.isEmpty());
    // A folder that does not exist cannot take the file: a reason, and no file.
    const QString nowhere = dir.filePath(QStringLiteral("NAOHA/QX.INI"));
    const Notice unwritten = WriteConnectionFile(nowhere, QStringLiteral("ORACLE"), QStringLiteral("DSN=qx"),
                                                 QStringLiteral("."), QString());
    ASSERT_EQ(unwritten.boxes.size(), 1);
    EXPECT_FALSE(unwritten.message().isEmpty());
    EXPECT_EQ(unwritten.boxes.first().style, Mb::OkOnly);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // The old file is read again after both failed writes. It still holds the value saved in the
    // loop, so the refusal of "PWD=✓" came before the file was emptied or partly replaced.
    const Outcome<ConnectionValues> read = ReadConnectionValues(old);
    ASSERT_TRUE(read.notice.isEmpty());
    const ConnectionValues& v = read.value;
    EXPECT_EQ(v.connectString, QStringLiteral("DSN=qx;PWD=segredo"));
}

TEST_F(ConnectionFileTest, AFileWrittenByTheConfigurationScreenReadsBack)
{
    // The file starts with the dialect line alone, so the other three lines found after the save
    // must come from the screen.
    write(line(kKeyDialect, QStringLiteral("ORACLE")), QStringLiteral("QX.ini"));
    frmConfiguracao screen;
    ASSERT_TRUE(screen.setFolder(dir.path()));
    ASSERT_EQ(screen.FileLocal->count(), 1);
    // Listing a folder chooses nothing: the change button stays off until a file has been read.
    EXPECT_FALSE(screen.cmdAltera->isEnabled());
    // The screen is shown before the rectangle of the item is asked for, so that the list is laid
    // out and the clicks land on the item.
    screen.show();
    const QRect r = screen.FileLocal->visualItemRect(screen.FileLocal->item(0));
    // Item views take their mouse events on the viewport, and visualItemRect gives its rectangle
    // in the viewport's coordinates, so the clicks are sent there and not to the list itself.
    QTest::mouseClick(screen.FileLocal->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(screen.FileLocal->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(screen.txtServidor->text(), QStringLiteral("ORACLE"));
    ASSERT_TRUE(screen.cmdAltera->isEnabled());

    const QString connect = QStringLiteral("Driver=SQLite3;Database=/dados/qx.db;Timeout=3000");
    screen.txtConexao->setText(connect);
    screen.txtIndicativo->setText(QStringLiteral("."));
    screen.txtRotesp->clear();
    QTest::mouseClick(screen.cmdAltera, Qt::LeftButton);
    // A save turns the button off again, so after a successful write the screen is back in the
    // state it had before a file was chosen.
    EXPECT_FALSE(screen.cmdAltera->isEnabled());

    QFile f(dir.filePath(QStringLiteral("QX.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The routines line is written last and is written even when the box is empty, as the key
    // followed by a bare equals sign.
    EXPECT_TRUE(bytes.endsWith(Cp1252::encode(kKeyRoutines) + "=\r\n"));
    // One line each for the dialect, the connection string, the decimal separator and the
    // routines. A fifth would mean that the old dialect line was kept beside the new one.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    const Outcome<ConnectionValues> read = ReadConnectionValues(f.fileName());
    ASSERT_TRUE(read.notice.isEmpty());
    const ConnectionValues& v = read.value;
    EXPECT_EQ(v.dialect, QStringLiteral("ORACLE"));
    EXPECT_EQ(v.connectString, connect);
    EXPECT_EQ(v.decimalSeparator, QStringLiteral("."));
    // The flag is true though the text is empty, because the line is there. This tells "no
    // routines given" from a file that does not mention them.
    EXPECT_TRUE(v.hasRoutines);
    EXPECT_TRUE(v.routines.isEmpty());
}

TEST_F(ConnectionFileTest, TheConfigurationScreenRefusesBlankValuesInOrder)
{
    // The one line has no key the screen knows, so the file is accepted but all the boxes start
    // blank.
    write(QByteArray("x=y\r\n"), QStringLiteral("B.INI"));
    frmConfiguracao screen;
    screen.setFolder(dir.path());
    screen.show();
    screen.chooseFile(QStringLiteral("B.INI"));
    ScriptedBoxes boxes;
    struct Step {
        QLineEdit* fill;
        const char16_t* message;
    } steps[] = {
        {screen.txtServidor, u"Informe o Nome Comercial do Banco de Dados."},
        {screen.txtConexao, u"Informe o string de conexão para o Banco de Dados"},
        {screen.txtIndicativo, u"Informe o símbolo de separação decimal do Banco de Dados."},
    };
    // Each click must stop at the first box still blank, and filling that box lets the next click
    // reach the following check. With all blank the dialect is asked for, with the dialect filled
    // the connection string, then the separator. The last box is filled without another click, so
    // no save takes place.
    for (const Step& s : steps) {
        QTest::mouseClick(screen.cmdAltera, Qt::LeftButton);
        ASSERT_GT(boxes.count(), 0);
        EXPECT_EQ(boxes.last().text, QString::fromUtf16(s.message));
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
        s.fill->setText(QStringLiteral("x"));
    }
    QFile f(dir.filePath(QStringLiteral("B.INI")));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("x=y\r\n"));  // nothing written while a value was missing
}

class ConfigurationScreenTest : public ConnectionFileTest {
protected:
    // Chooses a file as a user would, with a click and then a double click on its item. The
    // function returns void because ASSERT_EQ can only be used in such a function.
    void doubleClick(frmConfiguracao& screen, const QString& name)
    {
        const auto found = screen.FileLocal->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QRect r = screen.FileLocal->visualItemRect(found.first());
        QTest::mouseClick(screen.FileLocal->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(screen.FileLocal->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Gives an empty array for an empty file and also for one that cannot be opened. Comparing the
    // result with known content therefore also shows that the file is still there.
    QByteArray bytes(const QString& name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ConfigurationScreenTest, AnEmptyFileIsRefusedAndCannotBeChanged)
{
    write(line(kKeyDialect, QStringLiteral("ORACLE")) + line(kKeyConnectString, QStringLiteral("DSN=bom")),
          QStringLiteral("BOM.ini"));
    write(QByteArray(), QStringLiteral("VAZIO.ini"));
    frmConfiguracao screen;
    ASSERT_TRUE(screen.setFolder(dir.path()));
    screen.show();
    ScriptedBoxes boxes;
    doubleClick(screen, QStringLiteral("VAZIO.ini"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Arquivo inválido"));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_FALSE(screen.cmdAltera->isEnabled());
    EXPECT_TRUE(screen.txtServidor->text().isEmpty());

    // A file read, then an empty one chosen: the screen no longer edits the first.
    doubleClick(screen, QStringLiteral("BOM.ini"));
    EXPECT_EQ(screen.txtConexao->text(), QStringLiteral("DSN=bom"));
    ASSERT_TRUE(screen.cmdAltera->isEnabled());
    doubleClick(screen, QStringLiteral("VAZIO.ini"));
    // The good file raised no box, so the second one can only come from choosing the empty file
    // again.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(screen.cmdAltera->isEnabled());
    EXPECT_EQ(screen.txtConexao->text(), QStringLiteral("DSN=bom"));  // the boxes keep what they held
    EXPECT_TRUE(bytes(QStringLiteral("VAZIO.ini")).isEmpty());
}

TEST_F(ConfigurationScreenTest, CharactersTheFileCannotHoldAreRefusedAndNothingIsWritten)
{
    // The file has no routines line, and its exact bytes are kept so that after each refusal the
    // whole file can be compared, not just the values read from it.
    const QByteArray original = line(kKeyDialect, QStringLiteral("ORACLE")) +
                                line(kKeyConnectString, QStringLiteral("DSN=qx")) + line(kKeyDecimal, QStringLiteral("."));
    write(original, QStringLiteral("QX.ini"));
    frmConfiguracao screen;
    ASSERT_TRUE(screen.setFolder(dir.path()));
    screen.show();
    doubleClick(screen, QStringLiteral("QX.ini"));
    ASSERT_TRUE(screen.cmdAltera->isEnabled());
    ScriptedBoxes boxes;
    // One row for each box of the screen, each with one character that Windows-1252 lacks. The one
    // for the decimal box is a raised comma, which looks much like the ordinary comma. The key is
    // the name the message must show.
    struct Case {
        QLineEdit* box;
        const QString& key;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {screen.txtServidor, kKeyDialect, u"ORACLE✓", u"✓"},
        {screen.txtConexao, kKeyConnectString, u"DSN=qx;PWD=senhaΩ", u"Ω"},
        {screen.txtIndicativo, kKeyDecimal, u"⸴", u"⸴"},
        {screen.txtRotesp, kKeyRoutines, u"Rotina😀", u"😀"},
    };
    for (const Case& c : cases) {
        // The good text is put back at the end of the pass, so each click meets one bad value and
        // the message can only be about that box.
        const QString before = c.box->text();
        c.box->setText(QString::fromUtf16(c.typed));
        // Clearing the caught boxes makes the count of one below belong to this click alone.
        boxes.clear();
        QTest::mouseClick(screen.cmdAltera, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1) << c.key.toStdString();
        EXPECT_EQ(boxes.last().text, QStringLiteral("O caractere \"") + QString::fromUtf16(c.shown) +
                                         QStringLiteral("\" de ") + c.key +
                                         QStringLiteral(" não pode ser gravado no arquivo de configurações, "
                                                        "verifique e corrija."));
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
        // The cursor must land in the box to correct. The notice for a refused value names no
        // field, as the write test shows, so the screen has to know which box the value came from.
        EXPECT_EQ(screen.focusWidget(), c.box) << c.key.toStdString();
        // The button stays on after a refusal, so the user can correct the value and save again
        // without choosing the file a second time.
        EXPECT_TRUE(screen.cmdAltera->isEnabled());
        EXPECT_EQ(bytes(QStringLiteral("QX.ini")), original);  // nothing written, not even in part
        c.box->setText(before);
    }
    // Accents of the code page are written and read back as typed.
    screen.txtRotesp->setText(QStringLiteral("Cálculo Específico"));
    boxes.clear();
    QTest::mouseClick(screen.cmdAltera, Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    const Outcome<ConnectionValues> read = ReadConnectionValues(dir.filePath(QStringLiteral("QX.ini")));
    ASSERT_TRUE(read.notice.isEmpty());
    const ConnectionValues& v = read.value;
    EXPECT_EQ(v.routines, QStringLiteral("Cálculo Específico"));
    // A save through the screen leaves the file to its owner alone, just as a direct call of the
    // writer does.
    EXPECT_EQ(FileMode(dir.filePath(QStringLiteral("QX.ini"))), 0600);
}

}  // namespace
