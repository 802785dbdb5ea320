// The grid export: the file layouts written from grid data and compared byte for byte
// with golden files, and the dialog driven as a user drives it from a query screen's
// "&Gera Arq.".
#include "common/SessionValues.h"
#include "common/ui/MainWindowLink.h"
#include "dialogs/GridExport.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <sys/resource.h>

namespace {

struct Cell {
    const char* text;
    int code;
};

void Fill(GridData& grid, const std::vector<int>& widths, const std::vector<std::vector<Cell>>& rows)
{
    grid.setCols(int(widths.size()));
    grid.setRows(int(rows.size()));
    for (int c = 0; c < int(widths.size()); ++c)
        grid.setColWidth(c, widths[size_t(c)]);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(widths.size()); ++c) {
            grid.setTextMatrix(r, c, QString::fromUtf8(rows[size_t(r)][size_t(c)].text));
            grid.setCellAlignmentAt(r, c, rows[size_t(r)][size_t(c)].code);
        }
}

// The result grid of the golden files: a title row with right, centred and code-0
// titles, a hidden sort key, body cells with codes 0 (taking row 1's class), 1, 2, 4,
// 7 and 9, accents, a character Windows-1252 lacks, a delimiter inside a text, an
// empty cell and texts longer than their fields.
void FillResult(GridData& grid)
{
    Fill(grid, {1215, 2000, 0, 1215, 400},
         {{{"Código", 7}, {"Descrição", 4}, {"chave", 0}, {"Quantidade", 7}, {"Observação", 0}},
          {{"01.001.0001", 1}, {"Chapa de aço inoxidável", 1}, {"0000000001", 0}, {"1.234,567", 7}, {"Não há peças", 9}},
          {{"02.002.0002", 0}, {"Tubo de cobre ∅15; ç", 0}, {"0000000002", 0}, {"25,000", 0}, {"Sem obs", 0}},
          {{"Sem movimento", 4}, {"", 0}, {"0000000003", 0}, {"123456789012345678901", 7}, {"Longo texto ã", 2}}});
}

// The totals grid: a right-aligned first title, a hidden column, a code-0 title.
void FillTotals(GridData& grid)
{
    Fill(grid, {1215, 0, 1000}, {{{"Total", 7}, {"x", 0}, {"Valor Médio", 0}}, {{"Média", 1}, {"y", 0}, {"9.999,99", 7}}});
}

