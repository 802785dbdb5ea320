// The folder each user last worked in, per purpose, on a fixture database.
#include "common/SessionValues.h"
#include "common/ui/UserFolders.h"
#include "tests/support/Boxes.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <span>

namespace {

// Ana's code carries the trailing blanks of a fixed-width column and Beto's does not. Both forms
// must lead to the same row, so the tests save with one and read with the other.
const QString kAna = QStringLiteral("ANA            ");
const QString kBeto = QStringLiteral("BETO");

// The folder comes back filled with blanks to the 150 places of its column, and a caller using it
// as a path has to trim it. A longer text is returned unchanged, since leftJustified does not cut
// by default.
QString Padded(const QString& folder) { return folder.leftJustified(150, u' '); }

// A row is identified by user and purpose together. Four saves leave three rows, because the last
// one replaces Ana's first folder instead of adding a row.
TEST(UserFolders, EachUserAndPurposeKeepsItsOwnFolder)
{
    TestDb db;
    ScriptedBoxes boxes;
    // With nothing stored the result is an empty text, not 150 blanks, so the two cases can be
    // told apart.
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderCteImport), QString());

    SaveUserDefaultFolder(kAna, kFolderCteImport, QStringLiteral("/dados/xml"));
    SaveUserDefaultFolder(kAna, kFolderFreightAttachment, QStringLiteral("/dados/anexos"));
    SaveUserDefaultFolder(kBeto, kFolderCteImport, QStringLiteral("/home/beto/xml"));
    SaveUserDefaultFolder(kAna, kFolderCteImport, QStringLiteral("/dados/xml/2024"));

    EXPECT_EQ(GetUserDefaultFolder(QStringLiteral("ANA"), kFolderCteImport), Padded(QStringLiteral("/dados/xml/2024")));
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderFreightAttachment), Padded(QStringLiteral("/dados/anexos")));
    EXPECT_EQ(GetUserDefaultFolder(kBeto, kFolderCteImport), Padded(QStringLiteral("/home/beto/xml")));
    EXPECT_EQ(GetUserDefaultFolder(kBeto, kFolderFreightAttachment), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMIMPINTQX")), QStringLiteral("3"));
    // Looks at the stored row itself: the short user code and the purpose are written with their
    // blanks, even though the caller passed "BETO" without them.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CodigoMatricula || '|' || OPCAO FROM PARAMIMPINTQX WHERE LOCALANEXO LIKE '/home%'")),
              QStringLiteral("BETO           |MOVRETXML "));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// An apostrophe has to be doubled in the SQL statement but must be stored single, or each save and
// read would change the path.
TEST(UserFolders, ApostrophesStayAndLongPathsAreCutTo150)
{
    TestDb db;
    const QString obrien = QStringLiteral("/home/O'Brien/notas d'água");
    SaveUserDefaultFolder(kAna, kFolderCteImport, obrien);
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderCteImport), Padded(obrien));

    // 201 characters with the slash, so the stored folder keeps the slash and 149 of the 200
    // letters. The cut is made without any message.
    const QString deep = QStringLiteral("/") + QString(200, u'x');
    SaveUserDefaultFolder(kAna, kFolderFreightAttachment, deep);
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderFreightAttachment), deep.left(150));
}

TEST(UserFolders, BackslashesAreDoubledInStoreOnSybaseAnywhereOnly)
{
    TestDb db;
    const QString windows = QStringLiteral("C:\\Dados\\XML");
    // Only the dialect setting changes, not the database behind the fixture. The doubled
    // backslashes therefore stay visible in the stored row, where the next check finds them.
    DbDialect = QStringLiteral("SYBASEANY");
    SaveUserDefaultFolder(kAna, kFolderCteImport, windows);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(LOCALANEXO) FROM PARAMIMPINTQX")), QStringLiteral("C:\\\\Dados\\\\XML"));
    // Padded to 150 with its backslashes doubled, it comes back two places shorter.
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderCteImport), windows.leftJustified(148, u' '));

    DbDialect = QStringLiteral("ORACLE");
    SaveUserDefaultFolder(kAna, kFolderCteImport, windows);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(LOCALANEXO) FROM PARAMIMPINTQX")), windows);
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderCteImport), Padded(windows));
}

// Unlike GetUserDefaultFolder, this one checks the stored value on disk and returns it without the
// padding. A folder that is gone, a relative one and a file all give an empty text.
TEST(UserFolders, OnlyAnExistingAbsoluteFolderIsOffered)
{
    TestDb db;
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString existing = scratch.path();
    const QString file = scratch.filePath(QStringLiteral("nota.xml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Makes the folder "relativa" really exist from where the program runs. It is then refused for
    // being relative and not for being absent.
    QDir::setCurrent(existing);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("relativa")));

    const QList<std::pair<QString, QString>> cases = {
        {existing, existing},
        {existing + QStringLiteral("/nao-existe"), QString()},
        {QStringLiteral("relativa"), QString()},
        {file, QString()},
    };
    for (const auto& [stored, offered] : cases) {
        SaveUserDefaultFolder(kAna, kFolderCteImport, stored);
        EXPECT_EQ(UsableUserDefaultFolder(kAna, kFolderCteImport), offered) << qPrintable(stored);
    }
    EXPECT_EQ(UsableUserDefaultFolder(kBeto, kFolderCteImport), QString());
}

