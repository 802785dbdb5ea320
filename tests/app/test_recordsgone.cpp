// A record another user deleted after the screen read its list and showed the record,
// on the embedded file as on the server: "&Alterar" of it stores nothing and says so
// (the screen's words for a record no longer there, as its change says them when the
// record goes between the check and the write), the fields keep what was typed and the
// list read again no longer shows it; "&Excluir" of it says the same and reads the list
// again. The other user is a second copy of the program on a connection of its own.
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "admin/CompanyAccess.h"
#include "admin/ui/FolderParameterScreen.h"
#include "admin/ui/frmTabQXFun.h"
#include "admin/ui/frmTabQXPer.h"
#include "admin/ui/frmTabQXPerEmp.h"
#include "common/ErrorText.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXFrDd.h"
#include "freight/ui/frmCeiQXTDesp.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/ui/frmGemQXPSt.h"
#include "stockparams/ui/frmGemQXPro.h"
#include "tests/support/CaseNames.h"
#include "tests/support/SecondCopy.h"

#include "RecordScreensFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>
#include <string>
#include <vector>

// The names of this source, apart from those of the sources built with it.
namespace records_gone {

// Deletes a record behind an open screen's back and checks how the screen's change or deletion of
// it ends. Each row of GoneCases() holds the SQL of the removal, the expected results and the
// callbacks that drive one button of one screen, and the parameterised test at the end runs one
// row by its index. The order within a test matters: the screen must have read the record before
// the second copy deletes it, and the button is pressed only after that. The callbacks are no
// members of the fixture, so it opens to them publicly what they need of its protected state.
class RecordsGone : public RecordScreens {
public:
    using SignedInFixture::shownWindow;
    // openFolder types this path into the print folder field, so it has to name a folder that
    // exists.
    QString folder() const { return folders.path(); }
    // A reference to the fixture's own database, so rows added through it are there for the
    // screens of the same test.
    TestDb& database() { return db; }

protected:
    // Adds the rows that only these cases need to those of the base fixture, anew for each test,
    // so a record deleted in one case is there again for the next.
    void SetUp() override
    {
        // First, because the statements below run on the base fixture's database and add to its
        // rows: the imported document joins a manual one, MANUAL-0001, that is not inserted here.
        RecordScreens::SetUp();
        // The statuses of the planning function ESTQV, the print folder's row, the
        // supplier of the receiving note whose freight documents are listed, and an
        // imported document of that note beside the manual one.
        db.exec(QStringLiteral(
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, CODIGOMATRICULA) VALUES "
            " ('01', 'MATRIZ  ', 'PED', 'ESTQV', ' ', 'PAULO'), ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L', 'PAULO');"
            "INSERT INTO PARAMQXIMP (LOCALANEXO) VALUES ('/tmp');"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_STATUS, "
            " AEMPR_CGC, AEMPR_CPF) VALUES ('F', '00001', 'Aços Paulista Ltda', 'ACOS PAULISTA', 'AT', "
            " '012345678000190', '');"
            "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
            " NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, "
            " OBSERVACAO, ANEXO) VALUES ('01', 'MATRIZ  ', '0000001001', 'N', 'CTE-IMPORTADO', '556', "
            " '098765432000110', 'Transportes Rapido Ltda', 'FRETE', 20, 20, TO_DATE('05012024','DDMMYYYY'), "
            " 'PAULO', TO_DATE('06012024','DDMMYYYY'), '', '')"));
        // A fatal failure here keeps googletest from running the test's body, so no case types the
        // path of a folder that could not be made.
        ASSERT_TRUE(folders.isValid());
    }

    // Removed from the disk with the fixture, so the path holds for one test only and no expected
    // text can spell it out.
    QTemporaryDir folders;
};

// The cast is not checked at run time: S must be the very class that the same row's open callback
// made, or the members read through it are not there.
template <typename S>
S* ScreenOf(QWidget* w)
{
    return static_cast<S*>(w);
}

// Whether a body row of the grid shows `text` in a cell, blanks aside.
bool Lists(const FlexGrid* grid, const QString& text)
{
    // Starting after the fixed rows keeps a heading from counting as a record. The whole cell must
    // match, so "02" is not found in a cell showing "102".
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c)
            if (grid->textMatrix(r, c).trimmed() == text)
                return true;
    // An empty grid ends here too, which is why the test first requires the text to be listed
    // before it takes its absence as a result.
    return false;
}