QByteArray Golden(const char* name)
{
    QFile f(TestPaths::goldenDir() + QStringLiteral("/export/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExportLayout, FilesMatchTheGoldenLayouts)
{
    GridData grid, totals;
    FillResult(grid);
    FillTotals(totals);
    struct Case {
        const char* golden;
        bool withoutAccents, delimited;
        const char* delimiter;
        bool withTotals;
        const char* fileName;
    };
    const Case cases[] = {
        {"fixed.txt", false, false, "", false, "/tmp/saida.txt"},
        // Fixed width never gets the "sep=" line, even in a .csv file.
        {"fixed_without_accents_totals.txt", true, false, "", true, "/tmp/saida.csv"},
        {"delimited_totals.csv", false, true, ";", true, "/tmp/SAIDA.Csv"},
        // The whole path counts: a .txt file in a folder named like a .csv file.
        {"delimited_without_accents.txt", true, true, "|", false, "/tmp/dados.csv/saida.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        GridExportOptions options;
        options.withoutAccents = c.withoutAccents;
        options.delimited = c.delimited;
        options.delimiter = QLatin1String(c.delimiter);
        options.fileName = QLatin1String(c.fileName);
        EXPECT_EQ(GridExportBytes(grid, c.withTotals ? &totals : nullptr, options), Golden(c.golden));
    }
}

TEST(ExportLayout, OneFieldByAlignmentAndWidth)
{
    // 1,215 twips make fields of 16 characters; a nine-character quantity gets seven
    // blanks before it; a centred title gets its leading blank and loses its accents.
    GridData grid;
    Fill(grid, {1215, 1215}, {{{"Item", 0}, {"Situação", 4}}, {{"A", 1}, {"1.234,567", 7}}});
    GridExportOptions options;
    options.withoutAccents = true;
    EXPECT_EQ(GridExportBytes(grid, nullptr, options),
              QByteArray("Item             Situacao        \r\n"
                         "A                      1.234,567\r\n"));
}

// A query screen in miniature: its result grid and, under a name of its own case,
// its totals grid.
class QueryScreen : public Screen {
public:
    explicit QueryScreen(const QString& name, const char* totalsName = "grdconsultaT") : Screen(name)
    {
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
        FillResult(grdconsulta->editData());
        totals = new FlexGrid(this);
        totals->setObjectName(QLatin1String(totalsName));
        FillTotals(totals->editData());
        resize(300, 200);
        show();
    }
    FlexGrid* grdconsulta;
    FlexGrid* totals;
};

// The main window as the export sees it: menu item states, and the states of the
// caller and its item at the moment the dialog is shown.
class RecordingLink : public MainWindowLink {
public:
    void setMenuItemEnabled(const QString& item, bool enabled) override { items[item] = enabled; }
    void setMenuItemChecked(const QString&, bool) override {}
    bool isMenuItemChecked(const QString&) const override { return false; }
    bool isMenuItemEnabled(const QString& item) const override { return items.value(item, true); }
    void showChildWindow(QWidget* w) override
    {
        if (caller)
            shownWith << QStringLiteral("caller %1, item %2")
                             .arg(caller->isEnabled() ? u"on" : u"off",
                                  isMenuItemEnabled(QStringLiteral("mnuWmsQXLcp")) ? u"on" : u"off");
        w->show();
        w->activateWindow();
    }
    void closeMainWindow() override {}

    QWidget* caller = nullptr;
    QHash<QString, bool> items;
    QStringList shownWith;
};

class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserId = QStringLiteral("ANA            ");
        CompanyName = QStringLiteral("  Metalúrgica Horizonte Indústria");
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        SetMainWindowLink(&link);
        ExportFileSeam::install([this](const ExportFileSeam::Request& r) {
            requests << r;
            return answer;
        });
    }
    void TearDown() override
    {
        ExportFileSeam::install({});
        SetMainWindowLink(nullptr);
        Clock::fix(QDateTime());
    }

    frmTabExpGrid* open(QueryScreen& screen, int minimumRows = 2, const QString& item = QString())
    {
        link.caller = &screen;
        frmTabExpGrid* d = OpenGridExport(&screen, minimumRows, item);
        if (d) {
            QApplication::setActiveWindow(d);
            QApplication::processEvents();
        }
        return d;
    }
    // Double click in the name box, the file dialog answering `name`.
    void choose(frmTabExpGrid& d, const std::optional<QString>& name)
    {
        answer = name;
        QTest::mouseDClick(d.txtArqLog, Qt::LeftButton);
    }
    void delimit(frmTabExpGrid& d, const char* delimiter)
    {
        QTest::mouseClick(d.chkDelimitar, Qt::LeftButton);
        d.txtDelimitador->setFocus();
        QTest::keyClicks(d.txtDelimitador, QLatin1String(delimiter));
        QTest::keyClick(d.txtDelimitador, Qt::Key_Return);
    }
    void exportNow(frmTabExpGrid& d) { QTest::mouseClick(d.cmdIncluir, Qt::LeftButton); }

    QTemporaryDir dir;
    RecordingLink link;
    ScriptedBoxes boxes;
    std::optional<QString> answer;
    QList<ExportFileSeam::Request> requests;
};

TEST_F(ExportDialog, WritesTheDelimitedFileWithTheTotalsGridOfTheOccupancyScreen)
{
    QueryScreen screen(QStringLiteral("frmWmsQXLcp"), "grdConsultaT");
    frmTabExpGrid* d = open(screen, 2, QStringLiteral("mnuWmsQXLcp"));
    ASSERT_TRUE(d);
    // Disabled, with its menu item, only while the dialog loaded.
    EXPECT_EQ(link.shownWith, QStringList{QStringLiteral("caller off, item off")});
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_TRUE(link.isMenuItemEnabled(QStringLiteral("mnuWmsQXLcp")));
    EXPECT_FALSE(d->cmdIncluir->isEnabled());

    const QString path = dir.filePath(QStringLiteral("ocupacao.csv"));
    choose(*d, path);
    EXPECT_EQ(d->txtArqLog->text(), path);
    EXPECT_TRUE(d->cmdIncluir->isEnabled());
    EXPECT_TRUE(d->cmdIncluir->hasFocus());
    delimit(*d, ";");
    EXPECT_TRUE(d->cmdIncluir->hasFocus());
    exportNow(*d);

    EXPECT_EQ(ReadFile(path), Golden("delimited_totals.csv"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(d->cmdIncluir->isEnabled());  // a file must be chosen again
    EXPECT_TRUE(d->cmdLimpar->isEnabled());
    EXPECT_TRUE(d->cmdFim->hasFocus());
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.value(0).filters,
              (QStringList{QStringLiteral("Todos os Arquivos (*.*)"), QStringLiteral("Arquivos Texto(*.txt)"),
                           QStringLiteral("Arquivos de Troca de Dados(*.csv)")}));
    EXPECT_EQ(requests.value(0).filterIndex, 2);
}

TEST_F(ExportDialog, ReadsTheGridWhenTheFileIsWrittenAndOnlyTheThreeScreensAppendTotals)
{
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    ASSERT_TRUE(d);
    // The grid as the screen shows it when "&Gera Arquivo" is clicked.
    Fill(screen.grdconsulta->editData(), {600}, {{{"Item", 0}}, {{"B-2", 0}}});
    const QString path = dir.filePath(QStringLiteral("cobertura.txt"));
    choose(*d, path);
    exportNow(*d);
    EXPECT_EQ(ReadFile(path), QByteArray("Item      \r\nB-2       \r\n"));
}

TEST_F(ExportDialog, EnterOnTheFocusedGeraArquivoWritesTheFileOnce)
{
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    ASSERT_TRUE(d);
    Fill(screen.grdconsulta->editData(), {600}, {{{"Item", 0}}, {{"B-2", 0}}});
    const QString path = dir.filePath(QStringLiteral("cobertura.txt"));
    choose(*d, path);
    ASSERT_TRUE(d->cmdIncluir->hasFocus());
    QTest::keyClick(d->cmdIncluir, Qt::Key_Return);
    EXPECT_EQ(ReadFile(path), QByteArray("Item      \r\nB-2       \r\n"));
    EXPECT_FALSE(d->cmdIncluir->isEnabled());
    EXPECT_TRUE(d->cmdFim->hasFocus());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    // Enter on the keypad is the same key.
    choose(*d, dir.filePath(QStringLiteral("cobertura2.txt")));
    QTest::keyClick(d->cmdIncluir, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("cobertura2.txt"))), QByteArray("Item      \r\nB-2       \r\n"));
}

// One dialog at a time: "&Gera Arq." of any screen while it is open brings it back as it
// stands, still writing the grid of the screen it was opened for; once it has closed,
// the next "&Gera Arq." opens one for the screen that asks.
TEST_F(ExportDialog, AFurtherGeraArqFindsTheOpenDialogUnchangedWithItsScreen)
{
    auto* first = new QueryScreen(QStringLiteral("frmGemQXCob"));
    QueryScreen second(QStringLiteral("frmGemQXAnP"));
    Fill(first->grdconsulta->editData(), {600}, {{{"Primeira", 0}}, {{"A", 0}}});
    Fill(second.grdconsulta->editData(), {600}, {{{"Segunda", 0}}, {{"B", 0}}});
    QPointer<frmTabExpGrid> d = open(*first);
    ASSERT_TRUE(d);
    const QString path = dir.filePath(QStringLiteral("primeira.txt"));
    choose(*d, path);
    QTest::mouseClick(d->chkSemAcento, Qt::LeftButton);
    const QString caption = d->windowTitle();

    for (QueryScreen* asking : {&second, first}) {
        SCOPED_TRACE(asking->objectName().toStdString());
        EXPECT_EQ(open(*asking), d.data());
        EXPECT_EQ(d->callerForm(), first);
        EXPECT_EQ(d->txtArqLog->text(), path);
        EXPECT_TRUE(d->chkSemAcento->isChecked());
        EXPECT_TRUE(d->cmdIncluir->isEnabled());
        EXPECT_EQ(d->windowTitle(), caption);
        EXPECT_TRUE(asking->isEnabled());
    }
    exportNow(*d);
    EXPECT_EQ(ReadFile(path), QByteArray("Primeira  \r\nA         \r\n"));

    // Its screen closed, the dialog found again still refuses to write.
    delete first;
    EXPECT_EQ(open(second), d.data());
    EXPECT_EQ(d->callerForm(), nullptr);
    const QString other = dir.filePath(QStringLiteral("outra.txt"));
    choose(*d, other);
    exportNow(*d);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("A tela que originou a consulta foi fechada. O arquivo não foi gerado.")});

    // Closed, the next request opens a dialog for the screen that asks.
    QTest::mouseClick(d->cmdFim, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
    QPointer<frmTabExpGrid> next = open(second);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->callerForm(), &second);
    const QString secondPath = dir.filePath(QStringLiteral("segunda.txt"));
    choose(*next, secondPath);
    exportNow(*next);
    EXPECT_EQ(ReadFile(secondPath), QByteArray("Segunda   \r\nB         \r\n"));
    delete next.data();
}

