// Connection files: the scrambling of their values, the reader, and the
// configuration screen that writes them.
#include "app/ui/ConnectionFile.h"
#include "app/ui/frmConfiguracao.h"
#include "common/Cp1252.h"
#include "common/SessionValues.h"
#include "tests/support/Boxes.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(ScrambleConfigValue, RoundTripsAndKeepsBlanksAndForeignCharacters)
{
    const QString texts[] = {
        QStringLiteral("Driver=SQLite3;Database=/srv/qx db/a.db;LoadExt=/opt/qx/libqxext.so;StepAPI=1"),
        QStringLiteral("ORACLE   "),
        QStringLiteral("aaaa bbbb ~~~~ !!"),
        QStringLiteral("ação"),
        QStringLiteral("."),
    };
    for (const QString& t : texts) {
        const QString stored = ScrambleConfigValue(t, int(t.size()), 1);
        EXPECT_EQ(stored.size(), t.size());
        EXPECT_EQ(ScrambleConfigValue(stored, int(stored.size()), 2), t) << t.toStdString();
        if (t.trimmed() == t && t.size() > 3) {
            EXPECT_NE(stored, t);
        }
    }
    // Trailing blanks stay blanks; accented letters are outside the alphabet and stay.
    EXPECT_TRUE(ScrambleConfigValue(QStringLiteral("AB  "), 4, 1).endsWith(QLatin1String("  ")));
    EXPECT_EQ(ScrambleConfigValue(QStringLiteral("ção"), 3, 1).left(2), QStringLiteral("çã"));
    EXPECT_EQ(ScrambleConfigValue(QString(), 0, 1), QString());
    EXPECT_EQ(ScrambleConfigValue(QString(), 3, 1), QStringLiteral("   "));
    EXPECT_EQ(ScrambleConfigValue(QStringLiteral("ABCDEF"), 3, 1).size(), 3);
}

class ConnectionFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("A.INI"))
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QByteArray line(const QString& key, const QString& plain)
    {
        return Cp1252::encode(key + u'=' + ScrambleConfigValue(plain, int(plain.size()), 1) + QStringLiteral("\r\n"));
    }
    QTemporaryDir dir;
};

TEST_F(ConnectionFileTest, KeysInAnyOrderOtherLinesSkippedAndEqualsSignsKept)
{
    const QString connect = QStringLiteral("DSN=x;UID=qx;PWD=a=b;[x]");
    const QString path = write(QByteArray("[cabecalho sem igual]\r\n") + line(kKeyDecimal, QStringLiteral(",")) +
                               line(QStringLiteral("Outra Chave"), QStringLiteral("x")) + line(kKeyConnectString, connect) +
                               line(kKeyDialect, QStringLiteral("SQLSERVER")));
    ConnectionValues v;
    ASSERT_TRUE(ReadConnectionValues(path, v));
    EXPECT_EQ(v.dialect, QStringLiteral("SQLSERVER"));
    EXPECT_EQ(v.connectString, connect);
    EXPECT_EQ(v.decimalSeparator, QStringLiteral(","));
    EXPECT_FALSE(v.hasRoutines);
}

TEST_F(ConnectionFileTest, AnEmptyFileIsInvalidAndChangesNothing)
{
    ConnectString = QStringLiteral("antes");
    ScriptedBoxes boxes;
    EXPECT_FALSE(ReadConnectionFile(write(QByteArray())));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Arquivo inválido"));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_EQ(ConnectString, QStringLiteral("antes"));
}

TEST_F(ConnectionFileTest, AFileWrittenByTheConfigurationScreenReadsBack)
{
    write(line(kKeyDialect, QStringLiteral("ORACLE")), QStringLiteral("QX.ini"));
    frmConfiguracao screen;
    ASSERT_TRUE(screen.setFolder(dir.path()));
    ASSERT_EQ(screen.FileLocal->count(), 1);
    EXPECT_FALSE(screen.cmdAltera->isEnabled());
    screen.show();
    const QRect r = screen.FileLocal->visualItemRect(screen.FileLocal->item(0));
    QTest::mouseClick(screen.FileLocal->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(screen.FileLocal->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(screen.txtServidor->text(), QStringLiteral("ORACLE"));
    ASSERT_TRUE(screen.cmdAltera->isEnabled());

    const QString connect = QStringLiteral("Driver=SQLite3;Database=/dados/qx.db;Timeout=3000");
    screen.txtConexao->setText(connect);
    screen.txtIndicativo->setText(QStringLiteral("."));
    screen.txtRotesp->clear();
    QTest::mouseClick(screen.cmdAltera, Qt::LeftButton);
    EXPECT_FALSE(screen.cmdAltera->isEnabled());

    QFile f(dir.filePath(QStringLiteral("QX.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith(Cp1252::encode(kKeyRoutines) + "=\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 4);
    ConnectionValues v;
    ASSERT_TRUE(ReadConnectionValues(f.fileName(), v));
    EXPECT_EQ(v.dialect, QStringLiteral("ORACLE"));
    EXPECT_EQ(v.connectString, connect);
    EXPECT_EQ(v.decimalSeparator, QStringLiteral("."));
    EXPECT_TRUE(v.hasRoutines);
    EXPECT_TRUE(v.routines.isEmpty());
}

TEST_F(ConnectionFileTest, TheConfigurationScreenRefusesBlankValuesInOrder)
{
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

}  // namespace
