// A save the database refuses, on every maintenance screen whose "&Incluir" or
// "&Alterar" tells a refusal apart, on the embedded file as on the server. A key
// another user stored between the screen's last check and its write gives the screen's
// message that the record was included by another user, that user's row stays and the
// screen goes on with what was typed; a lock gives the lock message and writes nothing;
// a check, a column without NULL, a missing reference or a trigger of the ERP's is never
// taken for done: the error box, nothing written, and the program ends. Once nothing
// refuses it, the same save goes through.
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "admin/CompanyAccess.h"
#include "admin/ui/FolderParameterScreen.h"
#include "admin/ui/frmTabQXFun.h"
#include "admin/ui/frmTabQXPer.h"
#include "admin/ui/frmTabQXPerEmp.h"
#include "common/ErrorText.h"
#include "common/ServerClock.h"
#include "common/ui/ProgramEnd.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXTDesp.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/frmGemQXPSt.h"
#include "stockparams/ui/frmGemQXPro.h"
#include "tests/planning/PlanningFixture.h"
#include "tests/support/ChangeRequestClosingRows.h"
#include "tests/support/LateInstalmentDetailRows.h"
#include "tests/support/ProductionOrders.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SalesOrderDeliveries.h"
#include "tests/support/SecondCopy.h"
#include "tests/stockparams/StockParameterRows.h"

#include "RecordScreensFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>
#include <span>

namespace {

class RefusedSaves : public RecordScreens {
public:
    QString today() const
    {
        return GetServerNow(SessionDatabase(), DbDialect).date().toString(QStringLiteral("ddMMyyyy"));
    }
    QString folder() const { return folders.path(); }
    TestDb& database() { return db; }

protected:
    void SetUp() override
    {
        RecordScreens::SetUp();
        // What the new records' key checks read: a procedência without permission, a
        // company without ANA's access, a planning function's statuses.
        db.exec(QStringLiteral(
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES ('C', 'Comprado');"
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, MOEDA) VALUES "
            " ('03', 'MATRIZ  ', 'Horizonte Serviços Ltda', 'HORIZ SERVICOS', 'R$');"
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, CODIGOMATRICULA) VALUES "
            " ('01', 'MATRIZ  ', 'PED', 'ESTQV', ' ', 'PAULO'), ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L', 'PAULO')"));
        ASSERT_TRUE(folders.isValid());
    }

    // A run of the program of its own for each save: an end the last one asked for is
    // counted again.
    void freshRun()
    {
        ProgramEndSeam::reset();
        ProgramEndSeam::install([this] { ++ends; });
        ends = 0;
        boxes.clear();
    }

    QTemporaryDir folders;
};

struct SaveCase {
    const char* save;
    const char* event;  // the save's statement on the table: "INSERT" or "UPDATE"
    const char* table;
    // Another user's row with the key the save inserts; null where no key can be met.
    const char* otherUsersRow;
    // Where that row is stored, when not right before the save's statement: "BEGIN" for
    // a save that reads the key again inside its own transaction.
    const char* otherUserBefore;
    // What the record holds, as one text: before the save (and after any refusal but
    // the other user's row), after that row, and once the save goes through.
    const char* stored;
    const char* storedBefore;
    const char* storedByOtherUser;
    const char* storedAfter;
    QString included;  // the box of the other user's row
    QString locked;    // the box of a lock
    // Opens the screen, confirms the record's key and types its fields.
    std::function<QWidget*(RefusedSaves&)> open;
    std::function<void(QWidget*)> press;
    // A typed field's text, as the screen shows it after a save that wrote nothing.
    std::function<QString(RefusedSaves&, QWidget*)> typed;
    const char* typedText;
};

template <typename S>
S* As(QWidget* w)
{
    return static_cast<S*>(w);
}

// Focus on the field, its text replaced by the typed one, then Enter.
void Enter(QLineEdit* field, const QString& text) { ::typeAndEnter(field, text); }

// The freight document screen on note 1001 of 01 MATRIZ.
frmCeiQXFrD* OpenNote(RefusedSaves& t)
{
    auto* s = t.open<frmCeiQXFrD>();
    Enter(s->txtEmpresa, QStringLiteral("01"));
    Enter(s->txtUnidade, QStringLiteral("MATRIZ"));
    Enter(s->txtNF, QStringLiteral("1001"));
    return s;
}