// A lock held by another connection is treated as a passing condition and gives no message, while
// a failure such as a missing table shows one box. Either way the save must close its transaction.
TEST(UserFolders, ALockedRowIsLeftQuietlyAndOtherErrorsGetTheBox)
{
    TestDb db;
    ScriptedBoxes boxes;
    SaveUserDefaultFolder(kAna, kFolderCteImport, QStringLiteral("/dados/xml"));

    auto other = OpenOwnConnection();
    other->beginTrans();
    // Sets the column to its own value, which locks the row without changing it. The transaction
    // stays open during the save, so the save meets the lock.
    other->execute(QStringLiteral("UPDATE PARAMIMPINTQX SET LOCALANEXO = LOCALANEXO"));
    SaveUserDefaultFolder(kAna, kFolderCteImport, QStringLiteral("/outra"));
    // The lock is released before the folder is read back, so the checks below see the stored
    // value and not the effect of the lock.
    other->rollback();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderCteImport), Padded(QStringLiteral("/dados/xml")));

    // With the table gone, both the reading and the saving fail for a reason other than a lock.
    // The reading still returns an empty text after its message, so the caller can go on.
    db.exec(QStringLiteral("DROP TABLE PARAMIMPINTQX"));
    EXPECT_EQ(GetUserDefaultFolder(kAna, kFolderCteImport), QString());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro na obtenção do Diretório padrão do usuário")));

    boxes.clear();
    SaveUserDefaultFolder(kAna, kFolderCteImport, QStringLiteral("/dados/xml"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  ")));
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// The folder is a convenience for the next file dialog, nothing the user typed into a
// record: a write the database refuses, however, leaves it unstored without a box, as a
// lock does, and never a half-written row or an open transaction. Another user's row of
// the same user and purpose, stored meanwhile, stays.
TEST(UserFolders, ARefusedWriteLeavesTheFolderUnstoredWithoutABox)
{
    TestDb db;
    ScriptedBoxes boxes;
    SaveUserDefaultFolder(kAna, kFolderCteImport, QStringLiteral("/dados/xml"));
    const struct Case {
        const char* write;
        const char* event;
        const QString& user;
        const char* stored;
        // The folder that another session's row is expected to hold after a duplicate key. Null
        // marks a case where the row already exists, so the save updates it, and the test then
        // takes the shorter list of refusals.
        const char* byOtherUser;
    } cases[] = {
        {"a first folder", "INSERT", kBeto, "", "/do/outro"},
        {"a folder replaced", "UPDATE", kAna, "/dados/xml", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        const auto& refusals = c.byOtherUser ? std::span<const WriteRefusal>(kEveryRefusal)
                                             : std::span<const WriteRefusal>(kRefusalsOfAnUpdate);
        for (const WriteRefusal refusal : refusals) {
            SCOPED_TRACE(RefusalName(refusal));
            // The file takes one writer at a time: the save's update holds it until its
            // insert, so no other user's row can come between them there.
            if (refusal == WriteRefusal::DuplicateKey && !db.onServer())
                continue;
            {
                // The inner braces limit the staged refusal to the save: it is destroyed before
                // the folder is read back. The statement it receives writes a competing row for
                // the same user and purpose, with the folder padded as the column holds it.
                StagedRefusal staged(db, refusal, QString::fromLatin1(c.event), QStringLiteral("PARAMIMPINTQX"),
                                     QStringLiteral("INSERT INTO PARAMIMPINTQX (CodigoMatricula, OPCAO, LOCALANEXO) "
                                                    "VALUES ('%1', '%2', '%3')")
                                         .arg(c.user.trimmed(), kFolderCteImport.trimmed(),
                                              Padded(QStringLiteral("/do/outro"))));
                SaveUserDefaultFolder(c.user, kFolderCteImport, QStringLiteral("/nova"));
            }
            EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
            EXPECT_FALSE(SessionDatabase().inTransaction());
            // After a duplicate key the row that got in first must remain, here "/do/outro". After
            // the other refusals the folder is what it was before: nothing for Beto, "/dados/xml"
            // for Ana.
            const bool byOtherUser = refusal == WriteRefusal::DuplicateKey;
            const QString kept = QString::fromLatin1(byOtherUser ? c.byOtherUser : c.stored);
            // Where nothing was stored an empty text is expected. Padding it would ask for 150
            // blanks, which is not what a missing row gives.
            EXPECT_EQ(GetUserDefaultFolder(c.user, kFolderCteImport), kept.isEmpty() ? QString() : Padded(kept));
            // Removes the competing row so that the next refusal again meets a user without one.
            // Otherwise the save would find a row to update and never reach the insert being
            // tested.
            if (byOtherUser)
                db.exec(QStringLiteral("DELETE FROM PARAMIMPINTQX WHERE CodigoMatricula = 'BETO'"));
        }
    }
}

}  // namespace
