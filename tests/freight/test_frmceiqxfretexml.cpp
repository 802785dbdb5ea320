// "Importação de Despesas de Frete da NRM - Arquivos XML" as the warehouse clerk uses
// it: a folder of CT-e files chosen, "&Processar" pressed, the occurrence list read;
// runs appending until "&Limpar"; the folder remembered only by a run that may start;
// a lock met while storing.
#include "CteFixture.h"

#include "common/UserFolders.h"
#include "freight/ui/frmCeiQXFreteXML.h"
#include "common/ErrorText.h"
#include "platform/DbSessionSeam.h"
#include "tests/support/OwnServer.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// Well-formed XML with an NF-e inside and no CT-e. Unlike the empty E.xml it can be opened and
// read, so the run first announces it and only then reports that it holds no CT-e information.
const QString kNfeXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
    "versao=\"4.00\"><NFe><infNFe Id=\"NFe43240311222333000144550010000045121000045128\" versao=\"4.00\">"
    "<ide><natOp>VENDA</natOp></ide></infNFe></NFe></nfeProc>\n");

// The three files in the folder take three ways through a run: A.XML is a CT-e for two receiving
// notes, E.xml has no content, N.XML is another kind of document. SetUp leaves the screen unopened
// so that a test can change the database rows first; until a test has set s with open, the helpers
// that read the screen must not be called.
class CteImportScreen : public SignedInFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the next line already works on its db.
        SignedInFixture::SetUp();
        cte::InsertFixtureRows(db);
        folder = dir.filePath(QStringLiteral("entrada"));
        QDir().mkpath(folder);
        write(QStringLiteral("A.XML"), cte::FixtureCte().toUtf8());
        write(QStringLiteral("E.xml"), QByteArray());
        write(QStringLiteral("N.XML"), kNfeXml.toUtf8());
    }

    // An empty "in" means the test's own folder. The directory has to exist beforehand, since
    // QFile creates the file but no directories. A failed ASSERT_TRUE here leaves only this
    // helper, and the test itself goes on.
    void write(const QString& name, const QByteArray& bytes, const QString& in = QString())
    {
        QFile f((in.isEmpty() ? folder : in) + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList occurrences() const
    {
        QStringList lines;
        for (int i = 0; i < s->lstOcorrencias->count(); ++i)
            lines << s->lstOcorrencias->item(i)->text();
        return lines;
    }
    QStringList files() const
    {
        QStringList names;
        for (int i = 0; i < s->File1->count(); ++i)
            names << s->File1->item(i)->text();
        return names;
    }
    // Chooses a folder by typing, as the clerk can. The old text is selected first so that the
    // typed path replaces it instead of being added to it, and Return confirms the entry. The
    // events are processed before returning so that the file list can be read straight away.
    void chooseFolder(const QString& path)
    {
        s->Dir1->setFocus();
        s->Dir1->selectAll();
        QTest::keyClicks(s->Dir1, path);
        QTest::keyClick(s->Dir1, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void process()
    {
        QTest::mouseClick(s->cmdProcessar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Trimmed because the column may hand the path back padded with blanks. An empty result means
    // that no run has stored a folder yet.
    QString remembered() { return db.scalar(QStringLiteral("SELECT LOCALANEXO FROM PARAMIMPINTQX")).trimmed(); }

    QTemporaryDir dir;
    QString folder;
    // Set by each test through open. The helpers dereference it without a check.
    frmCeiQXFreteXML* s = nullptr;
};

// The eight lines of a first run, in the order of the file list: four for A.XML, one for E.xml,
// two for N.XML and the closing one. The empty file gets its error without a "Processando arquivo"
// line before it, and its name is shown in capitals although the file on disk is E.xml.
const QStringList kFirstRun = {
    QStringLiteral("Processando arquivo: A.XML."),
    QStringLiteral("Conhecimento de frete para a NRM: 0000001001 incluído com sucesso."),
    QStringLiteral("Conhecimento de frete para a NRM: 0000001002 incluído com sucesso."),
    QStringLiteral("Arquivo processado com sucesso: A.XML."),
    QStringLiteral("Erro no arquivo: E.XML Formato Inválido ."),
    QStringLiteral("Processando arquivo: N.XML."),
    QStringLiteral("Erro: Formato Inválido - Não possui informações de CT-e ."),
    QStringLiteral("Fim de processamento."),
};

TEST_F(CteImportScreen, AFolderRunShowsEveryFilesLinesAndTheNextRunAppends)
{
    s = open<frmCeiQXFreteXML>();
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Importação de Despesas de Frete da NRM - Arquivos XML - ANA (HORIZONTE) - ")));
    EXPECT_EQ(enabledButtons(s), QStringList({QStringLiteral("cmdFim"), QStringLiteral("cmdLimpar"),
                                              QStringLiteral("cmdPasta"), QStringLiteral("cmdProcessar")}));
    chooseFolder(folder);
    // Both spellings of the extension are listed, and the names keep the case they have on disk.
    EXPECT_EQ(files(), QStringList({QStringLiteral("A.XML"), QStringLiteral("E.xml"), QStringLiteral("N.XML")}));

    process();
    EXPECT_EQ(occurrences(), kFirstRun);
    // Files that cannot be imported are reported in the list only; a box would stop the clerk in
    // the middle of a folder.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE")), u"2");
    // The stored attachment is the full path of the file the document came from, joined with a
    // forward slash.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ANEXO FROM InfoDadosNRMCTE WHERE NUM_NRM = '0000001001'")).trimmed(),
              folder + QStringLiteral("/A.XML"));
    EXPECT_EQ(remembered(), folder);
    EXPECT_TRUE(s->cmdProcessar->isEnabled() && s->cmdLimpar->isEnabled() && s->cmdFim->isEnabled());
    EXPECT_TRUE(s->lstOcorrencias->isEnabled());

    // The same folder again: the CT-e is there already, and the lines follow the first run's.
    process();
    const QStringList all = occurrences();
    // Two runs of eight lines. The second run's lines start at index 8; with one line for E.xml,
    // two for N.XML and the closing one, indexes 8 to 11 belong to A.XML. The assertion also
    // guards the indexing below.
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all.mid(0, 8), kFirstRun);
    EXPECT_EQ(all[8], QStringLiteral("Processando arquivo: A.XML."));
    EXPECT_EQ(all[9], QStringLiteral("CT-e para NRM já foi importado: 0000001001 CT-e: ") + cte::kCteKey + u'.');
    EXPECT_EQ(all[11],
              QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: 0000001001 não será considerado ."));
    EXPECT_EQ(all.last(), QStringLiteral("Fim de processamento."));
    // Still the two rows of the first run: importing the same CT-e again added none.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE")), u"2");

    QTest::mouseClick(s->cmdLimpar, Qt::LeftButton);
    EXPECT_TRUE(occurrences().isEmpty());
    EXPECT_EQ(s->focusWidget(), s->Dir1);
}

TEST_F(CteImportScreen, ACteImportedAgainAfterItsMissingNoteArrivesStillAddsUpToItself)
{
    // The second receiving note is not in yet: the first note takes the whole CT-e.
    db.exec(QStringLiteral("DELETE FROM ADMANRMC WHERE ANRMC_NUM_NRM = '0000001002'"));
    s = open<frmCeiQXFreteXML>();
    chooseFolder(folder);
    process();
    // Gives one text per stored document: note number, freight, invoiced freight and the sum of
    // its expense lines. The inner SELECT matches the lines on company, unit, note, manual flag
    // and CT-e key together, so a line of another document cannot slip into the sum. The second
    // and fourth numbers must agree, which is what "adds up to itself" means here.
    const auto documents = [this] {
        QStringList rows;
        for (DbReader r = SessionDatabase().read(QStringLiteral(
                 "SELECT NUM_NRM, VALOR_FRETE, VALOR_FAT_FRETE, (SELECT SUM(VALOR_DESPESA) FROM InfoDadosDespNRMCTE L "
                 "WHERE L.EMPRESA = D.EMPRESA AND L.UNIDADE = D.UNIDADE AND L.NUM_NRM = D.NUM_NRM AND L.MANUAL = "
                 "D.MANUAL AND L.CHAVE_CTE = D.CHAVE_CTE) FROM InfoDadosNRMCTE D ORDER BY NUM_NRM"));
             !r.eof(); r.moveNext())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(r.text(0))
                        .arg(r.number(1), 0, 'f', 2)
                        .arg(r.number(2), 0, 'f', 2)
                        .arg(r.number(3), 0, 'f', 2);
        return rows;
    };
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 100.00 90.00 100.00")}));

    // The note arrives; the same folder again shares the CT-e over both notes.
    db.exec(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, "
                           "ANRMC_VALOR_ITENS, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR) VALUES ('01', "
                           "'MATRIZ  ', '0000001002', '%1', 100.00, '20240111', 'F', '00002')")
                .arg(cte::kNfe2));
    // The list is not cleared between runs, so the count taken now is the index at which the next
    // run's lines begin.
    const int before = s->lstOcorrencias->count();
    process();
    // Both notes are written again, and both are reported.
    EXPECT_EQ(occurrences().mid(before, 4),
              QStringList({QStringLiteral("Processando arquivo: A.XML."),
                           QStringLiteral("Conhecimento de frete para a NRM: 0000001001 incluído com sucesso."),
                           QStringLiteral("Conhecimento de frete para a NRM: 0000001002 incluído com sucesso."),
                           QStringLiteral("Arquivo processado com sucesso: A.XML.")}));
    EXPECT_EQ(boxes.count(), 0);
    // The CT-e is now split three to one: 75.00 + 25.00 = 100.00 and 67.50 + 22.50 = 90.00. Had
    // the first note kept its old row, the freight would come to 125.00, so the row already stored
    // has to be rewritten when the second note joins.
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 75.00 67.50 75.00"),
                                        QStringLiteral("0000001002 25.00 22.50 25.00")}));

    // Once more: nothing changes.
    process();
    EXPECT_EQ(documents(), QStringList({QStringLiteral("0000001001 75.00 67.50 75.00"),
                                        QStringLiteral("0000001002 25.00 22.50 25.00")}));
}

