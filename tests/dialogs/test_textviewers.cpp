// The two text viewers: the first column of the first row of the caller's statement.
#include "dialogs/ui/frmConsTextoVar.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Checks that the two viewers show a single text taken from a query the caller supplies, and that
// they differ in how they treat control characters. Each test registers its checks with WhenShown
// before opening a viewer, and the callback closes the viewer by key or button. The rows hold a
// line break, a tab and a NULL to cover the ways the text can vary.
class TextViewers : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE OBS (ID INTEGER, TEXTO VARCHAR(500));"
                               "INSERT INTO OBS (ID, TEXTO) VALUES (1, 'Carga paletizada.\r\nEntregar na doca 2\taté 17h'), "
                               "(2, 'segunda linha'), (3, NULL)"));
    }

    const QString title = QStringLiteral("Consulte a Observação do CT-e da NRM");
    // Matches all three rows, so a viewer that read past the first would show "segunda linha" too.
    const QString sql = QStringLiteral("SELECT TEXTO FROM OBS WHERE ID >= 1 ORDER BY ID");
    TestDb db;
    ScriptedBoxes boxes;
};

TEST_F(TextViewers, TheObservationViewerKeepsLineBreaksAndShowsTheFirstRowOnly)
{
    WhenShown<frmConsTextoVar>([](frmConsTextoVar& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Consulte a Observação do CT-e da NRM"));
        EXPECT_EQ(v.txtObservacoes->objectName(), QStringLiteral("txtObservações"));
        // The stored CR and LF arrive as one line break, and the tab is kept.
        EXPECT_EQ(v.txtObservacoes->toPlainText(), QStringLiteral("Carga paletizada.\nEntregar na doca 2\taté 17h"));
        EXPECT_TRUE(v.txtObservacoes->isReadOnly());
        EXPECT_EQ(v.txtObservacoes->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(v.cmdFim->text(), QStringLiteral("&Voltar"));
        // The text box holds the focus; Enter goes on to the default button.
        EXPECT_TRUE(v.txtObservacoes->hasFocus());
        EXPECT_EQ(v.lblComentario->text(), QStringLiteral(" "));
        QTest::keyClick(v.txtObservacoes, Qt::Key_Return);
    });
    OpenTextViewer(title, sql);
}

TEST_F(TextViewers, TheMessageViewerShowsControlCharactersAsBlanks)
{
    WhenShown<frmConsTextoVarEm>([this](frmConsTextoVarEm& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Consulte o corpo da mensagem"));
        // Each control character becomes its own blank: CR and LF leave two after "paletizada.",
        // the tab leaves one.
        EXPECT_EQ(v.txtObservacoes->toPlainText(), QStringLiteral("Carga paletizada.  Entregar na doca 2 até 17h"));
        // The second viewer is built only to compare heights and is never shown.
        EXPECT_GT(v.height(), frmConsTextoVar(title, sql).height());
        QTest::keyClick(v.txtObservacoes, Qt::Key_Escape);
    });
    OpenMessageViewer(QStringLiteral("Consulte o corpo da mensagem"), sql);
}

TEST_F(TextViewers, NoRowANullAndAFailedQueryShowAnEmptyText)
{
    // A missing row and a NULL are ordinary empty results and raise no box; only the failed query
    // reports one.
    const struct {
        const char* sql;
        int boxes;
    } cases[] = {
        {"SELECT TEXTO FROM OBS WHERE ID > 9", 0},
        {"SELECT TEXTO FROM OBS WHERE ID = 3", 0},
        {"SELECT TEXTO FROM TABELA_QUE_NAO_EXISTE", 1},
    };
    for (const auto& c : cases) {
        // The boxes belong to the fixture and would add up over the cases, so the count starts
        // afresh each time.
        boxes.clear();
        WhenShown<frmConsTextoVar>([](frmConsTextoVar& v) {
            EXPECT_EQ(v.txtObservacoes->toPlainText(), QString());
            v.cmdFim->click();
        });
        OpenTextViewer(title, QString::fromLatin1(c.sql));
        EXPECT_EQ(boxes.count(), c.boxes) << c.sql;
    }
}

}  // namespace