TEST_F(ExportDialog, TooFewRowsOpenNothing)
{
    struct Case {
        int rows, minimum;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}}) {
        QueryScreen screen(QStringLiteral("frmGemQXCob"));
        screen.grdconsulta->setRows(c.rows);
        boxes.clear();
        EXPECT_EQ(open(screen, c.minimum), nullptr);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Dados insuficientes para gerar arquivo"));
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
        EXPECT_TRUE(screen.isEnabled());
        EXPECT_TRUE(link.shownWith.isEmpty());
    }
}

TEST_F(ExportDialog, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    QFile plain(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A missing folder, and a "folder" that is a regular file, which stops root too.
    for (const QString& path : {dir.filePath(QStringLiteral("falta/saida.txt")),
                                dir.filePath(QStringLiteral("arquivo/saida.txt"))}) {
        SCOPED_TRACE(path.toStdString());
        QueryScreen screen(QStringLiteral("frmGemQXCob"));
        frmTabExpGrid* d = open(screen);
        boxes.clear();
        choose(*d, path);
        exportNow(*d);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Não foi possível gravar o arquivo ") + path +
                                         QStringLiteral(". Verifique o nome e o local informados."));
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_TRUE(d->cmdFim->isEnabled());
        EXPECT_TRUE(d->cmdFim->hasFocus());
        // Nothing was written: the same name can be tried again without the file dialog.
        EXPECT_TRUE(d->cmdIncluir->isEnabled());
        EXPECT_EQ(d->txtArqLog->text(), path);
        // Closed before its screen goes, so that the next screen gets a dialog of its own.
        QTest::mouseClick(d->cmdFim, Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("arquivo")});
}