// The freight document screen on note 1001 of 01 MATRIZ, its manual document confirmed.
frmCeiQXFrD* OpenDocument(RecordsGone& t)
{
    // The keys go from the widest to the narrowest, company, unit, note and document, each
    // confirmed with Enter before the next is typed.
    auto* s = t.open<frmCeiQXFrD>();
    ::typeAndEnter(s->txtEmpresa, QStringLiteral("01"));
    ::typeAndEnter(s->txtUnidade, QStringLiteral("MATRIZ"));
    ::typeAndEnter(s->txtNF, QStringLiteral("1001"));
    ::typeAndEnter(s->txtChaveDoc, QStringLiteral("MANUAL-0001"));
    return s;
}

// The expense lines of that document, opened from its list, the line PEDAGIO confirmed.
frmCeiQXFrDd* OpenLine(RecordsGone& t)
{
    // PEDAGIO is the type of code 02.
    t.database().exec(QStringLiteral("INSERT INTO DespesasQX (Codigo, Nome, Inativa) VALUES ('02', 'PEDAGIO', 'N')"));
    // The type is stored before the lines' screen opens, so that code 02 exists when it is
    // confirmed there. The document has to be confirmed first, as its list is what leads to the
    // lines.
    frmCeiQXFrD* d = OpenDocument(t);
    DoubleClickCell(*d->grdconsulta, 1, 0);
    // Lets the window that the double click asks for come up before it is looked for.
    QCoreApplication::processEvents();
    auto* s = t.shownWindow<frmCeiQXFrDd>();
    // No window gives null, which the row's callback passes on and the test's first assertion
    // reports, rather than a crash on the fields below.
    if (!s)
        return nullptr;
    // Typed keys need the window active. The result of the wait is dropped, so a window that never
    // becomes active shows up only in the later checks.
    s->activateWindow();
    (void)QTest::qWaitForWindowActive(s);
    QCoreApplication::processEvents();
    ::typeAndEnter(s->txtCodigoDesp, QStringLiteral("02"));
    // The document's window stays open behind this one; the end of the test closes the lines to
    // get back to it.
    return s;
}

// One button of one screen. The rows fill the members by position, so a member added or moved here
// shifts the values of each row. The callbacks take a plain QWidget so that a single list can hold
// screens of different classes.
struct GoneCase {
    // Also the source of the test's name through GoneCaseName, so no two rows may come out alike.
    const char* name;
    // The other user's deletion, after the screen has shown the record and its list.
    const char* removal;
    // What the screen says, box by box.
    QStringList told;
    // What is left of the record afterwards: nothing ("0").
    const char* stored;
    // Opens the screen, confirms the record (which reads the list) and types its fields.
    std::function<QWidget*(RecordsGone&)> open;
    // Takes the fixture as well, for a button whose question must have its answer ready before the
    // click.
    std::function<void(RecordsGone&, QWidget*)> press;
    // The grid that lists the record and the text by which it shows it; none where the
    // screen has no list.
    std::function<const FlexGrid*(QWidget*)> list;
    // Null with a list present means the name of the planning function, which the test looks up
    // itself.
    const char* listed;
    // A typed field as the screen shows it afterwards, and what was typed; none for a
    // deletion.
    std::function<QString(QWidget*)> typed;
    // Compared exactly with what typed returns, so it is the screen's own form of the value: 45
    // typed as an expense is expected as "45,00".
    const char* typedText;
};

