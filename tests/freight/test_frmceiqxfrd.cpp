// "Despesas de Frete" as the warehouse clerk uses it: a receiving note confirmed by
// company, unit and number, its documents listed, an imported CT-e selected (it can
// only be deleted), a manual document included, changed and deleted, the notes walked
// through, attachments opened, and writes that meet another user's rows.
//
// The fixture: the CT-e of CteFixture.h imported, its freight of 100.00 split 75.00 /
// 25.00 over the notes 1001 and 1002 of 01 MATRIZ (components 60.00 and 15.00 on
// 1001), and a manual document on 1001.
#include "CteFixture.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "freight/CteImport.h"
#include "freight/FreightDocuments.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "platform/DbSession.h"
#include "platform/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/LocalZone.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/UserInput.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>
#include <span>

namespace {
// The text shown when an imported document is selected, and again when a change meets one. A
// double click on the expense lines shows a slightly different sentence, written out in its own
// test, so the two must not be merged.
const QString kImportedMessage =
    QStringLiteral("Conhecimento de frete importado só permite exclusão para casos de cancelamento.");
// Eleven characters, typed as they are in the screen's key box. The stored key is padded to 44, so
// comparisons with grid cells go through PadOrCutKey.
const QString kManualKey = QStringLiteral("MANUAL-0001");
// The buttons that stay enabled in every state these tests check. The names are the widgets' own,
// with the accent in cmdPróximo although the member is cmdProximo, and they stand in sorted order
// because the list is compared directly with that of enabledButtons.
const QStringList kRecordNav = {QStringLiteral("cmdAnterior"), QStringLiteral("cmdFim"), QStringLiteral("cmdLimpar"),
                          QStringLiteral("cmdPróximo")};

// Takes its list by value, adds the navigation buttons and sorts, because two QStringLists are
// equal only in the same order. For cmdIncluir it gives cmdAnterior, cmdFim, cmdIncluir,
// cmdLimpar, cmdPróximo.
QStringList WithNav(QStringList buttons)
{
    buttons << kRecordNav;
    buttons.sort();
    return buttons;
}

// Stores the partners and one manual document, imports the CT-e through the real import and
// replaces the program starter with a recorder. The screen itself is not opened here: a test can
// first add its own rows, and the engine tests work without any screen.
class FreightDocumentScreen : public SignedInFixture {
protected:
    // The base set-up comes first because everything after it writes to the database. The fixture
    // rows have to be in place before the import, which divides the freight over their receiving
    // notes.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        cte::InsertFixtureRows(db);
        // Carrier 00010 is active and 00011 has the status IN, which GRLASTEM marks as inactive,
        // so both outcomes of the carrier check have a row. The %1 in both document inserts is
        // replaced by the same padded key, which ties the expense line of 30 to its document.
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_STATUS, "
            "AEMPR_CGC, AEMPR_CPF) VALUES "
            "('F', '00001', 'Fornecedor A Ltda', 'FORN A', 'AT', '011222333000144', ''), "
            "('F', '00002', 'Fornecedor B Ltda', 'FORN B', 'AT', '011222333000225', ''), "
            "('T', '00010', 'Transportes Rapido Ltda', 'RAPIDO', 'AT', '098765432000110', ''), "
            "('T', '00011', 'Transportes Parados Ltda', 'PARADOS', 'IN', '055444333000122', '');"
            "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES "
            "('AT', 'Ativo', 'N'), ('IN', 'Inativo', 'S');"
            "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
            "NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, "
            "OBSERVACAO, ANEXO) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', '%1', '555', '098765432000110', "
            "'Transportes Rapido Ltda', 'FRETE MANUAL', 30, 28, TO_DATE('05012024','DDMMYYYY'), 'PAULO', "
            "TO_DATE('06012024','DDMMYYYY'), 'Lançado à mão', '');"
            "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
            "VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', '%1', 'FRETE PESO', 30)")
                    .arg(PadOrCutKey(kManualKey)));
        // The file is closed before the import reads it, so that its whole content is on disk. A
        // failed assertion here ends the set-up, and the test body is then not run.
        QFile file(dir.filePath(QStringLiteral("A.XML")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cte::FixtureCte().toUtf8());
        file.close();
        importFixtureCte();
        // Records each program with its arguments and reports success, so no real viewer starts
        // during the tests. The lambda holds this fixture's pointer and must not outlive it.
        Shell::install([this](const QString& program, const QStringList& arguments) {
            started << program + u' ' + arguments.join(u' ');
            return true;
        });
    }
    // Both hooks belong to the whole process, not to this object. They are cleared because their
    // lambdas refer to the fixture or to a test's local variables, which no longer exist when the
    // next test runs.
    void TearDown() override
    {
        Shell::install({});
        frmCeiQXFrD::setFileDialogSeam({});
        SignedInFixture::TearDown();
    }

    // leftJustified pads but does not cut here: a key longer than 44 characters would come back
    // whole. MANUAL-0001 gets 33 blanks.
    static QString PadOrCutKey(const QString& key) { return key.leftJustified(44, u' '); }

    // Imports A.XML with the clock fixed at 20 January 2024, 10:00. Log lines and notices are
    // dropped, so a failed import shows itself only later, through rows that are missing. The
    // deletion test calls it a second time.
    void importFixtureCte()
    {
        CteImportSinks sinks;
        sinks.addLogLine = [](const QString&) {};
        sinks.showNotice = [](const Notice&) {};
        sinks.now = [] { return QDateTime(QDate(2024, 1, 20), QTime(10, 0)); };
        ImportCteFile(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, dir.filePath(QStringLiteral("A.XML")), QStringLiteral("A.XML"), sinks);
    }

    // Focus on the field, its text replaced by the typed one, then Enter.
    static void enter(QLineEdit* field, const QString& text)
    {
        // The focus is given first and its events are run, as when a user enters the box.
        // Selecting all and pressing Delete clears the old text, so an empty text leaves the field
        // blank. The events after Enter are run too, so the checks and focus moves have happened
        // when the caller looks.
        field->setFocus();
        QCoreApplication::processEvents();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Only pure red counts; another shade of red would be reported as not red.
    static bool isRed(QWidget* label) { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    // The order matters: the unit is checked within the company and the note within both. Nothing
    // is asserted here, so a refused part shows up in the boxes or in the fields the test reads
    // next.
    void confirmNote(const QString& company, const QString& unit, const QString& note)
    {
        enter(s->txtEmpresa, company);
        enter(s->txtUnidade, unit);
        enter(s->txtNF, note);
    }
    // The condition is appended as it stands, so callers do their own quoting, and "1 = 1" counts
    // the whole table. The result is text, which is why it is compared with u"1" and not with a
    // number.
    QString count(const QString& where)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE ") + where);
    }

    QTemporaryDir dir;
    QStringList started;
    // Null until the test opens the screen. A test that calls only the engine must not use it, nor
    // confirmNote, which goes through it.
    frmCeiQXFrD* s = nullptr;
};