TEST_F(CteImportScreen, TheRememberedFolderChangesOnlyByARunThatMayStart)
{
    s = open<frmCeiQXFreteXML>();
    chooseFolder(folder);
    process();
    // The checks below compare with this folder, so they would mean nothing if the first run had
    // not stored it.
    ASSERT_EQ(remembered(), folder);

    // A folder without XML files: the message, nothing read, the folder kept.
    const QString empty = dir.filePath(QStringLiteral("vazia"));
    QDir().mkpath(empty);
    // The folder holds a file, only not an XML one, so the empty list below comes from the filter
    // on the extension.
    write(QStringLiteral("leiame.txt"), "x", empty);
    chooseFolder(empty);
    EXPECT_TRUE(files().isEmpty());
    const int lines = s->lstOcorrencias->count();
    process();
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("Não existem arquivos para processar no local selecionado, verifique e corrija")}));
    EXPECT_EQ(s->lstOcorrencias->count(), lines);
    EXPECT_EQ(remembered(), folder);
    EXPECT_TRUE(s->cmdProcessar->isEnabled() && s->cmdLimpar->isEnabled() && s->cmdFim->isEnabled());

    // The next loading offers the remembered folder with its files.
    deleteOwned();
    // Nothing has been typed on this new screen, so its path and its three files can come only
    // from the stored folder.
    s = open<frmCeiQXFreteXML>();
    EXPECT_EQ(s->Dir1->text(), folder);
    EXPECT_EQ(files().size(), 3);
}