// Called for the number of cases and for their names as well as by the tests, so building the rows
// must open no screen and touch no database; the callbacks do that only when a test calls them.
const std::vector<GoneCase>& GoneCases()
{
    const QString changed = kChangedMeanwhileMessage;
    // Both buttons of a screen share its deletion. The pointers are to string literals, so the
    // rows may keep them after this function returns.
    const char* const deleteType = "DELETE FROM DespesasQX WHERE Codigo = '01'";
    // The note has a row in each of two tables and both go. The cases then count SUPAEMHC without
    // a condition, so this must be the only note the fixture puts there.
    const char* const deleteNote =
        "DELETE FROM SUPAEMHO WHERE AEMHO_HORA = '0930000000'; DELETE FROM SUPAEMHC WHERE AEMHC_HORA = '0930000000'";
    const char* const deleteProcedencia = "DELETE FROM PROCGERAOP WHERE PROCEDENCIA = 'F'";
    const char* const deleteFunction = "DELETE FROM ERPQXMENUSEL WHERE FUNCAO = '212'";
    // Deletes ANA's authorisation only, while the cases count function 311 for everybody: another
    // user holding 311 in the fixture's rows would make the count differ from 0.
    const char* const deleteAuthorisation = "DELETE FROM AUTORIZAMATQX WHERE MATRICULA = 'ANA' AND FUNCAO = '311'";
    // Here too the count afterwards takes in every user of company 02, so ANA's must be the only
    // access to it.
    const char* const deleteAccess = "DELETE FROM PERMISSAQX WHERE CODIGOEMP = '02' AND MATRICULA = 'ANA'";
    // The expense lines go before the document they belong to. The imported document CTE-IMPORTADO
    // of the same note is left, so the deletion does not empty the note of documents.
    const char* const deleteDocument = "DELETE FROM InfoDadosDespNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001';"
                                       "DELETE FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'";
    // The line is found by the name of its type, not by the code 02 typed on the screen. Its
    // document stays, so only the line is gone.
    const char* const deleteLine = "DELETE FROM InfoDadosDespNRMCTE WHERE TIPO_DESPESA = 'PEDAGIO'";
    // Confirming code 01 comes first, then the description is typed over. The list is searched for
    // the old text, FRETE PESO, and the field for the new one, FRETE VALOR.
    const auto openType = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmCeiQXTDesp>();
        ::typeAndEnter(s->txtCodigo, QStringLiteral("01"));
        ::type(s->txtDescricao, QStringLiteral("FRETE VALOR"));
        return s;
    };
    // One time in three forms: 093000 to open the note, 0930000000 in the tables and 09:30:00 in
    // the list.
    const auto openNote = [](RecordsGone& t) -> QWidget* {
        auto* s = ScreenOf<frmCeiQXOcaAco>(t.openContactNote(QStringLiteral("093000")));
        ::type(s->txtContato, QStringLiteral("JOAO"));
        return s;
    };
    const auto openProcedencia = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmGemQXPro>();
        ::typeAndEnter(s->txtCodigo, QStringLiteral("F"));
        ::type(s->txtDescricao, QStringLiteral("Nova"));
        return s;
    };
    const auto openFunction = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmTabQXFun>();
        ::typeAndEnter(s->txtCodigo, QStringLiteral("212"));
        ::type(s->txtDescricao, QStringLiteral("Nova"));
        return s;
    };
    // The record's key is the user and the function together, so both are confirmed before the
    // description is changed; the list is searched for the function's code.
    const auto openAuthorisation = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmTabQXPer>();
        ::typeAndEnter(s->txtMatricula, QStringLiteral("ANA"));
        ::typeAndEnter(s->txtFuncao, QStringLiteral("311"));
        ::type(s->txtDescricao, QStringLiteral("Nova"));
        return s;
    };
    // Both fields typed are the key and nothing else is changed, so the "&Alterar" case reads the
    // company code back as its typed field.
    const auto openAccess = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmTabQXPerEmp>();
        ::typeAndEnter(s->txtMatricula, QStringLiteral("ANA"));
        ::typeAndEnter(s->txtCodigoEmpresa, QStringLiteral("02"));
        return s;
    };
    const auto openFolder = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmTabQXImp>();
        ::typeAndEnter(s->folders[0], t.folder());
        return s;
    };
    // Index 1 must stand for ESTQV, the function whose statuses SetUp stores and the removal
    // deletes; the test takes the listed name from the same index of PlanningFunctionTexts().
    const auto openStatuses = [](RecordsGone& t) -> QWidget* {
        auto* s = t.open<frmGemQXPSt>();
        click(s->txtFuncao->lineEdit());
        s->txtFuncao->setCurrentIndex(1);
        // Setting the index only changes the selection; Enter confirms it as a user would, and the
        // events are run before a status is clicked.
        QTest::keyClick(s->txtFuncao, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The click toggles the box and the case expects it ticked afterwards, so it has to be one
        // that starts clear.
        click(s->chkStatus[2]);
        return s;
    };
    // Built once and kept for the whole run. No callback captures anything, so none refers to a
    // local of this call; the texts are copied into the rows. A nullptr in place of a callback
    // leaves an empty std::function, which the test takes as "nothing to check".
    static const std::vector<GoneCase> cases = {
        {"frmCeiQXTDesp \"&Alterar\"", deleteType, {changed}, "SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '01'",
         openType, [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXTDesp>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmCeiQXTDesp>(w)->grdconsulta; }, "FRETE PESO",
         [](QWidget* w) { return ScreenOf<frmCeiQXTDesp>(w)->txtDescricao->text().trimmed(); }, "FRETE VALOR"},
        {"frmCeiQXTDesp \"&Excluir\"", deleteType, {changed}, "SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '01'",
         openType, [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXTDesp>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmCeiQXTDesp>(w)->grdconsulta; }, "FRETE PESO", nullptr, nullptr},
        {"frmCeiQXOcaAco \"&Alterar\"", deleteNote, {changed}, "SELECT COUNT(*) FROM SUPAEMHC", openNote,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXOcaAco>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmCeiQXOcaAco>(w)->grdconsultaT; }, "09:30:00",
         [](QWidget* w) { return ScreenOf<frmCeiQXOcaAco>(w)->txtContato->text().trimmed(); }, "JOAO"},
        {"frmCeiQXOcaAco \"&Excluir\"", deleteNote, {changed}, "SELECT COUNT(*) FROM SUPAEMHC", openNote,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXOcaAco>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmCeiQXOcaAco>(w)->grdconsultaT; }, "09:30:00", nullptr, nullptr},
        {"frmGemQXPro \"&Alterar\"", deleteProcedencia, {changed},
         "SELECT COUNT(*) FROM PROCGERAOP WHERE PROCEDENCIA = 'F'", openProcedencia,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmGemQXPro>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmGemQXPro>(w)->grdconsulta; }, "Linha de montagem 1",
         [](QWidget* w) { return ScreenOf<frmGemQXPro>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmGemQXPro \"&Excluir\"", deleteProcedencia, {changed},
         "SELECT COUNT(*) FROM PROCGERAOP WHERE PROCEDENCIA = 'F'", openProcedencia,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmGemQXPro>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmGemQXPro>(w)->grdconsulta; }, "Linha de montagem 1", nullptr, nullptr},
        {"frmTabQXFun \"&Alterar\"", deleteFunction, {kFunctionNotCatalogued},
         "SELECT COUNT(*) FROM ERPQXMENUSEL WHERE FUNCAO = '212'", openFunction,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXFun>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmTabQXFun>(w)->grdconsulta; }, "Permissão de Procedências",
         [](QWidget* w) { return ScreenOf<frmTabQXFun>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXFun \"&Excluir\"", deleteFunction, {kFunctionNotCatalogued},
         "SELECT COUNT(*) FROM ERPQXMENUSEL WHERE FUNCAO = '212'", openFunction,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXFun>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmTabQXFun>(w)->grdconsulta; }, "Permissão de Procedências", nullptr,
         nullptr},
        {"frmTabQXPer \"&Alterar\"", deleteAuthorisation, {kAuthorisationMissing},
         "SELECT COUNT(*) FROM AUTORIZAMATQX WHERE FUNCAO = '311'", openAuthorisation,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXPer>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmTabQXPer>(w)->grdconsulta; }, "311",
         [](QWidget* w) { return ScreenOf<frmTabQXPer>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXPer \"&Excluir\"", deleteAuthorisation, {kAuthorisationMissing},
         "SELECT COUNT(*) FROM AUTORIZAMATQX WHERE FUNCAO = '311'", openAuthorisation,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXPer>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmTabQXPer>(w)->grdconsulta; }, "311", nullptr, nullptr},
        {"frmTabQXPerEmp \"&Alterar\"", deleteAccess, {kAccessNotGranted},
         "SELECT COUNT(*) FROM PERMISSAQX WHERE CODIGOEMP = '02'", openAccess,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXPerEmp>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmTabQXPerEmp>(w)->grdconsulta; }, "02",
         [](QWidget* w) { return ScreenOf<frmTabQXPerEmp>(w)->txtCodigoEmpresa->text().trimmed(); }, "02"},
        {"frmTabQXPerEmp \"&Excluir\"", deleteAccess, {kAccessNotGranted},
         "SELECT COUNT(*) FROM PERMISSAQX WHERE CODIGOEMP = '02'", openAccess,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXPerEmp>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmTabQXPerEmp>(w)->grdconsulta; }, "02", nullptr, nullptr},
        {"frmCeiQXFrD \"&Alterar\"", deleteDocument, {changed},
         "SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'",
         [](RecordsGone& t) -> QWidget* {
             frmCeiQXFrD* s = OpenDocument(t);
             ::typeAndEnter(s->txtNumDoc, QStringLiteral("777"));
             return s;
         },
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXFrD>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmCeiQXFrD>(w)->grdconsultaT; }, "MANUAL-0001",
         [](QWidget* w) { return ScreenOf<frmCeiQXFrD>(w)->txtNumDoc->text().trimmed(); }, "777"},
        {"frmCeiQXFrD \"&Excluir\"", deleteDocument,
         {QStringLiteral("Todas as informações do CTE serão excluídas.\n\rDeseja prosseguir?"), changed},
         "SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'",
         [](RecordsGone& t) -> QWidget* { return OpenDocument(t); },
         [](RecordsGone& t, QWidget* w) {
             // Set before the click, because the question comes up while the click is being
             // handled. It still counts as a box, so the row expects two texts: the question, then
             // the refusal.
             t.answerYes();
             click(ScreenOf<frmCeiQXFrD>(w)->cmdExcluir);
         },
         [](QWidget* w) { return ScreenOf<frmCeiQXFrD>(w)->grdconsultaT; }, "MANUAL-0001", nullptr, nullptr},
        {"frmCeiQXFrDd \"&Alterar\"", deleteLine, {changed},
         "SELECT COUNT(*) FROM InfoDadosDespNRMCTE WHERE TIPO_DESPESA = 'PEDAGIO'",
         [](RecordsGone& t) -> QWidget* {
             frmCeiQXFrDd* s = OpenLine(t);
             // OpenLine gives null when the lines' window did not come up; the null is handed on
             // for the test to report.
             if (s)
                 ::typeAndEnter(s->txtDespesa, QStringLiteral("45"));
             return s;
         },
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXFrDd>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmCeiQXFrDd>(w)->grdconsulta; }, "PEDAGIO",
         [](QWidget* w) { return ScreenOf<frmCeiQXFrDd>(w)->txtDespesa->text().trimmed(); }, "45,00"},
        {"frmCeiQXFrDd \"&Excluir\"", deleteLine, {changed},
         "SELECT COUNT(*) FROM InfoDadosDespNRMCTE WHERE TIPO_DESPESA = 'PEDAGIO'",
         [](RecordsGone& t) -> QWidget* { return OpenLine(t); },
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmCeiQXFrDd>(w)->cmdExcluir); },
         [](QWidget* w) { return ScreenOf<frmCeiQXFrDd>(w)->grdconsulta; }, "PEDAGIO", nullptr, nullptr},
        // "&Alterar" writes the function's statuses anew: none are made again for it.
        {"frmGemQXPSt \"&Alterar\"", "DELETE FROM PermStatusQX WHERE FUNCAO = 'ESTQV'", {changed},
         "SELECT COUNT(*) FROM PermStatusQX WHERE FUNCAO = 'ESTQV'", openStatuses,
         [](RecordsGone&, QWidget* w) { click(ScreenOf<frmGemQXPSt>(w)->cmdAlterar); },
         [](QWidget* w) { return ScreenOf<frmGemQXPSt>(w)->grdconsulta; }, nullptr,
         [](QWidget* w) {
             // Turns the tick into text so that a check box fits the same comparison as the typed
             // fields: "S" when ticked, empty when not.
             return ScreenOf<frmGemQXPSt>(w)->chkStatus[2]->isChecked() ? QStringLiteral("S") : QString();
         },
         "S"},
        // The print folder is one row and no list.
        {"frmTabQXImp \"&Alterar\"", "DELETE FROM PARAMQXIMP", {changed}, "SELECT COUNT(*) FROM PARAMQXIMP",
         openFolder, [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXImp>(w)->cmdAlterar); }, nullptr, nullptr,
         [](QWidget* w) {
             // The path differs from test to test, so the row compares fixed words instead of the
             // path itself.
             return QDir(ScreenOf<frmTabQXImp>(w)->folders[0]->text().trimmed()).exists() ? QStringLiteral("a folder")
                                                                                          : QString();
         },
         "a folder"},
        {"frmTabQXImp \"&Excluir\"", "DELETE FROM PARAMQXIMP", {changed}, "SELECT COUNT(*) FROM PARAMQXIMP",
         openFolder, [](RecordsGone&, QWidget* w) { click(ScreenOf<frmTabQXImp>(w)->cmdExcluir); }, nullptr, nullptr,
         nullptr, nullptr},
    };
    return cases;
}