TEST_F(FreightDocumentScreen, TheNoteIsConfirmedPartByPartAndTheImportedDocumentCanOnlyBeDeleted)
{
    s = open<frmCeiQXFrD>();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Despesas de Frete - ANA (HORIZONTE) - ")));
    // Before a note is confirmed no document can be written or deleted: the navigation buttons
    // alone are enabled.
    EXPECT_EQ(enabledButtons(s), kRecordNav);

    // Company "1" is held blank-padded, and no document has it.
    enter(s->txtEmpresa, QStringLiteral("1"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Não existem registros de despesas de frete de Notas "
                                                         "Fiscais na Empresa informada, verifique e corrija")}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_TRUE(s->txtEmpresa->hasFocus());
    EXPECT_FALSE(isRed(s->lblEmpresa));

    boxes.clear();
    enter(s->txtEmpresa, QStringLiteral("01"));
    // FILIAL is a unit of the company, but no freight document belongs to it. The check therefore
    // has to look among the freight documents and not among the units.
    enter(s->txtUnidade, QStringLiteral("FILIAL"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Não existem registros de despesas de frete de NRMs na "
                                                         "Empresa/Unidade informada, verifique e corrija")}));
    boxes.clear();
    enter(s->txtUnidade, QStringLiteral("MATRIZ"));
    // A note number that no freight document of MATRIZ carries, although company and unit have
    // just been accepted: the three parts are looked up together.
    enter(s->txtNF, QStringLiteral("5001"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Não existe registro de despesas de frete para a "
                                                         "Empresa/Unidade/NRM informada, verifique e corrija")}));
    boxes.clear();
    enter(s->txtNF, QStringLiteral("1001"));
    EXPECT_EQ(boxes.count(), 0);
    // The four typed digits are filled with zeros to the ten of the stored number, and the box
    // shows the stored form.
    EXPECT_EQ(s->txtNF->text(), QStringLiteral("0000001001"));
    EXPECT_EQ(s->lblDescNFF->text(), QStringLiteral("Emissão: 10/01/2024 Fornecedor: F-00001 FORN A"));
    EXPECT_TRUE(s->txtChaveDoc->hasFocus());

    // The note's documents by key: the imported CT-e, then the manual one.
    FlexGrid& docs = *s->grdconsultaT;
    // Three rows are the heading and the two documents. The test stops here if they are not there,
    // because the cells are read next.
    ASSERT_EQ(docs.rows(), 3);
    EXPECT_EQ(docs.fixedCols(), 1);
    EXPECT_EQ(Column(docs, 0), QStringList({cte::kCteKey, PadOrCutKey(kManualKey)}));
    EXPECT_EQ(Column(docs, 2), QStringList({QStringLiteral("15/01/2024"), QStringLiteral("05/01/2024")}));
    EXPECT_EQ(Column(docs, 4), QStringList({QStringLiteral("00010"), QStringLiteral("00010")}));
    // The imported row shows the note's share, 75,00 of the 100.00 of the whole CT-e, and the
    // manual row its own 30,00.
    EXPECT_EQ(Column(docs, 6), QStringList({QStringLiteral("75,00"), QStringLiteral("30,00")}));
    // The zero-width column repeats the receipt date as year, month and day, a form whose text
    // order is also its date order. In the form shown, 05/01 and 15/01 would be ordered by their
    // day first.
    EXPECT_EQ(Column(docs, 10), QStringList({QStringLiteral("20240115"), QStringLiteral("20240105")}));
    EXPECT_EQ(docs.textMatrix(0, 9), QStringLiteral("Anexo"));
    EXPECT_EQ(docs.colWidth(10), 0);

    enter(s->txtChaveDoc, cte::kCteKey);
    EXPECT_EQ(boxes.texts(), QStringList({kImportedMessage}));
    // Neither change nor the ordinary delete is offered: an imported document has a delete button
    // of its own.
    EXPECT_EQ(enabledButtons(s), WithNav({QStringLiteral("cmdExcluirImp")}));
    EXPECT_EQ(s->manualFlag(), QStringLiteral("N"));
    EXPECT_EQ(s->txtCodigoEmpresa->text(), QStringLiteral("00010"));
    EXPECT_EQ(s->lblNomeEmpresa->text(), QStringLiteral("Transportes Rapido Ltda"));
    EXPECT_EQ(s->txtValorFrete->text(), QStringLiteral("75,00"));
    // clipText gives the digits without the separators of the mask, so the date is compared as
    // eight digits.
    EXPECT_EQ(s->txtDataIni->clipText(), QStringLiteral("15012024"));
    // The two components, 60,00 and 15,00, add up to the 75,00 shown as this note's freight.
    EXPECT_EQ(Column(*s->grdconsulta, 1), QStringList({QStringLiteral("60,00"), QStringLiteral("15,00")}));
    EXPECT_TRUE(s->txtNumDoc->hasFocus());

    // Its lines open nothing.
    boxes.clear();
    // The double click lands on the first expense line. The pending events are run before the box
    // is looked for, in case the screen answers the click later.
    DoubleClickCell(*s->grdconsulta, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("Conhecimento de frete importado só permite exclusão por cancelamento.")}));
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightDocumentScreen, TheRefusalsOfTheNoteFields)
{
    s = open<frmCeiQXFrD>();
    // The field number tells both which box gets the blank text and how many boxes before it must
    // first be filled correctly.
    const struct {
        int field;  // 0 company, 1 unit, 2 note
        const char* message;
    } cases[] = {
        {0, "Código de Empresa inválido. Corrija e tente novamente."},
        {1, "Código de Unidade inválido. Corrija e tente novamente."},
        {2, "NRM inválida. Corrija e tente novamente."},
    };
    QLineEdit* fields[] = {s->txtEmpresa, s->txtUnidade, s->txtNF};
    // Two valid values are enough for three fields: the note is the last one, so the inner loop
    // stops at the unit at the latest.
    const char* valid[] = {"01", "MATRIZ"};
    for (const auto& c : cases) {
        boxes.clear();
        for (int i = 0; i < c.field; ++i)
            enter(fields[i], QString::fromUtf8(valid[i]));
        // Two blanks are refused as an invalid code, a different message from the one for a code
        // that has no documents, and the focus stays in the refused box.
        enter(fields[c.field], QStringLiteral("  "));
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)})) << c.field;
        EXPECT_TRUE(fields[c.field]->hasFocus());
    }
}