TEST_F(ExportDialog, AfterAFailedWriteTheSameNameIsTriedAgainOnceTheFolderExists)
{
    const QString path = dir.filePath(QStringLiteral("falta/saida.txt"));
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    Fill(screen.grdconsulta->editData(), {600}, {{{"Item", 0}}, {{"B-2", 0}}});
    frmTabExpGrid* d = open(screen);
    choose(*d, path);
    exportNow(*d);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(d->cmdIncluir->isEnabled());

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("falta")));
    exportNow(*d);
    EXPECT_EQ(ReadFile(path), QByteArray("Item      \r\nB-2       \r\n"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(requests.size(), 1);             // the file dialog was not needed again
    EXPECT_FALSE(d->cmdIncluir->isEnabled());  // written: a file must be chosen again
}

TEST_F(ExportDialog, AnExistingFileStaysIntactWhenTheNewOneCannotBeWrittenWhole)
{
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("conteúdo anterior\r\n");
    old.close();
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    choose(*d, path);
    // The disk takes no more than 64 bytes of a file: the export (about 300) fails
    // part way, as on a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    exportNow(*d);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(ReadFile(path), QByteArray("conteúdo anterior\r\n"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Não foi possível gravar o arquivo ") + path +
                                         QStringLiteral(". Verifique o nome e o local informados.")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("saida.txt")});
    EXPECT_TRUE(d->cmdIncluir->isEnabled());
}

