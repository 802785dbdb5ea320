// The folder parameters: the print folder and the two e-mail attachment folders, each
// in a table of one row, with the folder checked against the file system.
#include "admin/ui/FolderParameterScreen.h"

#include "AdminFixture.h"
#include "admin/FolderParameters.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Checks the print-folder and mail-folder screens and the functions that read and write their
// tables. The screen tests type folders, click the edit buttons and compare the raw table contents
// and the message boxes; the last two tests leave the screens out and call the text, SQL and table
// functions directly. Real directories are made under a temporary one, because a folder must exist
// to be accepted. Stored texts are padded to 80 characters, so expected values are built with the
// same padding.
class FolderParameters : public AdminFixture {
protected:
    // Joins the rows with a bar, so an empty string stands for a table without rows and a second
    // row would show up as an extra part.
    QString printRows()
    {
        return db.rows(QStringLiteral("SELECT LOCALANEXO FROM PARAMQXIMP ORDER BY LOCALANEXO")).join(u'|');
    }
    // A plus sign joins the two columns of a row and a bar joins the rows, so both a swapped
    // column and a stray row change the text.
    QString mailRows()
    {
        return db.rows(QStringLiteral("SELECT LOCALEMAIL, LOCALANEXO FROM PARAMQXIMPEMAIL ORDER BY LOCALEMAIL, LOCALANEXO"),
                       QStringLiteral("+"))
            .join(u'|');
    }
    // A folder inside the temporary one, created.
    QString folder(const QString& name)
    {
        const QString path = temp.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    QTemporaryDir temp;
};

TEST_F(FolderParameters, ThePrintFolderGoesThroughIncludeChangeAndDelete)
{
    auto* s = open<frmTabQXImp>();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Parâmetros para Impressão - ANA (HORIZONTE) - ")));
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    QLineEdit* box = s->folders[0];
    EXPECT_EQ(box->objectName(), QStringLiteral("txtLocalAnexos"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(s->lblComentario->text(),
              QStringLiteral("Informe o caminho 'default' dos arquivos a utilizar para impressão."));

    const QString first = folder(QStringLiteral("impressao"));
    enter(box, first);
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    click(s->cmdIncluir);
    EXPECT_EQ(printRows(), first.leftJustified(80));
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    // The row comes back padded as stored; changing it unchanged still passes.
    EXPECT_EQ(box->text(), first.leftJustified(80));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    // Drops the form so that the next one has to take its state from the table.
    deleteOwned();

    // Reopened, the stored folder comes back padded, and "&Alterar" takes it unchanged.
    s = open<frmTabQXImp>();
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(printRows(), first.leftJustified(80));
    const QString second = folder(QStringLiteral("outra"));
    type(s->folders[0], second);
    click(s->cmdAlterar);
    EXPECT_EQ(printRows(), second.leftJustified(80));
    click(s->cmdExcluir);
    EXPECT_EQ(boxes.texts(), QStringList());  // no question
    EXPECT_EQ(printRows(), QString());
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    EXPECT_EQ(s->folders[0]->text(), QString());
    EXPECT_EQ(ends, 0);
}

TEST_F(FolderParameters, AMissingBlankOrTooLongFolderIsRefusedAndNothingIsWritten)
{
    auto* s = open<frmTabQXImp>();
    // A folder that exists but whose text would not fit the column whole.
    QString longPath = temp.path() + u'/';
    // Fills up to 81 characters, one over the column: a temporary path of 20 with its slash gets
    // 61 letters. The path itself must be shorter than 81, which the assertion confirms.
    longPath += QString(81 - longPath.size(), u'a');
    ASSERT_EQ(longPath.size(), 81);
    QDir().mkpath(longPath);
    const QString file = temp.filePath(QStringLiteral("arquivo.txt"));
    // Makes a path that exists but is a file and not a directory, so existence alone is not enough
    // to pass.
    QFile(file).open(QIODevice::WriteOnly);
    for (const QString& typed : {temp.filePath(QStringLiteral("nao-existe")), QStringLiteral("   "), longPath, file}) {
        SCOPED_TRACE(typed.toStdString());
        boxes.clear();
        enter(s->folders[0], typed);
        EXPECT_EQ(boxes.texts(), QStringList{kInvalidFolder});
        EXPECT_EQ(boxes.last().icon(), 0);
        EXPECT_TRUE(s->folders[0]->hasFocus());
        // The same text is tried twice, by Enter and by the button; clearing in between shows that
        // each gives its own single message.
        boxes.clear();
        click(s->cmdIncluir);
        EXPECT_EQ(boxes.texts(), QStringList{kInvalidFolder});
        EXPECT_EQ(printRows(), QString());
        EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(FolderParameters, TheMailScreenReportsABadFirstFolderOnceAndSetsEveryRow)
{
    auto* s = open<frmTabQXImpEmail>();
    ASSERT_EQ(s->folders.size(), 2);
    EXPECT_EQ(s->folders[0]->objectName(), QStringLiteral("txtLocalEmails"));
    type(s->folders[0], temp.filePath(QStringLiteral("falta")));
    // Both folders are bad, yet one message is expected, with the focus on the first: the check
    // stops there.
    type(s->folders[1], QStringLiteral("tambem falta"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kInvalidFolder});
    EXPECT_TRUE(s->folders[0]->hasFocus());
    EXPECT_EQ(mailRows(), QString());
    deleteOwned();

    // Two rows written outside the system: the first shows, both change, both go.
    const QString a = folder(QStringLiteral("a")), b = folder(QStringLiteral("b"));
    db.exec(QStringLiteral("INSERT INTO PARAMQXIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES ('%1', '%2'), ('x', 'y')")
                .arg(a, b));
    boxes.clear();
    s = open<frmTabQXImpEmail>();
    EXPECT_EQ(s->folders[0]->text(), a);
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    enter(s->folders[0], b);
    EXPECT_TRUE(s->folders[1]->hasFocus());
    // Both boxes hold b by now, and the change and the delete reach all rows of the table, so the
    // row of x and y ends up equal to the first.
    click(s->cmdAlterar);
    const QString row = b.leftJustified(80) + u'+' + b.leftJustified(80);
    EXPECT_EQ(mailRows(), row + u'|' + row);
    click(s->cmdExcluir);
    EXPECT_EQ(mailRows(), QString());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST(FolderParameterTexts, BackslashesAreDoubledOnSybaseAnyAndSingleWhenShown)
{
    // The prefix has 16 characters, 3 of them backslashes. Doubling them takes 75 characters to
    // 78, and 2 blanks fill the column to 80; the Oracle text stays at 75 and gets 5.
    const QString path75 = QStringLiteral("C:\\ERPQX\\ANEXOS\\") + QString(75 - 16, u'p');
    ASSERT_EQ(path75.size(), 75);
    const struct {
        QString typed;
        const char* dialect;
        QString written;
    } cases[] = {
        {path75, "SYBASEANY", QStringLiteral("C:\\\\ERPQX\\\\ANEXOS\\\\") + QString(59, u'p') + QString(2, u' ')},
        {path75, "ORACLE", path75 + QString(5, u' ')},
        {QStringLiteral("/srv/d'arc"), "ORACLE", QStringLiteral("/srv/d arc").leftJustified(80)},
    };
    for (const auto& c : cases) {
        const QString written = FolderColumnText(c.typed, QLatin1String(c.dialect));
        EXPECT_EQ(written, c.written) << c.dialect;
        EXPECT_EQ(written.size(), 80);
        // Reading back undoes the doubling and the padding; an apostrophe stays a blank, so the
        // typed text is compared with its quotes replaced.
        EXPECT_EQ(WithoutTrailingBlanks(FolderShownText(written)), QuotesToSpaces(c.typed));
    }
    // 78 backslash-doubled characters fit; one more typed character would not.
    EXPECT_EQ(FolderWrittenText(path75, QStringLiteral("SYBASEANY")).size(), 78);
    EXPECT_FALSE(PrintFolderUpdateSql(QStringLiteral("/a'b"), QStringLiteral("ORACLE")).contains(QStringLiteral("a'b")));
}

// The engine's reads and writes of each table: the folders in the fields' order, shown
// as their fields show them, nothing once the row is deleted.
TEST_F(FolderParameters, EachTableIsReadInItsFieldsOrderAndEmptyAfterADelete)
{
    const QString first = folder(QStringLiteral("primeira"));
    const QString second = folder(QStringLiteral("segunda"));
    // Gives a missing row a word of its own, so it cannot be taken for a row whose texts are
    // blank.
    const auto trimmed = [](const std::optional<QStringList>& row) {
        if (!row)
            return QStringLiteral("none");
        QStringList t;
        for (const QString& f : *row)
            t << f.trimmed();
        return t.join(u'+');
    };
    const struct {
        FolderTable table;
        QStringList typed;
        const char* name;
    } cases[] = {{FolderTable::Print, {first}, "print"}, {FolderTable::Mail, {second, first}, "mail"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimmed(ReadFolderParameters(SessionDatabase(), c.table)), QStringLiteral("none"));
        // The flag is true for the first write, into an empty table, and false for the one that
        // replaces the row.
        WriteFolderParameters(SessionDatabase(), c.table, true, c.typed, DbDialect);
        EXPECT_EQ(trimmed(ReadFolderParameters(SessionDatabase(), c.table)), c.typed.join(u'+'));
        // Swapping the folders shows up a mix-up of the two columns, which equal values would
        // hide; the print case has one folder, so its second write repeats the first.
        QStringList swapped = c.typed;
        std::reverse(swapped.begin(), swapped.end());
        WriteFolderParameters(SessionDatabase(), c.table, false, swapped, DbDialect);
        EXPECT_EQ(trimmed(ReadFolderParameters(SessionDatabase(), c.table)), swapped.join(u'+'));
        DeleteFolderParameters(SessionDatabase(), c.table);
        EXPECT_EQ(trimmed(ReadFolderParameters(SessionDatabase(), c.table)), QStringLiteral("none"));
    }
}

}  // namespace