TEST_F(FreightDocumentScreen, NextAndPreviousWalkTheNotesAndWrap)
{
    // The third note of the walk. Its number 7 is below 1001 and it still comes last, because the
    // company is compared before the note. The carrier number is all zeros, which must not find
    // any partner.
    db.exec(QStringLiteral(
        "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, CNPJTRANSP, NOMETRANSP) VALUES "
        "('02', 'MATRIZ  ', '0000000007', 'S', 'K02', '000000000000000', 'Sem transportadora')"));
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    click(s->cmdProximo);
    EXPECT_EQ(s->txtNF->text(), QStringLiteral("0000001002"));
    // The walk fills in the key of the document but does not select it. That is why only the
    // navigation buttons are enabled below and the focus waits in the key box.
    EXPECT_EQ(s->txtChaveDoc->text().trimmed(), cte::kCteKey);
    EXPECT_EQ(s->grdconsultaT->rows(), 2);
    EXPECT_TRUE(s->txtChaveDoc->hasFocus());
    EXPECT_EQ(enabledButtons(s), kRecordNav);

    // The next company, whose document names no registered carrier.
    boxes.clear();
    click(s->cmdProximo);
    EXPECT_EQ(s->txtEmpresa->text(), QStringLiteral("02"));
    EXPECT_EQ(s->txtNF->text(), QStringLiteral("0000000007"));
    // A carrier that cannot be found does not stop the walk: the note is shown with this box, and
    // the carrier's name is left empty rather than kept from the document before.
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Código de Transportadora inválido. Deve ser > 0 e < 99999")}));
    EXPECT_TRUE(s->lblNomeEmpresa->text().isEmpty());

    // Past the last note, the first.
    click(s->cmdProximo);
    EXPECT_EQ(s->txtEmpresa->text(), QStringLiteral("01"));
    EXPECT_EQ(s->txtNF->text(), QStringLiteral("0000001001"));
    // Before the first, the last.
    click(s->cmdAnterior);
    // The steps back mirror those forward: from the first note to the last one, in company 02, and
    // from there to 1002 of company 01.
    EXPECT_EQ(s->txtEmpresa->text(), QStringLiteral("02"));
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtNF->text(), QStringLiteral("0000001002"));
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightDocumentScreen, AManualDocumentIsIncludedCheckedChangedAndDeletedWithItsLines)
{
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    // A blank key is a new manual document.
    enter(s->txtChaveDoc, QString());
    // No document of this note has a blank key yet, so the include is offered. The same entry
    // after the save finds one and offers change and delete instead.
    EXPECT_EQ(enabledButtons(s), WithNav({QStringLiteral("cmdIncluir")}));
    EXPECT_EQ(s->manualFlag(), QStringLiteral("S"));
    EXPECT_TRUE(s->txtNumDoc->hasFocus());

    // The day is taken from the database server, because the document is expected to carry that
    // day as its import date. Reading it at run time also keeps today accepted and tomorrow
    // refused, whenever the test runs.
    const QDate today = GetServerNow(SessionDatabase(), DbDialect).date();
    enter(s->txtNumDoc, QStringLiteral("12345678901234"));
    // The box takes ten characters; the last four typed are dropped without a message.
    EXPECT_EQ(s->txtNumDoc->text().trimmed(), QStringLiteral("1234567890"));
    // A day after today is refused.
    enter(s->txtDataIni, today.addDays(1).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Data futura. Corrija e tente novamente.")}));
    EXPECT_TRUE(s->txtDataIni->hasFocus());
    boxes.clear();
    // 31 February has the right number of digits but is no day of the calendar, so it gets the
    // other message, not the one for a future date.
    enter(s->txtDataIni, QStringLiteral("31022024"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Data inválida. Corrija e tente novamente.")}));
    boxes.clear();
    enter(s->txtDataIni, today.toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());
    enter(s->txtCodigoEmpresa, QStringLiteral("10"));
    // The code is filled with zeros to five digits, and the carrier's number appears beside it
    // from the partner row.
    EXPECT_EQ(s->txtCodigoEmpresa->text(), QStringLiteral("00010"));
    EXPECT_EQ(s->lblCNPJCPFTransp->text(), QStringLiteral("098765432000110"));
    // A negative value, one of eleven integer digits, one that is no number, and 9999999999,999,
    // which has ten integer digits but rounds up to 10000000000,00 and so passes the limit.
    for (const char* bad : {"-1", "10000000000", "abc", "9999999999,999"}) {
        boxes.clear();
        enter(s->txtValorFrete, QString::fromUtf8(bad));
        EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Valor inválido, verifique e corrija")})) << bad;
        // Unlike the other refusals of this screen this box has no icon, so its style is 0.
        EXPECT_EQ(boxes.last().icon(), 0);
        EXPECT_TRUE(s->txtValorFrete->hasFocus());
    }
    boxes.clear();
    enter(s->txtValorFrete, QStringLiteral("50,00"));
    EXPECT_EQ(s->txtValorFrete->text(), QStringLiteral("50,00"));
    enter(s->txtValorFreteF, QStringLiteral("45"));
    EXPECT_EQ(s->txtValorFreteF->text(), QStringLiteral("45,00"));
    EXPECT_TRUE(s->txtNatOper->hasFocus());
    enter(s->txtNatOper, QStringLiteral("COMPRA D'AGUA"));
    QTest::keyClicks(s->txtObservacao, QStringLiteral("Frete de coleta"));
    // Enter in the observation must leave the box for the include button. A line break put in by
    // the key would show in the text compared below.
    QTest::keyClick(s->txtObservacao, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtObservacao->toPlainText(), QStringLiteral("Frete de coleta"));
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(ends, 0);

    const QString blankKey = QStringLiteral("CHAVE_CTE = '' AND NUM_NRM = '0000001001'");
    // The two CASE columns give 1 only if the import and receipt dates are exactly today at
    // midnight. The nature has lost its apostrophe to a blank, COMPRA D AGUA, and the attachment
    // column is 150 characters long although no attachment was chosen, so it is stored padded.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT MANUAL, NUM_CTE, CNPJTRANSP, TRIM(NOMETRANSP), "
                                                   "TRIM(NAT_OPER), VALOR_FRETE, VALOR_FAT_FRETE, TRIM(MATR_IMPORTACAO), "
                                                   "CASE WHEN DATA_IMPORTACAO = TO_DATE('%1','DDMMYYYY') THEN 1 END, "
                                                   "CASE WHEN DATA_RECEBTO = TO_DATE('%1','DDMMYYYY') THEN 1 END, "
                                                   "LENGTH(ANEXO) FROM InfoDadosNRMCTE WHERE ")
                                        .arg(today.toString(QStringLiteral("ddMMyyyy"))) +
                                    blankKey),
              QStringLiteral("S|1234567890|098765432000110|Transportes Rapido Ltda|COMPRA D AGUA|50|45|ANA|1|1|150"));
    // The heading, the two documents of the fixture and the new one. The list is read again after
    // the save without the note being confirmed anew.
    EXPECT_EQ(s->grdconsultaT->rows(), 4);
    EXPECT_TRUE(s->txtChaveDoc->hasFocus());
    EXPECT_EQ(enabledButtons(s), kRecordNav);

    // Selected again, it is changed.
    enter(s->txtChaveDoc, QString());
    EXPECT_EQ(enabledButtons(s), WithNav({QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir")}));
    EXPECT_EQ(s->txtValorFrete->text(), QStringLiteral("50,00"));
    enter(s->txtNumDoc, QStringLiteral("777"));
    click(s->cmdAlterar);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(NUM_CTE) FROM InfoDadosNRMCTE WHERE ") + blankKey),
              QStringLiteral("777"));
    // A change sends the focus back to the note box, whereas the include above left it in the key
    // box.
    EXPECT_TRUE(s->txtNF->hasFocus());

    // Deleted with its lines, after the question answered Yes.
    db.exec(QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                           "TIPO_DESPESA, VALOR_DESPESA) VALUES ('01', 'MATRIZ', '0000001001', 'S', '', 'PEDAGIO', 5)"));
    // The document now has an expense line, put in straight through the database, so the deletion
    // has something to remove besides the document row.
    enter(s->txtChaveDoc, QString());
    boxes.clear();
    // The answer is queued before the click, because the question is asked and answered inside it.
    boxes.answer(Mb::No);
    click(s->cmdExcluir);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ATENÇÃO!"));
    // The second button, No, is the default, so an Enter pressed by habit deletes nothing.
    EXPECT_TRUE(boxes.last().defaultsToSecond());
    EXPECT_EQ(boxes.last().text, QStringLiteral("Todas as informações do CTE serão excluídas.\n\rDeseja prosseguir?"));
    EXPECT_EQ(count(blankKey), u"1");
    // The document is selected again before the second attempt, since the delete button works on a
    // selected document and the refused deletion may have ended the selection.
    enter(s->txtChaveDoc, QString());
    boxes.answer(Mb::Yes);
    click(s->cmdExcluir);
    EXPECT_EQ(count(blankKey), u"0");
    // The line of the blank key has to go with its document, or it would turn up under the next
    // document saved with a blank key.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosDespNRMCTE WHERE CHAVE_CTE = ''")), u"0");
    EXPECT_EQ(ends, 0);
}

// The carrier's name comes from its partner row, not from the keyboard: the document
// stores it as the partner row holds it, apostrophe included, on an include and on a
// change alike.
TEST_F(FreightDocumentScreen, TheCarriersNameKeepsItsApostrophe)
{
    // The doubled apostrophes are SQL's way of writing one, so the partner row holds TRANSPORTES
    // D'OESTE. An insert that placed this name in its statement without doubling it again would
    // fail.
    db.exec(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                           "AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF) VALUES "
                           "('T', '00012', 'TRANSPORTES D''OESTE', 'D''OESTE', 'AT', '012345678000199', '')"));
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    enter(s->txtChaveDoc, QString());
    enter(s->txtNumDoc, QStringLiteral("4321"));
    enter(s->txtDataIni, GetServerNow(SessionDatabase(), DbDialect).date().toString(QStringLiteral("ddMMyyyy")));
    enter(s->txtCodigoEmpresa, QStringLiteral("12"));
    EXPECT_EQ(s->lblNomeEmpresa->text().trimmed(), QStringLiteral("TRANSPORTES D'OESTE"));
    enter(s->txtValorFrete, QStringLiteral("10"));
    enter(s->txtValorFreteF, QStringLiteral("10"));
    // The nature carries an apostrophe as well, so one save shows both treatments: the typed text
    // gets a blank in its place, the name from the partner row keeps it.
    enter(s->txtNatOper, QStringLiteral("FRETE D'AGUA"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // Both texts come back in one value, so the same query serves after the include and after the
    // change.
    const QString stored = QStringLiteral("SELECT TRIM(NOMETRANSP) || '|' || TRIM(NAT_OPER) FROM InfoDadosNRMCTE "
                                          "WHERE CHAVE_CTE = '' AND NUM_NRM = '0000001001'");
    // The typed nature still loses its apostrophe; the carrier's name keeps it.
    EXPECT_EQ(db.scalar(stored), QStringLiteral("TRANSPORTES D'OESTE|FRETE D AGUA"));

    // The change starts from the stored document, so the name makes a second trip from the
    // database through the screen and back. It must neither lose the apostrophe nor double it.
    enter(s->txtChaveDoc, QString());
    enter(s->txtNumDoc, QStringLiteral("4322"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(db.scalar(stored), QStringLiteral("TRANSPORTES D'OESTE|FRETE D AGUA"));
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightDocumentScreen, TheImportedCteIsDeletedWholeAndCanBeImportedAgain)
{
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    enter(s->txtChaveDoc, cte::kCteKey);
    boxes.clear();
    boxes.answer(Mb::Yes);
    // The imported document has its own button and its own question, whose text names the imported
    // CT-e.
    click(s->cmdExcluirImp);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Todas as informações do CTE importado serão excluídas.\n\r"
                                                         "Deseja prosseguir?")}));
    // The note number is part of the condition because the same CT-e key is also stored on note
    // 1002 with its share of 25.00.
    const QString imported = QStringLiteral("NUM_NRM = '0000001001' AND CHAVE_CTE = '%1'").arg(cte::kCteKey);
    EXPECT_EQ(count(imported), u"0");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosDespNRMCTE WHERE ") + imported), u"0");
    // The other note's share and the manual document stay.
    EXPECT_EQ(count(QStringLiteral("1 = 1")), u"2");
    EXPECT_EQ(s->grdconsultaT->rows(), 2);

    // The same file is imported again while the share on 1002 is still stored. Note 1001 must get
    // its row back all the same.
    importFixtureCte();
    EXPECT_EQ(count(imported), u"1");
    // The sum is 60 + 15 = 75. Had the deletion left the old expense lines behind, the second
    // import would have brought it to 150.
    EXPECT_EQ(ServerNeutral::Scalar(QStringLiteral("SELECT SUM(VALOR_DESPESA) FROM InfoDadosDespNRMCTE WHERE ") + imported),
              u"75");
}