TEST_F(ExportDialog, DelimitedWithoutADelimiterWritesNothing)
{
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    choose(*d, path);
    // A blank is no delimiter.
    delimit(*d, " ");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Simbolo delimitador deverá ser informado"));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_TRUE(d->txtDelimitador->hasFocus());
    exportNow(*d);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(d->cmdIncluir->isEnabled());
    EXPECT_TRUE(d->cmdLimpar->isEnabled());
    EXPECT_TRUE(d->cmdFim->hasFocus());
}

TEST_F(ExportDialog, AClosedScreenIsNotExported)
{
    auto* screen = new QueryScreen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(*screen);
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    choose(*d, path);
    screen->close();
    exportNow(*d);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("A tela que originou a consulta foi fechada. O arquivo não foi gerado.")});
    delete screen;
    EXPECT_EQ(d->callerForm(), nullptr);
}

TEST_F(ExportDialog, TheFileDialogCancelledOrEmptyAndEnterInTheNameBox)
{
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    choose(*d, path);
    // Cancel changes nothing.
    choose(*d, std::nullopt);
    EXPECT_EQ(d->txtArqLog->text(), path);
    EXPECT_TRUE(d->cmdIncluir->isEnabled());
    // An empty name disables the export and the focus goes back to the box.
    choose(*d, QString());
    EXPECT_EQ(d->txtArqLog->text(), path);
    EXPECT_FALSE(d->cmdIncluir->isEnabled());
    EXPECT_TRUE(d->txtArqLog->hasFocus());
    // Enter in the box opens the dialog too.
    answer = path;
    QTest::keyClick(d->txtArqLog, Qt::Key_Return);
    EXPECT_EQ(requests.size(), 4);
    EXPECT_TRUE(d->cmdIncluir->isEnabled());
    EXPECT_TRUE(d->cmdIncluir->hasFocus());
}