// A planning function chosen from the list, then Enter.
void ChooseFunction(frmGemQXPSt* s, int index)
{
    click(s->txtFuncao->lineEdit());
    s->txtFuncao->setCurrentIndex(index);
    QTest::keyClick(s->txtFuncao, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(RefusedSaves, ARefusedSaveIsToldAndTheScreenKeepsWhatWasTyped)
{
    const QString locked = kLockMessage;
    const SaveCase cases[] = {
        {"frmCeiQXFrD \"&Incluir\"", "INSERT", "InfoDadosNRMCTE",
         "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE) "
         "VALUES ('01', 'MATRIZ  ', '0000001001', 'S', 'MANUAL-0002', 'OUTRO')",
         nullptr,
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(NUM_CTE)), '-') FROM InfoDadosNRMCTE "
         "WHERE CHAVE_CTE = 'MANUAL-0002'",
         "0|-", "1|OUTRO", "1|4321", kIncludedMeanwhileMessage, locked,
         [](RefusedSaves& t) -> QWidget* {
             frmCeiQXFrD* s = OpenNote(t);
             Enter(s->txtChaveDoc, QStringLiteral("MANUAL-0002"));
             Enter(s->txtNumDoc, QStringLiteral("4321"));
             Enter(s->txtDataIni, t.today());
             Enter(s->txtCodigoEmpresa, QStringLiteral("10"));
             Enter(s->txtValorFrete, QStringLiteral("50"));
             Enter(s->txtValorFreteF, QStringLiteral("45"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXFrD>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmCeiQXFrD>(w)->txtNumDoc->text().trimmed(); }, "4321"},
        {"frmCeiQXFrD \"&Alterar\"", "UPDATE", "InfoDadosNRMCTE", nullptr, nullptr,
         "SELECT TRIM(NUM_CTE) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'", "555", nullptr, "777",
         QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             frmCeiQXFrD* s = OpenNote(t);
             Enter(s->txtChaveDoc, QStringLiteral("MANUAL-0001"));
             Enter(s->txtNumDoc, QStringLiteral("777"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXFrD>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmCeiQXFrD>(w)->txtNumDoc->text().trimmed(); }, "777"},
        {"frmCeiQXTDesp \"&Incluir\"", "INSERT", "DespesasQX",
         "INSERT INTO DespesasQX (Codigo, Nome, Inativa) VALUES ('02', 'DESPACHO', 'N')",
         // The include claims the type's name first.
         "BEGIN",
         "SELECT COUNT(*) || '|' || COALESCE(MAX(RTRIM(Nome)), '-') FROM DespesasQX WHERE Codigo = '02'", "0|-",
         "1|DESPACHO", "1|PEDAGIO", kIncludedMeanwhileMessage, locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmCeiQXTDesp>();
             Enter(s->txtCodigo, QStringLiteral("02"));
             ::type(s->txtDescricao, QStringLiteral("PEDAGIO"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXTDesp>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmCeiQXTDesp>(w)->txtDescricao->text().trimmed(); }, "PEDAGIO"},
        {"frmCeiQXTDesp \"&Alterar\"", "UPDATE", "DespesasQX", nullptr, nullptr,
         "SELECT RTRIM(Nome) FROM DespesasQX WHERE Codigo = '01'", "FRETE PESO", nullptr, "FRETE VALOR", QString(),
         locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmCeiQXTDesp>();
             Enter(s->txtCodigo, QStringLiteral("01"));
             ::type(s->txtDescricao, QStringLiteral("FRETE VALOR"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXTDesp>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmCeiQXTDesp>(w)->txtDescricao->text().trimmed(); }, "FRETE VALOR"},
        {"frmTabQXFun \"&Incluir\"", "INSERT", "ERPQXMENUSEL",
         "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES "
         "('57      ', 'Do outro usuário', 'mnuOutro', 'ERP/QX')",
         nullptr,
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(DESCRICAO)), '-') FROM ERPQXMENUSEL WHERE FUNCAO = '57'", "0|-",
         "1|Do outro usuário", "1|Nova", kFunctionAlreadyCatalogued, locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXFun>();
             Enter(s->txtCodigo, QStringLiteral("57"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXFun>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmTabQXFun>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXFun \"&Alterar\"", "UPDATE", "ERPQXMENUSEL", nullptr, nullptr,
         "SELECT TRIM(DESCRICAO) FROM ERPQXMENUSEL WHERE FUNCAO = '212'", "Permissão de Procedências", nullptr,
         "Nova", QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXFun>();
             Enter(s->txtCodigo, QStringLiteral("212"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXFun>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmTabQXFun>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXPer \"&Incluir\"", "INSERT", "AUTORIZAMATQX",
         "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) VALUES "
         "('01', 'ANA', '212     ', 'do outro', 'PAULO')",
         // The save takes the function's catalogue row first, before which the other
         // user's write comes.
         "BEGIN",
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(MATRATUAL)), '-') FROM AUTORIZAMATQX "
         "WHERE MATRICULA = 'ANA' AND FUNCAO = '212'",
         "0|-", "1|PAULO", "1|ANA", kAuthorisationExists, locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXPer>();
             Enter(s->txtMatricula, QStringLiteral("ANA"));
             Enter(s->txtFuncao, QStringLiteral("212"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXPer>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmTabQXPer>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXPer \"&Alterar\"", "UPDATE", "AUTORIZAMATQX", nullptr, nullptr,
         "SELECT '[' || COALESCE(TRIM(DESCRICAO), '') || ']' FROM AUTORIZAMATQX "
         "WHERE MATRICULA = 'ANA' AND FUNCAO = '311'",
         "[]", nullptr, "[Nova]", QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXPer>();
             Enter(s->txtMatricula, QStringLiteral("ANA"));
             Enter(s->txtFuncao, QStringLiteral("311"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXPer>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmTabQXPer>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXPerEmp \"&Incluir\"", "INSERT", "PERMISSAQX",
         "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, MATRATUAL) VALUES ('03', 'ANA', 'PAULO')", nullptr,
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(MATRATUAL)), '-') FROM PERMISSAQX "
         "WHERE CODIGOEMP = '03' AND MATRICULA = 'ANA'",
         "0|-", "1|PAULO", "1|ANA", kAccessAlreadyGranted, locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXPerEmp>();
             Enter(s->txtMatricula, QStringLiteral("ANA"));
             Enter(s->txtCodigoEmpresa, QStringLiteral("03"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXPerEmp>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmTabQXPerEmp>(w)->txtCodigoEmpresa->text().trimmed(); }, "03"},
        {"frmTabQXPerEmp \"&Alterar\"", "UPDATE", "PERMISSAQX", nullptr, nullptr,
         "SELECT TRIM(MATRATUAL) FROM PERMISSAQX WHERE CODIGOEMP = '02' AND MATRICULA = 'ANA'", "PAULO", nullptr,
         "ANA", QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXPerEmp>();
             Enter(s->txtMatricula, QStringLiteral("ANA"));
             Enter(s->txtCodigoEmpresa, QStringLiteral("02"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXPerEmp>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmTabQXPerEmp>(w)->txtCodigoEmpresa->text().trimmed(); }, "02"},
        {"frmGemQXPro \"&Incluir\"", "INSERT", "PROCGERAOP",
         "INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA, DESCRICAO, CODIGOMATRICULA) VALUES "
         "('01', 'MATRIZ  ', 'C', 'Do outro usuário', 'BRUNO')",
         nullptr,
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(DESCRICAO)), '-') FROM PROCGERAOP WHERE PROCEDENCIA = 'C'",
         "0|-", "1|Do outro usuário", "1|Nova", QStringLiteral("Permissão da Procedência já cadastrada, verifique e corrija"),
         locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmGemQXPro>();
             Enter(s->txtCodigo, QStringLiteral("C"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmGemQXPro>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmGemQXPro>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmGemQXPro \"&Alterar\"", "UPDATE", "PROCGERAOP", nullptr, nullptr,
         "SELECT TRIM(DESCRICAO) FROM PROCGERAOP WHERE PROCEDENCIA = 'F'", "Linha de montagem 1", nullptr, "Nova",
         QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmGemQXPro>();
             Enter(s->txtCodigo, QStringLiteral("F"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmGemQXPro>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmGemQXPro>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmGemQXPSt \"&Incluir\"", "INSERT", "PermStatusQX",
         "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, CODIGOMATRICULA) VALUES "
         "('01', 'MATRIZ  ', 'PED', 'CONSP', ' ', 'BRUNO')",
         // The include claims the function first, and reads its statuses again.
         "BEGIN",
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(CODIGOMATRICULA)), '-') FROM PermStatusQX "
         "WHERE FUNCAO = 'CONSP'",
         "0|-", "1|BRUNO", "3|ANA", QStringLiteral("Permissão para status da função já cadastrada, verifique e corrija"),
         locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmGemQXPSt>();
             ChooseFunction(s, 0);
             return s;
         },
         [](QWidget* w) { click(As<frmGemQXPSt>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmGemQXPSt>(w)->chkStatus[2]->isChecked() ? QStringLiteral("S") : QString(); },
         "S"},
        // "&Alterar" writes the function's statuses anew: its inserts meet the refusals.
        {"frmGemQXPSt \"&Alterar\"", "INSERT", "PermStatusQX", nullptr, nullptr,
         "SELECT COUNT(*) || '|' || MAX(TRIM(CODIGOMATRICULA)) FROM PermStatusQX WHERE FUNCAO = 'ESTQV'", "2|PAULO",
         nullptr, "3|ANA", QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmGemQXPSt>();
             ChooseFunction(s, 1);
             click(s->chkStatus[2]);
             return s;
         },
         [](QWidget* w) { click(As<frmGemQXPSt>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmGemQXPSt>(w)->chkStatus[2]->isChecked() ? QStringLiteral("S") : QString(); },
         "S"},
        // The print folder's table has one row and no key.
        {"frmTabQXImp \"&Incluir\"", "INSERT", "PARAMQXIMP", nullptr, nullptr, "SELECT COUNT(*) FROM PARAMQXIMP", "0",
         nullptr, "1", QString(), locked,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXImp>();
             Enter(s->folders[0], t.folder());
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXImp>(w)->cmdIncluir); },
         [](RefusedSaves& t, QWidget* w) {
             const QString folder = As<frmTabQXImp>(w)->folders[0]->text().trimmed();
             return folder == t.folder() ? QStringLiteral("the folder typed") : folder;
         },
         "the folder typed"},
        // The note reads its key again inside its own transaction, and says so as well.
        {"frmCeiQXOcaAco \"&Incluir\"", "INSERT", "SUPAEMHC",
         "INSERT INTO SUPAEMHC VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '1000000000', 'OUTRO', "
         "'OC: 0000000100/01/01', 'PAULO')",
         "BEGIN",
         "SELECT COUNT(*) || '|' || COALESCE(MAX(TRIM(AEMHC_NOME_CONT)), '-') FROM SUPAEMHC "
         "WHERE AEMHC_HORA = '1000000000'",
         "0|-", "1|OUTRO", "1|JOAO", kIncludedMeanwhileMessage, kLockMessage + u'.',
         [](RefusedSaves& t) -> QWidget* {
             auto* s = As<frmCeiQXOcaAco>(t.openContactNote(QStringLiteral("100000")));
             ::type(s->txtContato, QStringLiteral("JOAO"));
             s->txtObservacoes->setFocus();
             QTest::keyClicks(s->txtObservacoes, QStringLiteral("Entrega em maio"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXOcaAco>(w)->cmdIncluir); },
         [](RefusedSaves&, QWidget* w) { return As<frmCeiQXOcaAco>(w)->txtObservacoes->toPlainText(); }, "Entrega em maio"},
        {"frmCeiQXOcaAco \"&Alterar\"", "UPDATE", "SUPAEMHC", nullptr, nullptr,
         "SELECT TRIM(AEMHC_NOME_CONT) FROM SUPAEMHC WHERE AEMHC_HORA = '0930000000'", "MARCOS", nullptr, "JOAO",
         QString(), kLockMessage,
         [](RefusedSaves& t) -> QWidget* {
             auto* s = As<frmCeiQXOcaAco>(t.openContactNote(QStringLiteral("093000")));
             ::type(s->txtContato, QStringLiteral("JOAO"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXOcaAco>(w)->cmdAlterar); },
         [](RefusedSaves&, QWidget* w) { return As<frmCeiQXOcaAco>(w)->txtContato->text().trimmed(); }, "JOAO"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.save);
        const QString stored = QString::fromUtf8(c.stored);
        const auto& refusals = c.otherUsersRow ? std::span<const WriteRefusal>(kEveryRefusal)
                                               : std::span<const WriteRefusal>(kRefusalsOfAnUpdate);
        for (const WriteRefusal refusal : refusals) {
            SCOPED_TRACE(RefusalName(refusal));
            freshRun();
            QWidget* screen = c.open(*this);
            ASSERT_FALSE(boxes.count()) << boxes.texts().join(u'|').toStdString();
            {
                StagedRefusal staged(db, refusal, QString::fromLatin1(c.event), QString::fromLatin1(c.table),
                                     QString::fromUtf8(c.otherUsersRow ? c.otherUsersRow : ""),
                                     QString::fromLatin1(c.otherUserBefore ? c.otherUserBefore : ""));
                c.press(screen);
                if (refusal == WriteRefusal::DuplicateKey) {
                    EXPECT_TRUE(staged.otherUserStored());
                }
            }
            ExpectRefusalTold(refusal, boxes.texts(), ends, c.included, c.locked);
            const bool byOtherUser = refusal == WriteRefusal::DuplicateKey;
            EXPECT_EQ(db.scalar(stored), QString::fromUtf8(byOtherUser ? c.storedByOtherUser : c.storedBefore));
            EXPECT_FALSE(SessionDatabase().inTransaction());
            if (ends == 0) {
                // The screen goes on with what the user typed.
                EXPECT_TRUE(screen->isVisible());
                EXPECT_EQ(c.typed(*this, screen), QString::fromUtf8(c.typedText));
            }
            deleteOwned();
            // The other user's row goes again, by the condition the record is read by.
            if (byOtherUser)
                db.exec(QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(QString::fromLatin1(c.table),
                                 stored.mid(stored.indexOf(QLatin1String(" WHERE ")) + 7)));
        }
        // Nothing refuses it any more: the same save goes through.
        freshRun();
        QWidget* screen = c.open(*this);
        c.press(screen);
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(db.scalar(stored), QString::fromUtf8(c.storedAfter));
        deleteOwned();
    }
}

// A change of a record another user removed between the screen's check and its write:
// the write changes nothing, the screen says so in its words (the record is no longer
// registered, or was changed or removed by another user), keeps what was typed and goes
// on, and the record stays removed.
TEST_F(RefusedSaves, AChangeOfARecordAnotherUserRemovedIsToldAndTheScreenGoesOn)
{
    const struct {
        const char* save;
        const char* removal;  // the other user's, between the check and the write
        QString told;
        const char* stored;  // what is left of the record afterwards: nothing
        std::function<QWidget*(RefusedSaves&)> open;
        std::function<void(QWidget*)> press;
        std::function<QString(QWidget*)> typed;
        const char* typedText;
    } cases[] = {
        {"frmTabQXPer \"&Alterar\"", "DELETE FROM AUTORIZAMATQX WHERE MATRICULA = 'ANA' AND FUNCAO = '311'",
         kAuthorisationMissing, "SELECT COUNT(*) FROM AUTORIZAMATQX WHERE MATRICULA = 'ANA' AND FUNCAO = '311'",
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXPer>();
             Enter(s->txtMatricula, QStringLiteral("ANA"));
             Enter(s->txtFuncao, QStringLiteral("311"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXPer>(w)->cmdAlterar); },
         [](QWidget* w) { return As<frmTabQXPer>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmTabQXPerEmp \"&Alterar\"", "DELETE FROM PERMISSAQX WHERE CODIGOEMP = '02' AND MATRICULA = 'ANA'",
         kAccessNotGranted, "SELECT COUNT(*) FROM PERMISSAQX WHERE CODIGOEMP = '02' AND MATRICULA = 'ANA'",
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXPerEmp>();
             Enter(s->txtMatricula, QStringLiteral("ANA"));
             Enter(s->txtCodigoEmpresa, QStringLiteral("02"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXPerEmp>(w)->cmdAlterar); },
         [](QWidget* w) { return As<frmTabQXPerEmp>(w)->txtCodigoEmpresa->text().trimmed(); }, "02"},
        {"frmTabQXFun \"&Alterar\"", "DELETE FROM ERPQXMENUSEL WHERE FUNCAO = '212'", kFunctionNotCatalogued,
         "SELECT COUNT(*) FROM ERPQXMENUSEL WHERE FUNCAO = '212'",
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmTabQXFun>();
             Enter(s->txtCodigo, QStringLiteral("212"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXFun>(w)->cmdAlterar); },
         [](QWidget* w) { return As<frmTabQXFun>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmGemQXPro \"&Alterar\"", "DELETE FROM PROCGERAOP WHERE PROCEDENCIA = 'F'", kChangedMeanwhileMessage,
         "SELECT COUNT(*) FROM PROCGERAOP WHERE PROCEDENCIA = 'F'",
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmGemQXPro>();
             Enter(s->txtCodigo, QStringLiteral("F"));
             ::type(s->txtDescricao, QStringLiteral("Nova"));
             return s;
         },
         [](QWidget* w) { click(As<frmGemQXPro>(w)->cmdAlterar); },
         [](QWidget* w) { return As<frmGemQXPro>(w)->txtDescricao->text().trimmed(); }, "Nova"},
        {"frmCeiQXTDesp \"&Alterar\"", "DELETE FROM DespesasQX WHERE Codigo = '01'", kChangedMeanwhileMessage,
         "SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '01'",
         [](RefusedSaves& t) -> QWidget* {
             auto* s = t.open<frmCeiQXTDesp>();
             Enter(s->txtCodigo, QStringLiteral("01"));
             ::type(s->txtDescricao, QStringLiteral("FRETE VALOR"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXTDesp>(w)->cmdAlterar); },
         [](QWidget* w) { return As<frmCeiQXTDesp>(w)->txtDescricao->text().trimmed(); }, "FRETE VALOR"},
        {"frmCeiQXFrD \"&Alterar\"",
         "DELETE FROM InfoDadosDespNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001';"
         "DELETE FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'",
         kChangedMeanwhileMessage, "SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'",
         [](RefusedSaves& t) -> QWidget* {
             frmCeiQXFrD* s = OpenNote(t);
             Enter(s->txtChaveDoc, QStringLiteral("MANUAL-0001"));
             Enter(s->txtNumDoc, QStringLiteral("777"));
             return s;
         },
         [](QWidget* w) { click(As<frmCeiQXFrD>(w)->cmdAlterar); },
         [](QWidget* w) { return As<frmCeiQXFrD>(w)->txtNumDoc->text().trimmed(); }, "777"},
        {"frmTabQXImp \"&Alterar\"", "DELETE FROM PARAMQXIMP", kChangedMeanwhileMessage,
         "SELECT COUNT(*) FROM PARAMQXIMP",
         [](RefusedSaves& t) -> QWidget* {
             t.database().exec(QStringLiteral("INSERT INTO PARAMQXIMP (LOCALANEXO) VALUES ('/tmp')"));
             auto* s = t.open<frmTabQXImp>();
             Enter(s->folders[0], t.folder());
             return s;
         },
         [](QWidget* w) { click(As<frmTabQXImp>(w)->cmdAlterar); },
         [](QWidget* w) {
             return QDir(As<frmTabQXImp>(w)->folders[0]->text().trimmed()).exists() ? QStringLiteral("a folder")
                                                                                    : QString();
         },
         "a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        freshRun();
        QWidget* screen = c.open(*this);
        ASSERT_FALSE(boxes.count()) << boxes.texts().join(u'|').toStdString();
        SecondCopy other(db);
        QString otherTold = QStringLiteral("(never acted)");
        {
            InTheGap gap(QStringLiteral("BEGIN"), [&] { otherTold = other.run(QString::fromUtf8(c.removal)); });
            c.press(screen);
            EXPECT_TRUE(gap.happened());
        }
        EXPECT_EQ(otherTold, QString());
        EXPECT_EQ(boxes.texts(), QStringList{c.told});
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(db.scalar(QString::fromUtf8(c.stored)), QStringLiteral("0"));
        EXPECT_FALSE(SessionDatabase().inTransaction());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(c.typed(screen), QString::fromUtf8(c.typedText));
        deleteOwned();
    }
}

}  // namespace

namespace {

// Order 100's instalment dates, its revision and its open requests.
constexpr char kClosingStored[] =
    "SELECT AOCPC_DATA_PREV || '|' || AOCPC_DATA_CONT || '|' || (SELECT AOCCD_REVISAO FROM SUPAOCCD "
    "WHERE AOCCD_OC = '0000000100') || '|' || (SELECT COUNT(*) FROM REGALTOC WHERE OC = '0000000100' AND "
    "DataConclusao IS NULL) FROM SUPAOCPC WHERE AOCPC_OC = '0000000100' AND AOCPC_PARCELA = '01'";

// The same saves in the program itself, each started as the ERP's launcher starts it, the
// screen opened as its menu item opens it (the fixture's user may use only a few
// functions), or as the screen it comes from opens it (an analysis's drill-down menu, a
// list's row), and driven by the user's keys and clicks, the trigger of the ERP's refusing the write: the
// error box shows once and the program ends with the failed run's status. A screen goes
// on after the box (a field cleared, its grid read again, the focus given back) while
// the end that box asked for waits for it: it never runs on a screen that is gone.
TEST_F(RefusedSaves, ARefusedSaveInTheProgramEndsItAfterTheBoxWithTheFailedStatus)
{
    const QString today = this->today();
    const struct {
        const char* save;
        const char* event;
        const char* table;
        const char* stored;  // what the record holds, the same after the refusal
        const char* storedBefore;
        QStringList steps;
        // The rows the screen reads besides the fixture's, stored before the run.
        const char* rows = nullptr;
        // The world of a screen reached from elsewhere (its day, its calendar, its
        // records), made before the run; what an earlier case's world stored stays.
        std::function<void(TestDb&)> world = {};
    } cases[] = {
        {"frmCeiQXFrD \"&Incluir\"", "INSERT", "InfoDadosNRMCTE",
         "SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0002'", "0",
         {"open|mnuCeiQXFrD", "enter|txtEmpresa|01", "enter|txtUnidade|MATRIZ", "enter|txtNF|1001",
          "enter|txtChaveDoc|MANUAL-0002", "enter|txtNumDoc|4321", "enter|txtDataIni|" + today,
          "enter|txtCódigoEmpresa|10", "enter|txtValorFrete|50", "enter|txtValorFreteF|45", "click|cmdIncluir"}},
        {"frmCeiQXFrD \"&Alterar\"", "UPDATE", "InfoDadosNRMCTE",
         "SELECT TRIM(NUM_CTE) FROM InfoDadosNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'", "555",
         {"open|mnuCeiQXFrD", "enter|txtEmpresa|01", "enter|txtUnidade|MATRIZ", "enter|txtNF|1001",
          "enter|txtChaveDoc|MANUAL-0001", "enter|txtNumDoc|777", "click|cmdAlterar"}},
        {"frmCeiQXTDesp \"&Incluir\"", "INSERT", "DespesasQX", "SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '02'",
         "0", {"open|mnuCeiQXTDesp", "enter|txtCódigo|02", "type|txtDescrição|PEDAGIO", "click|cmdIncluir"}},
        {"frmCeiQXTDesp \"&Alterar\"", "UPDATE", "DespesasQX", "SELECT RTRIM(Nome) FROM DespesasQX WHERE Codigo = '01'",
         "FRETE PESO", {"open|mnuCeiQXTDesp", "enter|txtCódigo|01", "type|txtDescrição|FRETE VALOR", "click|cmdAlterar"}},
        {"frmTabQXFun \"&Incluir\"", "INSERT", "ERPQXMENUSEL", "SELECT COUNT(*) FROM ERPQXMENUSEL WHERE FUNCAO = '57'",
         "0", {"open|mnuTabQXFun", "enter|txtCódigo|57", "type|txtDescrição|Nova", "click|cmdIncluir"}},
        {"frmTabQXFun \"&Alterar\"", "UPDATE", "ERPQXMENUSEL",
         "SELECT TRIM(DESCRICAO) FROM ERPQXMENUSEL WHERE FUNCAO = '212'", "Permissão de Procedências",
         {"open|mnuTabQXFun", "enter|txtCódigo|212", "type|txtDescrição|Nova", "click|cmdAlterar"}},
        {"frmTabQXPer \"&Incluir\"", "INSERT", "AUTORIZAMATQX",
         "SELECT COUNT(*) FROM AUTORIZAMATQX WHERE MATRICULA = 'ANA' AND FUNCAO = '212'", "0",
         {"open|mnuTabQXPer", "enter|txtMatricula|ANA", "enter|txtFunção|212", "type|txtDescrição|Nova",
          "click|cmdIncluir"}},
        {"frmTabQXPer \"&Alterar\"", "UPDATE", "AUTORIZAMATQX",
         "SELECT '[' || COALESCE(TRIM(DESCRICAO), '') || ']' FROM AUTORIZAMATQX "
         "WHERE MATRICULA = 'ANA' AND FUNCAO = '311'",
         "[]",
         {"open|mnuTabQXPer", "enter|txtMatricula|ANA", "enter|txtFunção|311", "type|txtDescrição|Nova",
          "click|cmdAlterar"}},
        {"frmTabQXPerEmp \"&Incluir\"", "INSERT", "PERMISSAQX",
         "SELECT COUNT(*) FROM PERMISSAQX WHERE CODIGOEMP = '03' AND MATRICULA = 'ANA'", "0",
         {"open|mnuTabQXPerEmp", "enter|txtMatricula|ANA", "enter|txtCódigoEmpresa|03", "click|cmdIncluir"}},
        {"frmTabQXPerEmp \"&Alterar\"", "UPDATE", "PERMISSAQX",
         "SELECT TRIM(MATRATUAL) FROM PERMISSAQX WHERE CODIGOEMP = '02' AND MATRICULA = 'ANA'", "PAULO",
         {"open|mnuTabQXPerEmp", "enter|txtMatricula|ANA", "enter|txtCódigoEmpresa|02", "click|cmdAlterar"}},
        {"frmGemQXPro \"&Incluir\"", "INSERT", "PROCGERAOP",
         "SELECT COUNT(*) FROM PROCGERAOP WHERE PROCEDENCIA = 'C'", "0",
         {"open|mnuGemQXPro", "enter|txtCódigo|C", "type|txtDescrição|Nova", "click|cmdIncluir"}},
        {"frmGemQXPro \"&Alterar\"", "UPDATE", "PROCGERAOP",
         "SELECT TRIM(DESCRICAO) FROM PROCGERAOP WHERE PROCEDENCIA = 'F'", "Linha de montagem 1",
         {"open|mnuGemQXPro", "enter|txtCódigo|F", "type|txtDescrição|Nova", "click|cmdAlterar"}},
        {"frmGemQXPSt \"&Incluir\"", "INSERT", "PermStatusQX",
         "SELECT COUNT(*) FROM PermStatusQX WHERE FUNCAO = 'CONSP'", "0",
         {"open|mnuGemQXPSt", "choose|txtFuncao|0", "click|cmdIncluir"}},
        {"frmGemQXPSt \"&Alterar\"", "INSERT", "PermStatusQX",
         "SELECT COUNT(*) || '|' || MAX(TRIM(CODIGOMATRICULA)) FROM PermStatusQX WHERE FUNCAO = 'ESTQV'", "2|PAULO",
         {"open|mnuGemQXPSt", "choose|txtFuncao|1", "click|chkStatus_2", "click|cmdAlterar"}},
        {"frmTabQXImp \"&Incluir\"", "INSERT", "PARAMQXIMP", "SELECT COUNT(*) FROM PARAMQXIMP", "0",
         {"open|mnuTabQXImp", "enter|txtLocalAnexos|" + folder(), "click|cmdIncluir"}},
        // The copy screen opened from the authorisations, copying ANA's to the range.
        {"frmTabQXPerCop \"&Incluir\"", "INSERT", "AUTORIZAMATQX",
         "SELECT COUNT(*) FROM AUTORIZAMATQX WHERE MATRICULA = 'BRUNO'", "0",
         {"open|mnuTabQXPer", "enter|txtMatricula|ANA", "click|cmdCopiar", "click|cmdIncluir"},
         "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('BRUNO', 'Bruno Costa', 'S')"},
        {"frmTabAmb \"&Alterar\"", "UPDATE", "PARAMQXAMB", "SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = 'ANA'",
         "S", {"open|mnuTabAmb", "click|chkAmbTelas", "click|cmdAlterar"},
         "DELETE FROM PARAMQXAMB WHERE USUARIO = 'ANA';"
         "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'S')"},
        // A message queued from the compose window, by a sender with an address.
        {"frmMovEMLEn \"&Enviar\"", "INSERT", "GRLAEVML", "SELECT COUNT(*) FROM GRLAEVML", "0",
         {"open|mnuMovEmlEn", "type|txtPara|bruno.tavares@horizonte.com.br", "type|txtAssunto|Pedido",
          "type|txtMensagem|Linha 1", "click|cmdAlterar"},
         "UPDATE GRLAMATR SET AMATR_EMAIL = 'ana.avila@horizonte.com.br' WHERE AMATR_MATRICULA = 'ANA'"},
        // A line of the freight document, on the screen its row's double click opens.
        {"frmCeiQXFrDd \"&Incluir\"", "INSERT", "InfoDadosDespNRMCTE",
         "SELECT COUNT(*) FROM InfoDadosDespNRMCTE WHERE CHAVE_CTE = 'MANUAL-0001'", "1",
         {"open|mnuCeiQXFrD", "enter|txtEmpresa|01", "enter|txtUnidade|MATRIZ", "enter|txtNF|1001",
          "enter|txtChaveDoc|MANUAL-0001", "doubleclick|grdconsulta|1|0", "enter|txtCodigoDesp|01",
          "enter|txtDespesa|12,5", "click|cmdIncluir"}},
        // PAR-001's stock parameters copied to PAR-002, then PAR-001's changed: the
        // items stored for the copy stay for the change.
        {"frmGemQXItemCop \"&Copiar\"", "UPDATE", "ADMAPEST",
         "SELECT TO_CHAR(APEST_ESTQ_MINIMO) FROM ADMAPEST WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ' "
         "AND APEST_COD_ITEM = 'PAR-002'",
         "20",
         {"open|mnuGemQXItem", "enter|txtCódigoItem|PAR-001", "click|cmdCopia", "enter|txtParamInicial|PAR-002",
          "enter|txtParamFinal|PAR-002", "click|cmdIncluir"},
         kStockParameterRows},
        {"StockParameterEditor \"&Alterar\"", "UPDATE", "ADMAPEST",
         "SELECT TO_CHAR(APEST_ESTQ_MINIMO) || '|' || (SELECT COUNT(*) FROM LOGALOGI) FROM ADMAPEST "
         "WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ' AND APEST_COD_ITEM = 'PAR-001'",
         "10|0", {"open|mnuGemQXItem", "enter|txtCódigoItem|PAR-001", "enter|txtEstoqueMinimo|20", "click|cmdAlterar"}},
        // The expected date of a sales-order delivery, on the screen the deliveries'
        // row opens: the deliveries of BOMBA from the analysis's drill-down menu, their
        // second row 701/001/001.
        {"frmGemQXPva \"&Alterar\"", "UPDATE", "VNDAPEPC",
         "SELECT APEPC_DATA_PREV || '|' || (SELECT COUNT(*) FROM VNDAPEPC WHERE APEPC_DATA_PREV = '20260312') "
         "FROM VNDAPEPC WHERE APEPC_PEDIDO = '0000000701' AND APEPC_LINHA = '001' AND APEPC_PARCELA = '001'",
         "20260305|0",
         {"drilldown|cmdConsultaPV|BOMBA|Bomba centrífuga", "doubleclick|grdconsulta|2|0",
          "enter|txtDataInicio|12032026", "click|cmdAlterar"},
         nullptr,
         [](TestDb& db) {
             FillCalendar2026(db);
             db.fixServerClock(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
             // The deliveries' statuses in place of those the permission cases left.
             db.exec(QStringLiteral("DELETE FROM PermStatusQX WHERE DOCUMENTO = 'PED';") + SalesOrderDeliveryRows());
         }},
        // The start of a production order of BOMBA, on the orders screen the menu opens.
        {"frmGemQXOpsf \"&Alterar\"", "UPDATE", "CPRAOPSF",
         "SELECT AOPSF_DATA_INI || ' ' || AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000051'",
         "20260320 20260325",
         {"drilldown|cmdAlteraOP|BOMBA|Bomba centrífuga", "enter|txtOP|51", "enter|txtDataInicio|30032026",
          "click|cmdAlterar"},
         nullptr,
         [](TestDb& db) {
             // The orders' items and procedências in place of the deliveries' and the
             // permission cases'.
             db.exec(QStringLiteral("DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM IN ('BOMBA', 'ROLAM');"
                                    "DELETE FROM GRLAPROC WHERE APROC_CODIGO IN ('F', 'C');"
                                    "DELETE FROM PROCGERAOP WHERE PROCEDENCIA = 'F';") +
                     ProductionOrderRows() + StartChangeRows());
         }},
        // The start of order 72 from PECA's allocations (the menu's "&Alocações do
        // Item"), its row the last: the orders of the case before.
        {"frmGemQXOpsA \"&Alterar\"", "UPDATE", "CPRAOPSF",
         "SELECT AOPSF_DATA_INI || ' ' || AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_NUM_OP = '0000000072'",
         "20260309 20260311",
         {"drilldown|cmdConsultaAlo|PECA|Peça de reposição", "doubleclick|grdconsulta|8|0",
          "enter|txtDataInicio|17032026", "click|cmdAlterar"}},
        // The expected date of the late instalment 100/01/01, on the detail the late
        // instalments' row opens (the third, the least late).
        {"frmCeiQXOcaDet \"Alterar &Data Prevista\"", "UPDATE", "SUPAOCPC",
         "SELECT AOCPC_DATA_PREV || '|' || (SELECT AOCCD_REVISAO FROM SUPAOCCD WHERE AOCCD_OC = '0000000100') "
         "FROM SUPAOCPC WHERE AOCPC_OC = '0000000100' AND AOCPC_PARCELA = '01'",
         "20240505|07",
         {"open|mnuCeiQXOca", "click|cmdConsultar", "doubleclick|grdconsulta|3|4", "enter|txtNovaData|14052024",
          "click|cmdAlterar"},
         nullptr,
         [](TestDb& db) {
             db.fixServerClock(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
             db.exec(LateInstalmentDetailRows());
         }},
        // The contact note the changed date opens, included: the date stays changed, the
        // note is not written.
        {"frmCeiQXOcaAco \"&Incluir\" after the date", "INSERT", "SUPAEMHC",
         "SELECT (SELECT COUNT(*) FROM SUPAEMHC) || '|' || (SELECT COUNT(*) FROM SUPAEMHO) || '|' || AOCPC_DATA_PREV "
         "FROM SUPAOCPC WHERE AOCPC_OC = '0000000100' AND AOCPC_PARCELA = '01'",
         "1|1|20240514",
         {"open|mnuCeiQXOca", "click|cmdConsultar", "doubleclick|grdconsulta|3|4", "enter|txtNovaData|14052024",
          "click|cmdAlterar", "type|txtContato|JOAO", "type|txtObservações|Entrega em maio", "click|cmdIncluir"}},
        // The open change request of order 100 closed from the list of requests: the
        // dialog asks "Encerra alterando a data contratual da OC?" and "&Sim" moves the
        // instalment's dates, raises the order's revision and concludes the request in
        // one transaction; "&Não" concludes the request alone.
        {"frmCeiQxBxsAtu \"&Sim\"", "UPDATE", "SUPAOCPC", kClosingStored, "20240501|20240501|07|1",
         {"open|mnuCeiQXBxs", "click|cmdConsultar", "doubleclick|grdconsulta|1|3", "click|cmdAlterar"},
         nullptr,
         [](TestDb& db) {
             db.fixServerClock(QDateTime(QDate(2024, 5, 2), QTime(10, 15, 30)));
             // The request's world in place of the late instalments': their calendar
             // days, suppliers, mail, buyer and order line.
             db.exec(QStringLiteral(
                         "UPDATE GRLAMATR SET AMATR_CMPR = '01', AMATR_EMAIL = 'ana.avila@horizonte.com.br' "
                         " WHERE AMATR_MATRICULA = 'ANA';"
                         "DELETE FROM CPRACALE WHERE ACALE_DATA >= '20240501' AND ACALE_DATA <= '20240531';"
                         "DELETE FROM VIEWDETMATR WHERE TIPO = 'CMPR' AND CODIGO = '01';"
                         "DELETE FROM VIEWDETMATR WHERE TIPO = 'PLNJ' AND CODIGO IN ('02', '03');"
                         "DELETE FROM SUPAEMPR WHERE AEMPR_TIPO = 'F';"
                         "DELETE FROM SUPAMAIL; DELETE FROM SUPAOCIT;"
                         "DELETE FROM ENGAITCD WHERE AITCD_COD_ITEM = '01.001.0001';") +
                     ChangeRequestClosingRows());
         }},
        {"frmCeiQxBxsAtu \"&Não\"", "UPDATE", "REGALTOC", kClosingStored, "20240501|20240501|07|1",
         {"open|mnuCeiQXBxs", "click|cmdConsultar", "doubleclick|grdconsulta|1|3", "click|cmdExcluir"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        if (c.rows)
            db.exec(QString::fromUtf8(c.rows));
        if (c.world)
            c.world(db);
        const ProgramRun run = RefusedSaveRun(db, QString::fromLatin1(c.event), QString::fromLatin1(c.table), c.steps);
        ExpectEndedAfterTheErrorBox(db, run);
        // The box is the trigger's refusal, not a fault met on the way to the save.
        EXPECT_TRUE(run.texts().join(u'|').contains(QStringLiteral("Gravação recusada pela regra do ERP")))
            << run.texts().join(u'|').toStdString();
        EXPECT_EQ(db.scalar(QString::fromUtf8(c.stored)), QString::fromUtf8(c.storedBefore));
    }
}

}  // namespace