TEST_F(FreightDocumentScreen, AChangeNeverReachesAnImportedDocumentStoredMeanwhileWithTheSameKey)
{
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    // The manual document is on the screen, with its change button enabled, before the other
    // user's row exists. This is the state the change below has to find outdated.
    enter(s->txtChaveDoc, kManualKey);
    ASSERT_TRUE(s->cmdAlterar->isEnabled());
    // Another user's import stores a CT-e with the key.
    db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                           "VALOR_FRETE, CNPJTRANSP, DATA_RECEBTO) VALUES ('01', 'MATRIZ', '0000001001', 'N', '%1', 'IMP', 99, "
                           "'098765432000110', TO_DATE('02012024','DDMMYYYY'))")
                .arg(kManualKey));
    enter(s->txtNumDoc, QStringLiteral("888"));
    boxes.clear();
    // The key is checked again at the save, and the imported document takes precedence over the
    // manual one of the same key. The change stops with the message for imported documents.
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList({kImportedMessage}));
    // Both rows must be as they were: the imported one with IMP and the manual one with 555. A
    // change that left MANUAL out of its condition would have written 888 into both.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT MANUAL || TRIM(NUM_CTE) FROM InfoDadosNRMCTE "
                                                   "WHERE CHAVE_CTE = '%1' ORDER BY MANUAL")
                                        .arg(kManualKey)),
              QStringLiteral("NIMP,S555"));
    // The screen now shows the imported document, so its delete button replaces change and delete.
    EXPECT_EQ(enabledButtons(s), WithNav({QStringLiteral("cmdExcluirImp")}));
    EXPECT_EQ(ends, 0);
}