TEST_F(ExportDialog, CaptionHintsKeysAndClear)
{
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    EXPECT_EQ(d->windowTitle(),
              QStringLiteral("Gera Arquivo da Consulta - ANA (Metalúrgica Hor) - 31/03/2025 14:37"));
    EXPECT_EQ(d->lblNomeArquivo->text(), QStringLiteral("Nome do Arquivo"));
    EXPECT_EQ(d->chkSemAcento->text(), QStringLiteral("Texto sem acentos"));
    EXPECT_EQ(d->chkDelimitar->text(), QStringLiteral("Campos delimitados"));
    EXPECT_EQ(d->txtDelimitador->maxLength(), 1);

    d->txtArqLog->setFocus();
    EXPECT_EQ(d->lblComentario->text(), QStringLiteral("Clique duas vezes informar nome e local do arquivo onde "
                                                       "deverá ser gerada a informação."));
    d->txtDelimitador->setFocus();
    EXPECT_EQ(d->lblComentario->text(), QStringLiteral("Informe o simbolo delimitador ser usado."));
    d->cmdFim->setFocus();
    EXPECT_EQ(d->lblComentario->text(), QStringLiteral("Terminar a execução do programa"));
    choose(*d, dir.filePath(QStringLiteral("saida.txt")));
    EXPECT_EQ(d->lblComentario->text(), QStringLiteral("Gera Arquivo da Consulta conforme parâmetro informado"));

    // Esc and F2 do nothing here.
    QTest::keyClick(d->txtArqLog, Qt::Key_Escape);
    QTest::keyClick(d->txtArqLog, Qt::Key_F2);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(requests.size(), 1);

    QTest::mouseClick(d->chkSemAcento, Qt::LeftButton);
    delimit(*d, ";");
    QTest::mouseClick(d->cmdLimpar, Qt::LeftButton);
    EXPECT_EQ(d->txtArqLog->text(), QString());
    EXPECT_FALSE(d->chkSemAcento->isChecked());
    EXPECT_FALSE(d->chkDelimitar->isChecked());
    EXPECT_EQ(d->txtDelimitador->text(), QString());
    EXPECT_FALSE(d->cmdIncluir->isEnabled());
    EXPECT_TRUE(d->txtArqLog->hasFocus());

    QPointer<frmTabExpGrid> alive(d);
    QTest::mouseClick(d->cmdFim, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// The database's own files are never the export's target: writing one would replace
// the database under every session. The file dialog's choice is refused as it is made,
// a name typed over a chosen one when the file would be written; both say why.
TEST_F(ExportDialog, TheDatabasesOwnFilesAreRefusedAsTheFileToWrite)
{
    const QString db = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(db);
    DbConnection session;
    session.open(Schema::connectString(db, TestPaths::extPath()));
    const QByteArray before = ReadFile(db);
    const QString link = dir.filePath(QStringLiteral("outro-nome.txt"));
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(link).constData()), 0);
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = open(screen);
    ASSERT_TRUE(d);
    const QString good = dir.filePath(QStringLiteral("consulta.txt"));
    for (const QString& target : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
                                  db + QStringLiteral("-journal"), dir.path() + QStringLiteral("/./qx.db"), link}) {
        SCOPED_TRACE(target.toStdString());
        const QString refusal = QStringLiteral("O arquivo ") + target +
                                QStringLiteral(" é o banco de dados em uso e não pode ser gravado. Informe outro "
                                               "nome de arquivo.");
        d->txtArqLog->clear();
        d->cmdIncluir->setEnabled(false);
        choose(*d, target);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, refusal);
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_EQ(d->txtArqLog->text(), QString());
        EXPECT_FALSE(d->cmdIncluir->isEnabled());
        boxes.clear();

        choose(*d, good);
        d->txtArqLog->setText(target);
        exportNow(*d);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, refusal);
        boxes.clear();
    }
    EXPECT_FALSE(QFile::exists(good));
    EXPECT_EQ(ReadFile(db), before);
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
    EXPECT_EQ(session.read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP")).text(0), QStringLiteral("0"));
}

// What another workstation's copy of the program sees of this copy's saves after this
// copy's export dialog listed the database's folder. The copy is a child process
// (below) that the test kills at the end, as a workstation may go down.
QString CountOfSavedRows(const QString& connectString)
{
    DbConnection other;
    other.open(connectString);
    return other.read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP WHERE LOCALANEXO = '/srv/anexos'")).text(0);
}

bool WaitForLine(QProcess& child, const QByteArray& line, QByteArray& seen)
{
    while (!seen.contains(line + '\n')) {
        if (!child.waitForReadyRead(60000))
            return false;
        seen += child.readAllStandardOutput();
    }
    return true;
}