TEST_F(CteImportScreen, AFolderThatWasRemovedIsInvalid)
{
    const QString gone = dir.filePath(QStringLiteral("removida"));
    QDir().mkpath(gone);
    write(QStringLiteral("A.XML"), cte::FixtureCte().toUtf8(), gone);
    s = open<frmCeiQXFreteXML>();
    chooseFolder(gone);
    // The list has to be filled before the folder disappears. With an empty list the run could
    // stop at the message about missing files and the folder check would not be reached.
    ASSERT_EQ(files().size(), 1);
    QDir(gone).removeRecursively();
    // The list still names the file; the folder check finds the folder gone.
    QTest::mouseClick(s->cmdProcessar, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Diretório inválido. Verifique e corrija")}));
    EXPECT_TRUE(remembered().isEmpty());
    EXPECT_TRUE(occurrences().isEmpty());
}

TEST_F(CteImportScreen, ALockedTableShowsTheLockMessageAndStoresNothing)
{
    s = open<frmCeiQXFreteXML>();
    chooseFolder(folder);
    {
        // The other user's lock lasts as long as this object, so the block spans the run and ends
        // before the table is counted.
        OtherUser other(db);
        process();
    }
    // Looked for among the boxes instead of compared with the whole list, because the number of
    // boxes is not what this test fixes.
    EXPECT_TRUE(boxes.texts().contains(
        QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário")))
        << boxes.texts().join(u'\n').toStdString();
    EXPECT_TRUE(occurrences().contains(
        QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: 0000001001 não será considerado .")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE")), u"0");
}

TEST_F(CteImportScreen, HintsShowWithoutColourAndF2DoesNothing)
{
    s = open<frmCeiQXFreteXML>();
    s->File1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Selecione o arquivo a importar"));
    s->Dir1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Selecione o local onde se encontra o arquivo a importar"));
    // Dir1 has the focus at this point and File1 has not, so equal text colours show that focus
    // does not recolour a box.
    EXPECT_EQ(s->Dir1->palette().color(QPalette::Text), s->File1->palette().color(QPalette::Text));
    s->cmdProcessar->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Critica do arquivo de CTE-e selecionado"));
    QTest::keyClick(s->cmdProcessar, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(s->isVisible());
}

// The same screen on a server of the case's own whose session's backend is ended in the
// middle of a folder's run.
class CteImportScreenLosingItsConnection : public TestsOnOwnServer, public CteImportScreen {
protected:
    // The server must be up before the screen's fixture prepares its database. As the first base
    // class, TestsOnOwnServer is also constructed before CteImportScreen and destroyed after it.
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but googletest still calls TearDown.
        if (!TestServer::active())
            GTEST_SKIP() << "the embedded file has no server to end a session";
        ASSERT_TRUE(ownServer() && ownServer()->ok());
        CteImportScreen::SetUp();
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that no later database step reaches a
        // callback that refers to the test's local variables.
        DbSessionSeam::beforeStep({});
        CteImportScreen::TearDown();
    }
};

// The clerk presses "&Processar" on a folder of 300 CT-e and the server ends the
// session once the first files are in: one box says the connection is lost, before the
// driver's own text, and the program ends; the list names no missing note and ends
// with where the run stopped; what was stored is whole.
TEST_F(CteImportScreenLosingItsConnection, OneBoxSaysTheConnectionIsLostAndTheProgramEnds)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // The last four digits of the key become the file's number, 0000 to 0299. With one key for
    // all, the files after the first would be reported as already imported instead of being
    // stored.
    for (int i = 0; i < 300; ++i)
        write(QStringLiteral("CTE%1.XML").arg(i, 4, 10, QLatin1Char('0')),
              cte::FixtureCte().replace(cte::kCteKey, cte::kCteKey.left(40) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))).toUtf8());
    s = open<frmCeiQXFreteXML>();
    chooseFolder(folder);
    // Asked before the run, while the session still lives; the number tells the server which
    // backend to end.
    const QString pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    int commits = 0;
    int afterCommit = 0;
    bool lost = false;
    // Called with the text of a database step before it runs. Nothing but COMMITs counts until the
    // second one; from then on the other steps are counted, and the fifth ends the backend. The
    // loss therefore falls between commits, with work already stored. If ending the backend fails,
    // the counter has passed five and it is not tried again.
    DbSessionSeam::beforeStep([&](const QString& step) {
        if (lost)
            return;
        if (step == u"COMMIT")
            ++commits;
        else if (commits > 1 && ++afterCommit == 5)
            lost = LoseConnection(*ownServer(), pid, ConnectionLoss::BackendTerminated);
    });
    process();
    DbSessionSeam::beforeStep({});
    // Without a real loss the run would simply finish, and the checks below would be about
    // something else.
    ASSERT_TRUE(lost);

    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    // The plain sentence has to come first and the error number after it; a carriage return
    // separates the lines of the text.
    EXPECT_TRUE(boxes.last().text.startsWith(kConnectionLostLine + QStringLiteral("\rError #  3146\r")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 1);
    const QStringList lines = occurrences();
    // A query that fails because the connection is gone must not be taken for a note that was not
    // found, nor, below, for a document that was refused.
    EXPECT_EQ(lines.filter(QStringLiteral("não existe")), QStringList());
    EXPECT_EQ(lines.filter(QStringLiteral("não será considerado")), QStringList());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(
        QStringLiteral("Conexão com o Banco de Dados perdida, processamento interrompido no arquivo: CTE")))
        << lines.last().toStdString();
    const int done = int(lines.filter(QStringLiteral("Arquivo processado com sucesso")).size());
    EXPECT_GT(done, 0);

    // The old session is dead, so a new one is opened with the same connect string before anything
    // can be counted.
    SessionDatabase().open(db.connectString());
    // One CT-e stores two documents, one per note, with two expense lines each: three finished
    // files would give 6 and 12 rows. A file stored by halves, or stored without being reported,
    // would break these equations.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE")), QString::number(2 * done));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosDespNRMCTE")), QString::number(4 * done));
}

}  // namespace