// The replayed key check finds the other user's document: nothing is written, the box
// says why, and the fields keep what was typed.
TEST_F(FreightDocumentScreen, AnIncludeOfAKeyAnotherUserSavedMeanwhileWritesNothingAndGoesOn)
{
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    enter(s->txtChaveDoc, QStringLiteral("NOVA"));
    enter(s->txtDataIni, QStringLiteral("10012024"));
    enter(s->txtCodigoEmpresa, QStringLiteral("10"));
    // The other user's row is stored after this screen accepted NOVA as a new key and before it
    // saves, so the first check can no longer be relied on.
    db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE) "
                           "VALUES ('01', 'MATRIZ', '0000001001', 'S', 'NOVA', 'OUTRO')"));
    enter(s->txtNumDoc, QStringLiteral("4321"));
    s->txtObservacao->setFocus();
    QTest::keyClicks(s->txtObservacao, QStringLiteral("Frete de coleta"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Impossível gravar dados, Registro já foi incluído por outro usuário")});
    EXPECT_EQ(ends, 0);
    // Count and number come back as one text: 1OUTRO means one row, and that row still the other
    // user's.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || TRIM(MAX(NUM_CTE)) FROM InfoDadosNRMCTE WHERE "
                                       "CHAVE_CTE = 'NOVA'")),
              QStringLiteral("1OUTRO"));
    EXPECT_EQ(s->txtNumDoc->text().trimmed(), QStringLiteral("4321"));
    // The key now exists as a manual document, so the include gives way to change and delete,
    // although the fields still hold this user's entries.
    EXPECT_EQ(enabledButtons(s), WithNav({QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir")}));
    // The observation stays as typed, not padded with blanks to its 255 characters, and
    // takes more typing: a box filled with padding took nothing more at its end, without
    // a word.
    EXPECT_EQ(s->txtObservacao->toPlainText(), QStringLiteral("Frete de coleta"));
    s->txtObservacao->setFocus();
    // The cursor is moved to the end of the text, the place where padding would have left no room
    // for further typing.
    s->txtObservacao->moveCursor(QTextCursor::End);
    QTest::keyClicks(s->txtObservacao, QStringLiteral(" urgente"));
    EXPECT_EQ(s->txtObservacao->toPlainText(), QStringLiteral("Frete de coleta urgente"));
}

TEST_F(FreightDocumentScreen, AnIncludeOrAChangeMetByALockShowsTheLockMessageAndWritesNothing)
{
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    // The button serves as the action and also tells the two cases apart inside the loop, so the
    // cases can be built only after the screen is open.
    struct Case {
        const char* what;
        QString key;
        QPushButton* button;
    };
    for (const Case& c : {Case{"include", QStringLiteral("NOVA"), s->cmdIncluir},
                          Case{"change", kManualKey, s->cmdAlterar}}) {
        SCOPED_TRACE(c.what);
        enter(s->txtChaveDoc, c.key);
        // A new document needs a date and a carrier typed in. The change gets both from the stored
        // document when its key is entered.
        if (c.button == s->cmdIncluir) {
            enter(s->txtDataIni, QStringLiteral("10012024"));
            enter(s->txtCodigoEmpresa, QStringLiteral("10"));
        }
        enter(s->txtNumDoc, QStringLiteral("999"));
        ASSERT_TRUE(c.button->isEnabled());
        boxes.clear();
        {
            // The other user exists for this block alone. The lock lasts through the click and is
            // given up before the test reads the table itself.
            OtherUser other(db);
            click(c.button);
        }
        EXPECT_EQ(boxes.texts(),
                  QStringList({QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário")}));
        EXPECT_EQ(ends, 0);
        // A lock is a passing refusal: the screen stays open, and the loop goes on to use it for
        // the second case.
        EXPECT_TRUE(s->isVisible());
    }
    // Read after both attempts: no NOVA was stored, and the manual document still has its 555.
    EXPECT_EQ(count(QStringLiteral("CHAVE_CTE = 'NOVA'")), u"0");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(NUM_CTE) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = '%1'")
                            .arg(PadOrCutKey(kManualKey))),
              QStringLiteral("555"));
}

TEST_F(FreightDocumentScreen, AttachmentsAreOpenedOnlyWhenTheyAreDocuments)
{
    const QString document = dir.filePath(QStringLiteral("cte.pdf"));
    const QString program = dir.filePath(QStringLiteral("cte.sh"));
    // Both files get the same PDF heading, so what is inside them cannot decide which one is
    // opened: the two differ in their name and in the execute permission set below.
    for (const QString& path : {document, program}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString missing = dir.filePath(QStringLiteral("sumiu.pdf"));
    db.exec(QStringLiteral("UPDATE InfoDadosNRMCTE SET ANEXO = '%1' WHERE MANUAL = 'S'").arg(document));

    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    // One path that opens and two that must not: a program, and a file that does not exist.
    const struct {
        QString path;
        bool opens;
    } cases[] = {{document, true}, {program, false}, {missing, false}};
    for (const auto& c : cases) {
        boxes.clear();
        started.clear();
        // Row 2 is the manual document and column 9 its attachment. The path is put straight into
        // the grid, so each case is tried without storing the document again.
        s->grdconsultaT->setTextMatrix(2, 9, c.path);
        // The grid is scrolled until column 9 is in view, because the double click needs a visible
        // cell. It is scrolled back further down for the same reason.
        s->grdconsultaT->setLeftCol(8);
        DoubleClickCell(*s->grdconsultaT, 2, 9);
        QCoreApplication::processEvents();
        if (c.opens) {
            EXPECT_EQ(started, QStringList({QStringLiteral("xdg-open file://") + c.path}));
            EXPECT_EQ(boxes.count(), 0);
        } else {
            EXPECT_TRUE(started.isEmpty()) << c.path.toStdString();
            // The test stops if there are not exactly two boxes, because both are read by index
            // right after.
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(boxes.shown()[0].text,
                      QStringLiteral("Anexo do histórico se encontra em local inválido, verifique e corrija."));
            EXPECT_TRUE(boxes.shown()[1].text.contains(QStringLiteral("Erro na Instalação do Aplicativo")));
        }
        EXPECT_TRUE(s->txtNumDoc->hasFocus());
    }

    // A double click elsewhere on the row selects the document and its attachment.
    boxes.clear();
    s->grdconsultaT->setTextMatrix(2, 9, document);
    s->grdconsultaT->setLeftCol(1);
    DoubleClickCell(*s->grdconsultaT, 2, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtArqLog->text(), document);
    // The folder is the attachment's path up to and including its last slash, without the file
    // name.
    EXPECT_EQ(s->attachmentFolder(), dir.path() + u'/');
    EXPECT_EQ(enabledButtons(s), WithNav({QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir")}));

    // A missing attachment stops a save; one chosen in the dialog is saved with its folder.
    s->txtArqLog->setText(missing);
    // The change is refused before anything is written. The key is entered again below to select
    // the document for the second attempt.
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Anexo inválido. Verifique e corrija")}));
    // Stands in for the file dialog and returns the chosen path at once. It refers to the local
    // document variable, so it must not be called after this test; TearDown removes it.
    frmCeiQXFrD::setFileDialogSeam([&](const QString&) { return document; });
    enter(s->txtChaveDoc, kManualKey);
    QTest::mouseDClick(s->txtArqLog, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtArqLog->text(), document);
    EXPECT_TRUE(s->cmdAlterar->hasFocus());
    click(s->cmdAlterar);
    // Saving the document also keeps the folder of its attachment, in the parameter row
    // MOVDESPFRT.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(LOCALANEXO) FROM PARAMIMPINTQX WHERE OPCAO = 'MOVDESPFRT'")),
              dir.path() + u'/');
}

// ---------------------------------------------------------------- engine, on the fixture

// Each check of the screen as data: the value the box then holds, the message, its
// icon and the box that takes the focus.
TEST_F(FreightDocumentScreen, TheKeyChecksGiveTheStoredFormOrTheRefusalWithItsBox)
{
    DbConnection& d = SessionDatabase();
    const QString noCompany = QStringLiteral(
        "Não existem registros de despesas de frete de Notas Fiscais na Empresa informada, verifique e corrija");
    const QString noNote = QStringLiteral(
        "Não existe registro de despesas de frete para a Empresa/Unidade/NRM informada, verifique e corrija");
    // The checks run while this table is being built, so their results are ready when the loop
    // starts. They only read, which is why their order does not matter.
    const struct {
        const char* name;
        Outcome<QString> checked;
        QString value;  // null: the box keeps what was typed
        QString message;
        NoticeField field;
    } cases[] = {
        {"company", CheckDocumentCompany(d, QStringLiteral("01")), QStringLiteral("01"), QString(), {}},
        {"company padded", CheckDocumentCompany(d, QStringLiteral("1")), QStringLiteral("1 "), noCompany,
         FreightDocumentField::Company},
        {"company blank", CheckDocumentCompany(d, QStringLiteral("  ")), QString(),
         QStringLiteral("Código de Empresa inválido. Corrija e tente novamente."), FreightDocumentField::Company},
        {"unit", CheckDocumentUnit(d, QStringLiteral("01"), QStringLiteral("MATRIZ")), QStringLiteral("MATRIZ  "),
         QString(), {}},
        {"unit without documents", CheckDocumentUnit(d, QStringLiteral("01"), QStringLiteral("FILIAL")),
         QStringLiteral("FILIAL  "),
         QStringLiteral("Não existem registros de despesas de frete de NRMs na Empresa/Unidade informada, verifique e "
                        "corrija"),
         FreightDocumentField::Unit},
        {"unit blank", CheckDocumentUnit(d, QStringLiteral("01"), QString()), QString(),
         QStringLiteral("Código de Unidade inválido. Corrija e tente novamente."), FreightDocumentField::Unit},
        {"note zero-filled", CheckDocumentNote(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("1001")),
         QStringLiteral("0000001001"), QString(), {}},
        {"note of another unit", CheckDocumentNote(d, QStringLiteral("01"), QStringLiteral("FILIAL  "),
                                                   QStringLiteral("1001")),
         QStringLiteral("0000001001"), noNote, FreightDocumentField::Note},
        {"note blank", CheckDocumentNote(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral(" ")),
         QString(), QStringLiteral("NRM inválida. Corrija e tente novamente."), FreightDocumentField::Note},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.checked.value, c.value);
        // Qt treats a null and an empty QString as equal, so the comparison above cannot tell them
        // apart. The difference counts here: null tells the box to keep the typed text, while any
        // other value replaces it.
        EXPECT_EQ(c.checked.value.isNull(), c.value.isNull());
        EXPECT_EQ(c.checked.notice.message(), c.message);
        EXPECT_EQ(c.checked.notice.field, c.field);
        // An accepted value has no box, and first() on an empty list is not allowed, so the icon
        // is looked at only where a message is expected.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(c.checked.notice.boxes.first().style, Mb::Exclamation);
        }
    }

    const FreightDocumentKey note{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                  QString()};
    // One key for each outcome. The new one contains an apostrophe, so the check also has to cope
    // with a typed quote; the key it returns is the stored form that FreightDocumentKeyText gives.
    const struct {
        QString typed;
        DocumentKeyCheck::Kind kind;
        QString message;
    } keys[] = {
        {cte::kCteKey, DocumentKeyCheck::Imported, kImportedMessage},
        {kManualKey, DocumentKeyCheck::Manual, QString()},
        {QStringLiteral("NOVA'CHAVE"), DocumentKeyCheck::New, QString()},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.typed.toStdString());
        FreightDocumentKey key = note;
        key.key = k.typed;
        const DocumentKeyCheck checked = CheckDocumentKey(d, key);
        EXPECT_EQ(checked.kind, k.kind);
        EXPECT_EQ(checked.key, FreightDocumentKeyText(k.typed));
        // The stored document comes along for an imported and for a manual key; for a new key
        // there is nothing to show, and found stays empty.
        EXPECT_EQ(checked.found.has_value(), k.kind != DocumentKeyCheck::New);
        EXPECT_EQ(checked.notice.message(), k.message);
    }
}

TEST_F(FreightDocumentScreen, TheFieldChecksGiveTheirValueOrTheirRefusalWithItsIconAndBox)
{
    DbConnection& d = SessionDatabase();
    // Passing and staying silent are two things: 11 passes with a warning box. A well-formed but
    // unknown code, 12, is still returned filled as 00012, while A1 and an empty text give no code
    // at all.
    const struct {
        const char* typed;
        bool passed;
        const char* code;
        const char* number;
        QStringList messages;
    } carriers[] = {
        {"10", true, "00010", "098765432000110", {}},
        // An inactive carrier passes with its warning.
        {"11", true, "00011", "055444333000122", {kCarrierInactive}},
        {"12", false, "00012", "", {kCarrierNotRegistered}},
        {"A1", false, nullptr, "", {kInvalidCarrierCode}},
        {"", false, nullptr, "", {kInvalidCarrierCode}},
    };
    for (const auto& c : carriers) {
        SCOPED_TRACE(c.typed);
        const CarrierCheck checked = CheckCarrier(d, QStringLiteral("T"), QString::fromUtf8(c.typed));
        EXPECT_EQ(checked.passed, c.passed);
        EXPECT_EQ(checked.code, c.code ? QString::fromUtf8(c.code) : QString());
        EXPECT_EQ(checked.number.trimmed(), QString::fromUtf8(c.number));
        QStringList shown;
        for (const BoxMessage& b : checked.notice.boxes)
            shown << b.text;
        EXPECT_EQ(shown, c.messages);
        // The field names the box that takes the focus, so it is set for a refusal only. The
        // warning for an inactive carrier leaves it at its default, and the user moves on.
        EXPECT_EQ(checked.notice.field, c.passed ? NoticeField() : FreightDocumentField::Carrier);
    }
    EXPECT_EQ(CheckCarrier(d, QStringLiteral("T"), QStringLiteral("10")).name.trimmed(),
              QStringLiteral("Transportes Rapido Ltda"));

    // The clock is passed in, so the day after it, 11 March, is a future date in every run.
    const QDateTime now(QDate(2024, 3, 10), QTime(9, 30));
    const Outcome<QString> future = CheckEmissionDate(QStringLiteral("110324"), now);
    // The six typed digits come back as eight, 110324 as 11032024, even though the date is
    // refused: the user sees the date that was understood.
    EXPECT_EQ(future.value, QStringLiteral("11032024"));
    EXPECT_EQ(future.notice.message(), kFutureDate);
    EXPECT_EQ(future.notice.field, FreightDocumentField::EmissionDate);
    EXPECT_EQ(future.notice.boxes.first().style, Mb::Exclamation);
    EXPECT_TRUE(CheckEmissionDate(QStringLiteral("10032024"), now).notice.isEmpty());

    // The blanks around the number are dropped and the value is returned as the box shows it, with
    // a dot for the thousands and two decimals. The field passed in comes back in a refusal, so
    // one check can serve both value boxes.
    const Outcome<QString> value =
        CheckFreightValueField(QStringLiteral(" 1234,5 "), FreightDocumentField::BilledFreight, DbDecimalSeparator);
    EXPECT_EQ(value.value, QStringLiteral("1.234,50"));
    EXPECT_TRUE(value.notice.isEmpty());
    const Outcome<QString> bad =
        CheckFreightValueField(QStringLiteral("-1"), FreightDocumentField::BilledFreight, DbDecimalSeparator);
    EXPECT_EQ(bad.notice.message(), kInvalidFreightValue);
    EXPECT_EQ(bad.notice.field, FreightDocumentField::BilledFreight);
    // This message shows no icon.
    EXPECT_EQ(bad.notice.boxes.first().style, Mb::OkOnly);

    // An empty file is enough, because the check asks for its presence and not for its content.
    QFile attachment(dir.filePath(QStringLiteral("nota.pdf")));
    ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
    attachment.close();
    // A blank path is accepted, since an attachment is optional. The last path is 151 characters
    // long, one more than the 150 the column holds. It does not exist either, yet the message is
    // the one about the length, so the length is checked first.
    const struct {
        QString path;
        QString message;
        int style;
    } paths[] = {
        {QStringLiteral("   "), QString(), 0},
        {attachment.fileName(), QString(), 0},
        {dir.filePath(QStringLiteral("falta.pdf")), QStringLiteral("Anexo inválido. Verifique e corrija"),
         Mb::Exclamation},
        {QStringLiteral("/") + QString(150, u'a'),
         QStringLiteral("Tamanho do caminho do anexo excede o permitido. Verifique e corrija"), Mb::OkOnly},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path.left(40).toStdString());
        const Notice n = CheckAttachmentPath(p.path);
        EXPECT_EQ(n.message(), p.message);
        if (!p.message.isEmpty()) {
            EXPECT_EQ(n.boxes.first().style, p.style);
            EXPECT_EQ(n.field, FreightDocumentField::Attachment);
        }
    }
    // The manual flag picks the message: N stands for an imported document, and an empty flag
    // means that none is selected yet. The refusal for a manual document sends the focus to the
    // key box.
    EXPECT_EQ(ExpenseLinesRefusal(QStringLiteral("N")).message(), kImportedLinesRefused);
    EXPECT_EQ(ExpenseLinesRefusal(QString()).message(), kSelectDocument);
    EXPECT_EQ(ExpenseLinesRefusal(QStringLiteral("S")).field, FreightDocumentField::Key);
}

TEST_F(FreightDocumentScreen, TheListsAndTheWalkAreReadByTheEngine)
{
    DbConnection& d = SessionDatabase();
    const std::vector<ListedDocument> documents =
        ReadNoteDocuments(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"));
    ASSERT_EQ(documents.size(), 2u);
    // The description of the note is made from the first listed document: each row read brings the
    // note's issue date and partner with it.
    EXPECT_EQ(NoteDescription(documents[0].issue, documents[0].partnerType, documents[0].partner,
                              documents[0].partnerName),
              QStringLiteral("Emissão: 10/01/2024 Fornecedor: F-00001 FORN A"));
    // The carrier code is passed in separately, because the listed document holds the carrier's
    // number and the code is looked up from it.
    const QStringList manual = ListedDocumentCells(documents[1], QStringLiteral("00010"));
    ASSERT_EQ(manual.size(), DocumentCol::Count);
    namespace Col = DocumentCol;
    EXPECT_EQ(manual[Col::Key], PadOrCutKey(kManualKey));
    EXPECT_EQ(QStringList({manual[Col::Number].trimmed(), manual[Col::Received], manual[Col::CarrierType],
                           manual[Col::CarrierCode], manual[Col::Freight], manual[Col::Billed],
                           manual[Col::Nature].trimmed()}),
              QStringList({QStringLiteral("555"), QStringLiteral("05/01/2024"), QStringLiteral("T"),
                           QStringLiteral("00010"), QStringLiteral("30,00"), QStringLiteral("28,00"),
                           QStringLiteral("FRETE MANUAL")}));
    EXPECT_EQ(QStringList({manual[Col::ReceivedKey], manual[Col::FreightKey], manual[Col::BilledKey]}),
              QStringList({QStringLiteral("20240105"), QStringLiteral("30,00"), QStringLiteral("28,00")}));
    // A receiving note without freight documents gives an empty list, not an error.
    EXPECT_TRUE(ReadNoteDocuments(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000005001"))
                    .empty());

    QList<QStringList> lines;
    const FreightDocumentKey imported{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                      cte::kCteKey};
    // The lines are handed over one at a time through the callback. The flag N is needed beside
    // the key, since a manual document may have the same key.
    ReadDocumentLines(d, imported, QStringLiteral("N"), DbDecimalSeparator,
                      [&lines](const DocumentLine& line) { lines << DocumentLineCells(line); });
    ASSERT_EQ(lines.size(), 2);
    // mid(1) leaves out the first cell, the type of the expense, and keeps the value twice: as
    // shown, and in the plain form of the hidden column.
    EXPECT_EQ(lines[0].mid(1), QStringList({QStringLiteral("60,00"), QStringLiteral("60,00")}));
    EXPECT_EQ(lines[1].mid(1), QStringList({QStringLiteral("15,00"), QStringLiteral("15,00")}));
    lines.clear();
    // The same key as a manual document has no lines.
    ReadDocumentLines(d, imported, QStringLiteral("S"), DbDecimalSeparator,
                      [&lines](const DocumentLine& line) { lines << DocumentLineCells(line); });
    EXPECT_TRUE(lines.isEmpty());

    // The walk: the next note, then past the last one the first again.
    NeighbourNote next =
        FindNeighbourNote(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"), false,
                          DbDialect);
    ASSERT_TRUE(next.found);
    EXPECT_EQ(next.found->key.note, QStringLiteral("0000001002"));
    // Nothing follows 1002, so the walk starts over and reaches 1001 within the same call; the
    // caller does not have to ask twice.
    next = FindNeighbourNote(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001002"), false,
                             DbDialect);
    ASSERT_TRUE(next.found);
    EXPECT_EQ(next.found->key.note, QStringLiteral("0000001001"));
    // After the wrap the result also holds the point the search started over from: blanks for the
    // two characters of the company and the eight of the unit, and ten zeros for the note, values
    // that sort before every real note here.
    EXPECT_EQ(next.company + next.unit + next.note, QStringLiteral("  ") + QString(8, u' ') + QStringLiteral("0000000000"));
    const NeighbourNote previous =
        FindNeighbourNote(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"), true,
                          DbDialect);
    ASSERT_TRUE(previous.found);
    EXPECT_EQ(previous.found->key.note, QStringLiteral("0000001002"));
    // Going backwards the restart point is the high end, with ZZ as the company, so the first note
    // met from there is the last one.
    EXPECT_EQ(previous.company, QStringLiteral("ZZ"));
}

TEST_F(FreightDocumentScreen, TheWidestValuesAreStoredReadAndShownAsTheColumnsHoldThem)
{
    // What the ERP may write in the NUMERIC(15,2) values, 13 integer digits: 15
    // significant digits, which the embedded file keeps too.
    db.exec(QStringLiteral("UPDATE InfoDadosNRMCTE SET VALOR_FRETE = 9999999999999.99, "
                           "VALOR_FAT_FRETE = 1234567890123.45 WHERE MANUAL = 'S';"
                           "UPDATE InfoDadosDespNRMCTE SET VALOR_DESPESA = 9876543210987.65 WHERE MANUAL = 'S'"));
    DbConnection& d = SessionDatabase();
    const FreightDocumentKey manual{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                    PadOrCutKey(kManualKey)};
    const std::vector<ListedDocument> documents =
        ReadNoteDocuments(d, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"));
    ASSERT_EQ(documents.size(), 2u);
    const QStringList cells = ListedDocumentCells(documents[1], QStringLiteral("00010"));
    namespace Col = DocumentCol;
    // The shown values have dots for the thousands; the two key columns hold the same amounts
    // without them. All 15 digits must survive: a detour through fewer significant digits would
    // change the cents first.
    EXPECT_EQ(QStringList({cells[Col::Freight], cells[Col::Billed], cells[Col::FreightKey], cells[Col::BilledKey]}),
              QStringList({QStringLiteral("9.999.999.999.999,99"), QStringLiteral("1.234.567.890.123,45"),
                           QStringLiteral("9999999999999,99"), QStringLiteral("1234567890123,45")}));
    QStringList lines;
    ReadDocumentLines(d, manual, QStringLiteral("S"), DbDecimalSeparator,
                      [&lines](const DocumentLine& line) { lines << DocumentLineCells(line).mid(1); });
    EXPECT_EQ(lines, QStringList({QStringLiteral("9.876.543.210.987,65"), QStringLiteral("9876543210987,65")}));

    // The document selected shows them in its boxes.
    s = open<frmCeiQXFrD>();
    confirmNote(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("1001"));
    enter(s->txtChaveDoc, kManualKey);
    // The stored value has 13 integer digits, more than the ten a user may type. It is shown all
    // the same, because the limit belongs to the check of typed values and not to the reading.
    EXPECT_EQ(s->txtValorFrete->text(), QStringLiteral("9.999.999.999.999,99"));
    EXPECT_EQ(s->txtValorFreteF->text(), QStringLiteral("1.234.567.890.123,45"));

    // The widest value the value check admits, saved and read back.
    const struct {
        const char* typed;
        const char* shown;
    } values[] = {{"9.999.999.999,99", "9.999.999.999,99"}, {"9999999999,994", "9.999.999.999,99"}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.typed);
        const Outcome<QString> checked =
            CheckFreightValueField(QString::fromUtf8(v.typed), FreightDocumentField::Freight, DbDecimalSeparator);
        ASSERT_TRUE(checked.notice.isEmpty());
        EXPECT_EQ(checked.value, QString::fromUtf8(v.shown));
        // Fields not set here stay at their defaults. The number, the two values and the date are
        // given because the save has to turn these texts into column values.
        ManualDocumentFields fields;
        fields.carrierNumber = QStringLiteral("098765432000110");
        fields.freight = checked.value;
        fields.billed = checked.value;
        fields.emission = QStringLiteral("05012024");
        // The document exists already, so this is a change; the second round overwrites the values
        // stored by the first.
        EXPECT_TRUE(SaveManualDocument(d, DocumentSave::Change, manual, fields, UserId, QDate(2024, 1, 6), DbDialect,
                                       DbDecimalSeparator)
                        .isEmpty());
        const DocumentKeyCheck read = CheckDocumentKey(d, manual);
        ASSERT_TRUE(read.found);
        // The values are compared as text with a decimal comma and dots for the thousands, the
        // same form the check returned before the save.
        EXPECT_EQ(read.found->freight.toText(u',', u'.'), QString::fromUtf8(v.shown));
        EXPECT_EQ(read.found->billed.toText(u',', u'.'), QString::fromUtf8(v.shown));
    }
}

// The engine's save of a manual document against each refusal of its statement: a lock
// and another user's document with the key come back as their boxes, with nothing
// written; every other refusal (the ERP's check or trigger, a NOT NULL, a reference)
// reaches the caller, never a silent success.
TEST_F(FreightDocumentScreen, TheSaveTellsALockAndAnotherUsersKeyAndPassesEveryOtherRefusalOn)
{
    ManualDocumentFields fields;
    fields.number = QStringLiteral("999").leftJustified(10);
    fields.carrierNumber = QStringLiteral("098765432000110");
    fields.emission = QStringLiteral("05012024");
    fields.freight = QStringLiteral("10,00");
    fields.billed = QStringLiteral("10,00");
    // A null otherUsersRow marks a save that cannot meet another user's new key, and it also
    // selects the shorter list of refusals below. The last member is the number expected after a
    // refused save: none for the include, the old 555 for the change.
    const struct Case {
        const char* save;
        DocumentSave kind;
        const char* key;
        const char* otherUsersRow;
        const char* before;
    } cases[] = {
        {"include", DocumentSave::Include, "NOVA-0003",
         "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE) "
         "VALUES ('01', 'MATRIZ  ', '0000001001', 'S', 'NOVA-0003', 'OUTRO')",
         ""},
        {"change", DocumentSave::Change, "MANUAL-0001", nullptr, "555"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        const FreightDocumentKey key{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                     PadOrCutKey(QString::fromLatin1(c.key))};
        const QString number =
            QStringLiteral("SELECT TRIM(NUM_CTE) FROM InfoDadosNRMCTE WHERE MANUAL = 'S' AND CHAVE_CTE = '%1'").arg(key.key);
        const auto& refusals = c.otherUsersRow ? std::span<const WriteRefusal>(kEveryRefusal)
                                               : std::span<const WriteRefusal>(kRefusalsOfAnUpdate);
        for (const WriteRefusal refusal : refusals) {
            SCOPED_TRACE(RefusalName(refusal));
            // Exactly one of the two is filled in each round: told for a lock or a key already
            // taken, passed for every other refusal.
            Notice told;
            std::optional<AppError> passed;
            {
                // The refusal is staged on the very kind of statement the save uses, INSERT or
                // UPDATE, and is lifted at the end of this block, so the checks after it read the
                // table undisturbed.
                StagedRefusal staged(db, refusal, c.kind == DocumentSave::Include ? QStringLiteral("INSERT")
                                                                                 : QStringLiteral("UPDATE"),
                                     QStringLiteral("InfoDadosNRMCTE"), QString::fromLatin1(c.otherUsersRow ? c.otherUsersRow : ""));
                try {
                    told = SaveManualDocument(SessionDatabase(), c.kind, key, fields, UserId, QDate(2024, 1, 20),
                                              DbDialect, DbDecimalSeparator);
                } catch (const AppError& e) {
                    // The error is copied out of the handler, because the caught object is gone
                    // once the handler ends.
                    passed = e;
                }
            }
            const bool byOtherUser = refusal == WriteRefusal::DuplicateKey;
            if (byOtherUser || refusal == WriteRefusal::Lock) {
                // The description behind the expectation is evaluated only when it fails, that is
                // when an error is there, so an empty optional is never read.
                EXPECT_FALSE(passed.has_value()) << passed->description().toStdString();
                ASSERT_EQ(told.boxes.size(), 1);
                EXPECT_EQ(told.boxes[0].text, byOtherUser ? kIncludedMeanwhileMessage : kLockMessage);
                EXPECT_EQ(told.boxes[0].style, Mb::Exclamation);
                EXPECT_FALSE(told.closeMainWindow);
            } else {
                // Without this stop a save that swallowed the refusal would go on to the lines
                // below, which read an error that does not exist.
                ASSERT_TRUE(passed.has_value()) << "a refusal taken for done";
                EXPECT_FALSE(passed->isLock());
                EXPECT_FALSE(passed->isDuplicateKey());
                EXPECT_TRUE(told.isEmpty());
            }
            // After a duplicate key the row is the other user's, with OUTRO. Otherwise the include
            // has left no row, which reads as an empty text, and the change has left 555.
            EXPECT_EQ(db.scalar(number), byOtherUser ? QStringLiteral("OUTRO") : QString::fromLatin1(c.before));
            // Whichever way the save ended, its transaction must be closed, or the next round
            // would run inside it.
            EXPECT_FALSE(SessionDatabase().inTransaction());
            // The other user's row is removed, so the next refusal starts again with a free key
            // and cannot be mistaken for a duplicate.
            if (byOtherUser)
                db.exec(QStringLiteral("DELETE FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'NOVA-0003'"));
        }
    }
}

TEST_F(FreightDocumentScreen, TheSavesAndTheDeletionSayOnlyWhatTheUserMustKnow)
{
    DbConnection& d = SessionDatabase();
    const FreightDocumentKey key{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                 PadOrCutKey(QStringLiteral("NOVA-0002"))};
    // The fields are given in their stored forms, as the screen would hand them over: the number
    // padded to ten, the nature and the observation passed through their own functions.
    ManualDocumentFields fields;
    fields.number = QStringLiteral("777").leftJustified(10);
    fields.carrierNumber = QStringLiteral("098765432000110");
    fields.carrierName = QStringLiteral("Transportes Rapido Ltda");
    fields.nature = DocumentNature(QStringLiteral("FRETE"));
    fields.freight = QStringLiteral("10,00");
    fields.billed = QStringLiteral("9,50");
    fields.emission = QStringLiteral("05012024");
    fields.observation = DocumentObservation(QString());
    const QDate today(2024, 1, 20);
    const QString where = QStringLiteral("CHAVE_CTE = '%1'").arg(key.key);

    EXPECT_TRUE(SaveManualDocument(d, DocumentSave::Include, key, fields, UserId, today, DbDialect, DbDecimalSeparator).isEmpty());
    EXPECT_EQ(count(where), QStringLiteral("1"));
    // The same key again, as if another user had saved it meanwhile: nothing written, and
    // the user is told so.
    fields.number = QStringLiteral("888").leftJustified(10);
    const Notice again = SaveManualDocument(d, DocumentSave::Include, key, fields, UserId, today, DbDialect, DbDecimalSeparator);
    ASSERT_EQ(again.boxes.size(), 1);
    EXPECT_EQ(again.boxes[0].text, QStringLiteral("Impossível gravar dados, Registro já foi incluído por outro usuário"));
    EXPECT_EQ(again.boxes[0].style, Mb::Exclamation);
    EXPECT_FALSE(again.closeMainWindow);
    // The second include carried 888, so the 777 still stored proves that the row was not
    // overwritten. The change right after uses the same fields and does store 888.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NUM_CTE FROM InfoDadosNRMCTE WHERE ") + where).trimmed(),
              QStringLiteral("777"));
    EXPECT_TRUE(SaveManualDocument(d, DocumentSave::Change, key, fields, UserId, today, DbDialect, DbDecimalSeparator).isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NUM_CTE FROM InfoDadosNRMCTE WHERE ") + where).trimmed(),
              QStringLiteral("888"));

    const BoxMessage question = DeleteDocumentQuestion(false);
    EXPECT_EQ(question.text, QStringLiteral("Todas as informações do CTE serão excluídas.\n\rDeseja prosseguir?"));
    // With Yes and No as the buttons, the second one as default makes No the answer to a plain
    // Enter.
    EXPECT_EQ(question.style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(question.title, QStringLiteral("ATENÇÃO!"));
    EXPECT_TRUE(DeleteDocumentQuestion(true).text.startsWith(QStringLiteral("Todas as informações do CTE importado")));

    // The imported button never deletes the manual document of the key: it finds no
    // imported one (gone since it was shown) and says so.
    EXPECT_EQ(DeleteFreightDocument(d, key, true).message(), kChangedMeanwhileMessage);
    EXPECT_EQ(count(where), QStringLiteral("1"));
    EXPECT_TRUE(DeleteFreightDocument(d, key, false).isEmpty());
    EXPECT_EQ(count(where), QStringLiteral("0"));
    // Gone already (another user deleted it since it was shown): the user is told so.
    const Notice gone = DeleteFreightDocument(d, key, false);
    ASSERT_EQ(gone.boxes.size(), 1u);
    EXPECT_EQ(gone.boxes[0].text, kChangedMeanwhileMessage);
    EXPECT_EQ(gone.boxes[0].style, Mb::Exclamation);
    EXPECT_FALSE(gone.closeMainWindow);
    EXPECT_EQ(ends, 0);
}

// Company and unit are padded with blanks to two and eight characters, the note and the carrier
// code are filled with zeros to ten and five. An apostrophe becomes a blank, and the blanks around
// a number go before the zeros are added: " 45 " gives 0000000045.
TEST(FreightDocumentRules, TheKeyFieldsTakeTheirStoredForms)
{
    EXPECT_EQ(DocumentCompany(QStringLiteral("1")), QStringLiteral("1 "));
    EXPECT_EQ(DocumentCompany(QStringLiteral("0'")), QStringLiteral("0 "));
    EXPECT_EQ(DocumentUnit(QStringLiteral("MATRIZ")), QStringLiteral("MATRIZ  "));
    EXPECT_EQ(DocumentNote(QStringLiteral("123")), QStringLiteral("0000000123"));
    EXPECT_EQ(DocumentNote(QStringLiteral(" 45 ")), QStringLiteral("0000000045"));
    EXPECT_EQ(FreightDocumentKeyText(QString()), QString(44, u' '));
    EXPECT_EQ(CarrierCode(QStringLiteral(" 7 ")), QStringLiteral("00007"));
}

TEST(FreightDocumentRules, FreightValues)
{
    // With a dot as the database's separator both forms are understood: 12.5 is twelve and a half,
    // while in 1.234,5 the comma marks the decimals and the dot the thousands.
    const QString separator = QStringLiteral(".");  // the database's
    const struct {
        const char* typed;
        const char* shown;  // nullptr: refused
    } cases[] = {
        {"0", "0,00"},
        {"0.00", "0,00"},
        {"12.5", "12,50"},
        {"50,00", "50,00"},
        {"1.234,5", "1.234,50"},
        {"9999999999,99", "9.999.999.999,99"},
        {"9999999999,995", nullptr},
        {"10000000000", nullptr},
        {"922337203685477", nullptr},
        {"10.000.000.000", nullptr},
        {"-1", nullptr},
        {"", nullptr},
        {"1,2,3", nullptr},
    };
    for (const auto& c : cases) {
        const Outcome<QString> shown = CheckFreightValue(QString::fromUtf8(c.typed), separator);
        // A null pointer gives a null QString, which equals an empty one, so a refused row expects
        // that no value comes back.
        EXPECT_EQ(shown.value, QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(shown.notice.message(), c.shown ? QString() : kInvalidFreightValue) << c.typed;
    }
}

TEST(FreightDocumentRules, EmissionDates)
{
    const QDateTime now(QDate(2024, 3, 10), QTime(9, 30));
    // The held text tells the two refusals apart: a future date is kept, so that the user can
    // correct it, and an impossible one is cleared. Two-digit years are completed to the nearer
    // century, 24 to 2024 and 90 to 1990; four digits are no date.
    const struct {
        const char* digits;
        const char* message;
        const char* held;
    } cases[] = {
        {"10032024", "", "10032024"},
        {"100324", "", "10032024"},
        {"11032024", "Data futura. Corrija e tente novamente.", "11032024"},
        {"31022024", "Data inválida. Corrija e tente novamente.", ""},
        {"", "Data inválida. Corrija e tente novamente.", ""},
        {"0101", "Data inválida. Corrija e tente novamente.", ""},
        {"010190", "", "01011990"},
    };
    for (const auto& c : cases) {
        const Outcome<QString> check = CheckEmissionDate(QString::fromUtf8(c.digits), now);
        EXPECT_EQ(check.notice.message(), QString::fromUtf8(c.message)) << c.digits;
        EXPECT_EQ(check.value, QString::fromUtf8(c.held)) << c.digits;
        EXPECT_EQ(check.notice.field, check.notice.isEmpty() ? NoticeField() : FreightDocumentField::EmissionDate);
    }
}

// Where the workstation's clock skipped a midnight (São Paulo's went from 23:59:59 on 3
// November 2018 to 01:00 on the 4th), that day is still the day after the 3rd: a future
// date on the 3rd, today on the 4th.
TEST(FreightDocumentRules, ADayWhoseMidnightTheWorkstationSkipsIsFutureTheDayBefore)
{
    // The zone must be set before the first QDateTime of this test is made, since these are local
    // times. It holds until the end of the test.
    const LocalZone zone("America/Sao_Paulo");
    // Shows that the gap is really there. A check that took the typed day's midnight as a local
    // time would get an invalid value on this day, and without the gap the cases below would pass
    // without testing that.
    ASSERT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid()) << "the zone has no gap at that midnight";
    // 23:59:59 on the 3rd is the last second before 01:00 on the 4th. The typed day has to change
    // from future to allowed exactly there, and the 5th must still be refused on the 4th.
    const struct {
        QDateTime now;
        const char* digits;
        const char* message;
    } cases[] = {
        {QDateTime(QDate(2018, 11, 3), QTime(10, 0)), "04112018", "Data futura. Corrija e tente novamente."},
        {QDateTime(QDate(2018, 11, 3), QTime(23, 59, 59)), "04112018", "Data futura. Corrija e tente novamente."},
        {QDateTime(QDate(2018, 11, 3), QTime(10, 0)), "03112018", ""},
        {QDateTime(QDate(2018, 11, 4), QTime(1, 0)), "04112018", ""},
        {QDateTime(QDate(2018, 11, 4), QTime(1, 0)), "05112018", "Data futura. Corrija e tente novamente."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString() + " " + c.digits);
        ASSERT_TRUE(c.now.isValid());
        const Outcome<QString> check = CheckEmissionDate(QString::fromUtf8(c.digits), c.now);
        EXPECT_EQ(check.notice.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(check.value, QString::fromUtf8(c.digits));
    }
}

// Runs on the fixture of the CT-e rows alone, without the signed-in user and the screen of the
// tests above.
class CarrierCodes : public cte::Fixture {};

TEST_F(CarrierCodes, AnImportedCarrierKnownByACpfFindsNoPartnerThatHoldsZeros)
{
    // 00008 is a carrier known by a CPF whose CGC column holds zeros, the row a number of zeros
    // would wrongly match. 00009 has a valid number but is a supplier, type F.
    db.exec(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF) VALUES "
                           "('T', '00003', '098765432000110', ''), ('T', '00008', '000000000000000', '98765432100'), "
                           "('F', '00009', '012345678000195', '')"));
    // A number of zeros or blanks gives no code, even though 00008 holds those very zeros. The
    // eleven digits of a CPF are found with or without trailing blanks, and 98765432100 leads to
    // 00008 through its CPF. 00007 is not inserted here and comes with the fixture.
    const struct {
        const char* number;
        const char* code;
    } cases[] = {
        {"000000000000000", ""},
        {"", ""},
        {"   ", ""},
        {"098765432000110", "00003"},
        {"12345678909", "00007"},
        {"12345678909    ", "00007"},
        {"98765432100", "00008"},
        {"012345678000195", ""},  // not a carrier
        {"099999999000199", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCarrierCode(SessionDatabase(), QString::fromUtf8(c.number)), QString::fromUtf8(c.code))
            << c.number;
}
}  // namespace