TEST(ExportDialogLocks, AfterTheFileDialogListedTheDatabasesFolderTheNextSaveIsSeenAndSurvivesAKill)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(db);
    const QString connect = Schema::connectString(db, TestPaths::extPath());

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_LOCK_TEST_DB"), db);
    program.setProcessEnvironment(env);
    program.setProgram(QCoreApplication::applicationFilePath());
    program.setArguments({QStringLiteral("--gtest_filter=ExportDialogLocksProgram.*"),
                          QStringLiteral("--gtest_also_run_disabled_tests")});
    program.start();
    QByteArray seen;
    ASSERT_TRUE(WaitForLine(program, "DIALOG CLOSED", seen)) << seen.toStdString();

    // Another copy reads and ends its session: it must not take itself for the last.
    EXPECT_EQ(CountOfSavedRows(connect), QStringLiteral("0"));

    program.write("SAVE\n");
    ASSERT_TRUE(WaitForLine(program, "SAVED", seen)) << seen.toStdString();
    EXPECT_EQ(CountOfSavedRows(connect), QStringLiteral("1"));

    program.kill();
    program.waitForFinished();
    EXPECT_EQ(CountOfSavedRows(connect), QStringLiteral("1"));
}

// The copy of the program: its session open on the database, the export dialog's file
// dialog opened on the database's folder and closed, then a save when told.
TEST(ExportDialogLocksProgram, DISABLED_ListsTheDatabasesFolderThenSaves)
{
    const QString db = qEnvironmentVariable("QX_LOCK_TEST_DB");
    ASSERT_FALSE(db.isEmpty());
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    ConnectString = Schema::connectString(db, TestPaths::extPath());
    SessionDatabase().open(ConnectString);
    ASSERT_EQ(SessionDatabase().read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP")).text(0), QStringLiteral("0"));

    UserId = QStringLiteral("ANA            ");
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
    RecordingLink link;
    SetMainWindowLink(&link);
    QueryScreen screen(QStringLiteral("frmGemQXCob"));
    frmTabExpGrid* d = OpenGridExport(&screen);
    ASSERT_TRUE(d);
    const QString folder = QFileInfo(db).absolutePath();

    // The user goes to the database's folder in the file dialog; every entry is shown
    // with its icon and type, as in the dialog's detail view, and the dialog is closed.
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(files);
        files->setViewMode(QFileDialog::Detail);
        files->selectNameFilter(files->nameFilters().first());  // all files
        auto* model = files->findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        QEventLoop loaded;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &loaded, &QEventLoop::quit);
        QTimer::singleShot(20000, &loaded, &QEventLoop::quit);
        files->setDirectory(folder);
        loaded.exec();
        QTest::qWait(300);
        const QModelIndex listing = model->index(folder);
        for (int row = 0; row < model->rowCount(listing); ++row) {
            model->data(model->index(row, 0, listing), Qt::DecorationRole);
            model->data(model->index(row, 2, listing), Qt::DisplayRole);
            listed = listed || model->fileName(model->index(row, 0, listing)) == u"qx.db-shm";
        }
        files->grab();
        QTest::qWait(300);
        files->reject();
    });
    QTest::mouseDClick(d->txtArqLog, Qt::LeftButton);
    ASSERT_TRUE(listed);
    d->close();
    QApplication::processEvents();
    std::cout << "DIALOG CLOSED" << std::endl;

    std::string command;
    std::getline(std::cin, command);
    ASSERT_EQ(command, "SAVE");
    DbTransaction t(SessionDatabase());
    t.execute(QStringLiteral("INSERT INTO PARAMQXIMP (LOCALANEXO) VALUES ('/srv/anexos')"));
    t.commit();
    std::cout << "SAVED" << std::endl;
    QThread::sleep(60);
}

}  // namespace