// The parameter is an index into GoneCases(), not the row itself, so the test, its range and its
// name all have to read that one list.
class RecordsGoneCase : public RecordsGone, public ::testing::WithParamInterface<size_t> {};

// The assertions up to the press are fatal, since each is a condition for what follows; those
// after it are not, so one run shows everything a refused action got wrong.
TEST_P(RecordsGoneCase, ARecordAnotherUserDeletedIsToldGoneAndTheListIsReadAgainWithoutIt)
{
    const GoneCase& c = GoneCases().at(GetParam());
    QWidget* screen = c.open(*this);
    // The callbacks below cast and use the screen without a check of their own.
    ASSERT_NE(screen, nullptr);
    // With no box shown so far, the texts compared after the press are those of the press alone.
    ASSERT_EQ(boxes.texts(), QStringList());
    const FlexGrid* list = c.list ? c.list(screen) : nullptr;
    // A planning function is listed by its name.
    const QString listed = c.listed ? QString::fromUtf8(c.listed) : PlanningFunctionTexts().at(1);
    if (list) {
        // Without this, the check at the end would also pass for a text that the list never shows.
        ASSERT_TRUE(Lists(list, listed)) << "the list shows the record before";
    }
    SecondCopy other(db);
    // Fatal, because with the record still there the button would do its ordinary work, and the
    // checks below would say nothing about a deleted one.
    ASSERT_EQ(other.run(QString::fromUtf8(c.removal)), QString());
    c.press(*this, screen);
    QCoreApplication::processEvents();
    // The whole list is compared, so a box too many, one missing or two in the wrong order fails
    // as well.
    EXPECT_EQ(boxes.texts(), c.told);
    EXPECT_EQ(ends, 0);
    // Catches an "&Alterar" that puts the record back: the old text could be missing from the list
    // while a row with the new one was stored.
    EXPECT_EQ(db.scalar(QString::fromUtf8(c.stored)), QStringLiteral("0"));
    // The refusal must also end whatever the action began: a transaction left open, or a row left
    // in GRLALOCK, would outlast the action.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
    EXPECT_TRUE(screen->isVisible());
    if (list) {
        EXPECT_FALSE(Lists(list, listed)) << "the list read again shows the record no more";
    }
    // Empty for the deletions, where nothing typed has to survive.
    if (c.typed) {
        EXPECT_EQ(c.typed(screen), QString::fromUtf8(c.typedText));
    }
    // The lines go back to their document, which the fixture closes.
    if (auto* lines = qobject_cast<frmCeiQXFrDd*>(screen)) {
        // Qt ignores a click on a disabled button, so the button is enabled first, whatever state
        // the action left it in. For the other screens the cast gives null and this is skipped.
        lines->cmdFim->setEnabled(true);
        click(lines->cmdFim);
        QCoreApplication::processEvents();
    }
}

// googletest takes only letters, digits and underscores in a test's name, while the rows' names
// hold blanks, quotes and "&", so they go through CaseName.
std::string GoneCaseName(const ::testing::TestParamInfo<size_t>& info)
{
    return CaseName(GoneCases().at(info.param).name);
}

// The end of the range is exclusive, so the indices run from 0 to the last row, and a row added to
// GoneCases() becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Screens, RecordsGoneCase, ::testing::Range<size_t>(0, GoneCases().size()), GoneCaseName);

}  // namespace records_gone
