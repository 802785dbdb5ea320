// "Tipos de Despesas de frete" and the expense lines of a manual freight document, as
// the clerk uses them: types included, walked through, renamed and deleted while
// manual lines carry their names; lines of a document added, changed and deleted
// through the freight-document screen, with their total.
#include "freight/ExpenseTypes.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXFrDd.h"
#include "freight/ui/frmCeiQXTDesp.h"

#include "common/ErrorText.h"
#include "common/ServerClock.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"
#include "tests/support/ScreenRoom.h"
#include "tests/support/WorkstationScreen.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <span>

namespace {
const QStringList kNav = {QStringLiteral("cmdAnterior"), QStringLiteral("cmdFim"), QStringLiteral("cmdLimpar"),
                          QStringLiteral("cmdPróximo")};

class FreightScreens : public SignedInFixture {
protected:
    static void enter(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QCoreApplication::processEvents();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QCoreApplication::processEvents();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    QString today() const { return GetServerNow(SessionDatabase(), DbDialect).toString(QStringLiteral("ddMMyyyy")); }
};

class ExpenseTypeScreen : public FreightScreens {
protected:
    frmCeiQXTDesp* s = nullptr;
};

TEST_F(ExpenseTypeScreen, OnAnEmptyTableATypeIsIncludedAndTheNavigationWraps)
{
    s = open<frmCeiQXTDesp>();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Tipos de Despesas de frete - ANA (HORIZONTE) - ")));
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Informe o Código da Despesa, F2 - Consulta Despesas "));
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("ZZ"));
    click(s->cmdProximo);
    EXPECT_EQ(s->txtCodigo->text(), QString());

    enter(s->txtCodigo, QStringLiteral("5"));
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("5"));
    EXPECT_EQ(enabledButtons(s), QStringList({QStringLiteral("cmdAnterior"), QStringLiteral("cmdFim"),
                                              QStringLiteral("cmdIncluir"), QStringLiteral("cmdLimpar"),
                                              QStringLiteral("cmdPróximo")}));
    EXPECT_TRUE(s->txtDescricao->hasFocus());
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Descrição inválida, não pode estar em branco")}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DespesasQX")), u"0");
    boxes.clear();
    type(s->txtDescricao, QStringLiteral("FRETE PESO"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT '[' || Codigo || ']' || LENGTH(Nome) || RTRIM(Nome) || Inativa || "
                                       "TRIM(CodigoMatricula) || CASE WHEN DataAtual = TO_DATE('%1','DDMMYYYY') THEN 1 ELSE 0 END "
                                       "FROM "
                                       "DespesasQX")
                            .arg(today())),
              QStringLiteral("[5 ]50FRETE PESONANA1"));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(Column(*s->grdconsulta, 1), QStringList({QStringLiteral("FRETE PESO")}));

    // A blank code comes first.
    boxes.clear();
    enter(s->txtCodigo, QString());
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Código inválido, não pode estar em branco.")}));
}

TEST_F(ExpenseTypeScreen, NavigationZeroPadsAndWrapsAndOneToggleSortsEveryColumn)
{
    db.exec(QStringLiteral("INSERT INTO DespesasQX (Codigo, Nome, Inativa, DataAtual, CodigoMatricula) VALUES "
                           "('01', 'FRETE PESO', 'N', TO_DATE('01022024','DDMMYYYY'), 'ANA'), "
                           "('05', 'PEDAGIO', 'S', TO_DATE('01012024','DDMMYYYY'), 'BIA'), "
                           "('10', 'GRIS', 'N', TO_DATE('01032024','DDMMYYYY'), 'ANA')"));
    s = open<frmCeiQXTDesp>();
    type(s->txtCodigo, QStringLiteral("10"));
    click(s->cmdProximo);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("01"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("FRETE PESO"));
    EXPECT_EQ(enabledButtons(s), kNav);
    type(s->txtCodigo, QStringLiteral("5"));
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("01"));
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("10"));
    EXPECT_FALSE(s->chkInativa->isChecked());

    FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(Column(g, 4), QStringList({QStringLiteral("01/02/2024"), QStringLiteral("01/01/2024"),
                                         QStringLiteral("01/03/2024")}));
    ClickCell(g, 0, 1);
    EXPECT_EQ(Column(g, 1), QStringList({QStringLiteral("PEDAGIO"), QStringLiteral("GRIS"),
                                         QStringLiteral("FRETE PESO")}));
    // The toggle is on now: the date column sorts descending.
    ClickCell(g, 0, 4);
    EXPECT_EQ(Column(g, 0), QStringList({QStringLiteral("10"), QStringLiteral("01"), QStringLiteral("05")}));

    // A double click brings a row in and confirms it.
    DoubleClickCell(g, 3, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("05"));
    EXPECT_TRUE(s->chkInativa->isChecked());
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
}

TEST_F(ExpenseTypeScreen, ATypeInUseIsKeptAndARenameCarriesItsManualLines)
{
    db.exec(QStringLiteral(
        "INSERT INTO DespesasQX (Codigo, Nome, Inativa) VALUES ('01', 'FRETE PESO', 'N'), ('02', 'GRIS', 'N');"
        "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) VALUES "
        "('01', 'MATRIZ', '0000001001', 'S', 'K1'), ('01', 'MATRIZ', '0000001001', 'N', 'K2');"
        "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, VALOR_DESPESA) "
        "VALUES ('01', 'MATRIZ', '0000001001', 'S', 'K1', 'FRETE PESO', 10), "
        "('01', 'MATRIZ', '0000001001', 'N', 'K2', 'FRETE PESO', 20)"));
    s = open<frmCeiQXTDesp>();
    enter(s->txtCodigo, QStringLiteral("01"));
    click(s->cmdExcluir);
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("Despesa de frete não pode ser excluída, há registros associados a ela.")}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '01'")), u"1");

    // A name another type holds is refused.
    boxes.clear();
    enter(s->txtCodigo, QStringLiteral("01"));
    type(s->txtDescricao, QStringLiteral("GRIS"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList({kTypeNameInUse}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(Nome) FROM DespesasQX WHERE Codigo = '01'")), u"FRETE PESO");

    // The rename takes the manual line along; the imported one keeps the carrier's name.
    boxes.clear();
    enter(s->txtCodigo, QStringLiteral("01"));
    type(s->txtDescricao, QStringLiteral("FRETE PESO KG"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT MANUAL || RTRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE "
                                                   "ORDER BY MANUAL")),
              QStringLiteral("NFRETE PESO,SFRETE PESO KG"));

    // A line update that fails leaves both names as they were.
    ServerNeutral::RefuseWrites(db, QStringLiteral("Recusa"), QStringLiteral("UPDATE"),
                                QStringLiteral("InfoDadosDespNRMCTE"), QStringLiteral("recusado"));
    enter(s->txtCodigo, QStringLiteral("01"));
    type(s->txtDescricao, QStringLiteral("FRETE"));
    click(s->cmdAlterar);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(Nome) FROM DespesasQX WHERE Codigo = '01'")),
              u"FRETE PESO KG");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE WHERE MANUAL = 'S'")),
              u"FRETE PESO KG");

    // A type no line names is deleted without a question.
    boxes.clear();
    enter(s->txtCodigo, QStringLiteral("02"));
    click(s->cmdExcluir);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '02'")), u"0");
}

// The replayed check finds the code another user included: nothing is written, the box
// says why, and the description keeps what was typed.
TEST_F(ExpenseTypeScreen, AnIncludeOfACodeAnotherUserJustCreatedGoesOn)
{
    s = open<frmCeiQXTDesp>();
    enter(s->txtCodigo, QStringLiteral("07"));
    type(s->txtDescricao, QStringLiteral("TDE"));
    db.exec(QStringLiteral("INSERT INTO DespesasQX (Codigo, Nome) VALUES ('07', 'DESPACHO')"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kIncludedMeanwhileMessage});
    EXPECT_EQ(s->txtDescricao->text().trimmed(), QStringLiteral("TDE"));
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) || RTRIM(MAX(Nome)) FROM DespesasQX")), u"1DESPACHO");
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
}

class ExpenseLineScreen : public FreightScreens {
protected:
    void SetUp() override
    {
        FreightScreens::SetUp();
        documentRows();
        openDocumentWithLines();
    }
    // The manual document DOC1 of receiving note 1001, with one line named after no type.
    void documentRows()
    {
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_CGC) VALUES "
            "('F', '00001', 'Fornecedor A', 'FORN A', '011222333000144'), "
            "('T', '00010', 'Transportes Rapido', 'RAPIDO', '098765432000110');"
            "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_DATA_EMISSAO, ANRMC_TIPO, "
            "ANRMC_FORNECEDOR) VALUES ('01', 'MATRIZ', '0000001001', '20240110', 'F', '00001');"
            "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
            "NOMETRANSP, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', "
            "'DOC1', '1', '098765432000110', 'Transportes Rapido', 50, 50, TO_DATE('05012024','DDMMYYYY'));"
            "INSERT INTO DespesasQX (Codigo, Nome, Inativa) VALUES ('01', 'FRETE PESO', 'N'), ('02', 'PEDAGIO', 'N'), "
            "('03', 'ANTIGA', 'S');"
            "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
            "VALOR_DESPESA) VALUES ('01', 'MATRIZ', '0000001001', 'S', 'DOC1', 'SEM TIPO', 7.5)"));
    }
    // The document DOC1 confirmed, with its lines' screen open and active: on its own, or
    // opened from the menu in the main window.
    void openDocumentWithLines(bool inMainWindow = false)
    {
        d = inMainWindow ? openFromMenu<frmCeiQXFrD>(QStringLiteral("mnuCeiQXFrD")) : open<frmCeiQXFrD>();
        ASSERT_NE(d, nullptr);
        if (inMainWindow) {
            MainWindow()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        }
        enter(d->txtEmpresa, QStringLiteral("01"));
        enter(d->txtUnidade, QStringLiteral("MATRIZ"));
        enter(d->txtNF, QStringLiteral("1001"));
        enter(d->txtChaveDoc, QStringLiteral("DOC1"));
        ASSERT_TRUE(d->cmdAlterar->isEnabled());
        documentButtons = enabledButtons(d);
        DoubleClickCell(*d->grdconsulta, 1, 0);
        QCoreApplication::processEvents();
        s = inMainWindow ? qobject_cast<frmCeiQXFrDd*>(ActiveChildWindow()) : shownWindow<frmCeiQXFrDd>();
        ASSERT_NE(s, nullptr);
        if (!inMainWindow) {
            s->activateWindow();
            (void)QTest::qWaitForWindowActive(s);
        }
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (s)
            click(s->cmdFim);
        FreightScreens::TearDown();
    }
    // "&Voltar" on the lines (its button given back where a save the program ended after
    // left it off), then the lines of the document opened again from its list.
    void reopenLines()
    {
        s->cmdFim->setEnabled(true);
        click(s->cmdFim);
        QCoreApplication::processEvents();
        ASSERT_TRUE(s.isNull());
        enter(d->txtChaveDoc, QStringLiteral("DOC1"));
        DoubleClickCell(*d->grdconsulta, 1, 0);
        QCoreApplication::processEvents();
        s = shownWindow<frmCeiQXFrDd>();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        (void)QTest::qWaitForWindowActive(s);
        QCoreApplication::processEvents();
    }
    QString lines()
    {
        return ServerNeutral::Joined(
            QStringLiteral("SELECT RTRIM(TIPO_DESPESA), VALOR_DESPESA FROM InfoDadosDespNRMCTE ORDER BY TIPO_DESPESA"),
            QStringLiteral(","), QStringLiteral("="));
    }

    frmCeiQXFrD* d = nullptr;
    QPointer<frmCeiQXFrDd> s;
    // The document's buttons once it is confirmed.
    QStringList documentButtons;
};

TEST_F(ExpenseLineScreen, LinesAreKeptWithTheirTotalAndVoltarHandsTheDocumentBack)
{
    EXPECT_FALSE(d->isEnabled());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Despesas de Frete da NRM"));
    EXPECT_EQ(s->txtNF->text(), QStringLiteral("0000001001"));
    EXPECT_EQ(s->lblDescNFF->text(), d->lblDescNFF->text());
    EXPECT_TRUE(s->txtCodigoDesp->hasFocus());
    // The line named after no type counts in the total but is not listed.
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_TRUE(s->grdconsulta->textMatrix(1, 0).isEmpty());
    EXPECT_EQ(s->lblTotalDespesas->text(), QStringLiteral("7,50"));

    enter(s->txtCodigoDesp, QStringLiteral("01"));
    EXPECT_EQ(s->lblDescDespesa->text().trimmed(), QStringLiteral("FRETE PESO"));
    EXPECT_TRUE(s->cmdIncluir->isEnabled());
    enter(s->txtDespesa, QStringLiteral("0"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Valor inválido. Verifique e corrija")}));
    boxes.clear();
    enter(s->txtDespesa, QStringLiteral("12,5"));
    // Left for "&Incluir", the box shows the value as its literal.
    EXPECT_EQ(s->txtDespesa->text(), QStringLiteral("12.50"));
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(lines(), QStringLiteral("FRETE PESO=12.5,SEM TIPO=7.5"));
    EXPECT_EQ(Column(*s->grdconsulta, 1), QStringList({QStringLiteral("12,50")}));
    EXPECT_EQ(s->lblTotalDespesas->text(), QStringLiteral("20,00"));

    // An inactive type warns and is accepted.
    boxes.clear();
    enter(s->txtCodigoDesp, QStringLiteral("03"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Código de despesa inativa!")}))
        << boxes.texts().join(u'|').toStdString();
    enter(s->txtDespesa, QStringLiteral("1.000,00"));
    click(s->cmdIncluir);
    EXPECT_EQ(lines(), QStringLiteral("ANTIGA=1000,FRETE PESO=12.5,SEM TIPO=7.5")) << lines().toStdString();

    // Changed, then deleted.
    enter(s->txtCodigoDesp, QStringLiteral("01"));
    EXPECT_EQ(s->txtDespesa->text(), QStringLiteral("12,5"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
    enter(s->txtDespesa, QStringLiteral("15"));
    click(s->cmdAlterar);
    enter(s->txtCodigoDesp, QStringLiteral("03"));
    click(s->cmdExcluir);
    EXPECT_EQ(lines(), QStringLiteral("FRETE PESO=15,SEM TIPO=7.5"));
    EXPECT_EQ(s->lblTotalDespesas->text(), QStringLiteral("22,50"));

    // The lines' screen closes only through "&Voltar".
    s->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(s.isNull());
    EXPECT_TRUE(s->isVisible());

    click(s->cmdFim);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(d->txtPChave->text(), QStringLiteral("N"));
    EXPECT_EQ(Column(*d->grdconsulta, 0).size(), 2);
    EXPECT_EQ(ends, 0);
}

// A line's save the database refuses: a line of the type another user added meanwhile
// (refused by the ERP's key of one line per type), a check, a column without NULL, a
// missing reference, a trigger of the ERP's, a lock. The first gives the message that
// the record was included by another user, the lock its message, and the boxes keep what
// was typed; the others are never taken for done: the error box and the program ends.
TEST_F(ExpenseLineScreen, ARefusedLineIsToldAndTheBoxesKeepWhatWasTyped)
{
    db.exec(QStringLiteral("CREATE UNIQUE INDEX InfoDadosDespNRMCTE_TIPO ON InfoDadosDespNRMCTE "
                           "(EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA)"));
    const struct Case {
        const char* save;
        const char* event;
        const char* otherUsersRow;
        const char* before;
        const char* byOtherUser;
        const char* after;
        const char* typed;
        QPushButton* frmCeiQXFrDd::*button;
    } cases[] = {
        {"\"&Incluir\"", "INSERT",
         "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, VALOR_DESPESA) "
         "VALUES ('01', 'MATRIZ', '0000001001', 'S', 'DOC1', 'FRETE PESO', 99)",
         "SEM TIPO=7.5", "FRETE PESO=99,SEM TIPO=7.5", "FRETE PESO=12.5,SEM TIPO=7.5", "12,5",
         &frmCeiQXFrDd::cmdIncluir},
        {"\"&Alterar\"", "UPDATE", nullptr, "FRETE PESO=12.5,SEM TIPO=7.5", nullptr, "FRETE PESO=15,SEM TIPO=7.5",
         "15", &frmCeiQXFrDd::cmdAlterar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        const auto& refusals = c.otherUsersRow ? std::span<const WriteRefusal>(kEveryRefusal)
                                               : std::span<const WriteRefusal>(kRefusalsOfAnUpdate);
        for (const WriteRefusal refusal : refusals) {
            SCOPED_TRACE(RefusalName(refusal));
            ProgramEndSeam::reset();
            ProgramEndSeam::install([this] { ++ends; });
            ends = 0;
            enter(s->txtCodigoDesp, QStringLiteral("01"));
            enter(s->txtDespesa, QString::fromLatin1(c.typed));
            // What the value check makes of the typed value, as the box shows it then.
            const QString typed = CheckLineValue(QString::fromLatin1(c.typed), DbDecimalSeparator).value;
            boxes.clear();
            {
                // The write takes the document's row first and reads its lines again
                // under it: the other user's line comes before that.
                StagedRefusal staged(db, refusal, QString::fromLatin1(c.event), QStringLiteral("InfoDadosDespNRMCTE"),
                                     QString::fromLatin1(c.otherUsersRow ? c.otherUsersRow : ""),
                                     QStringLiteral("BEGIN"));
                click(s->*c.button);
            }
            ExpectRefusalTold(refusal, boxes.texts(), ends, kIncludedMeanwhileMessage, kLockMessage);
            const bool byOtherUser = refusal == WriteRefusal::DuplicateKey;
            EXPECT_EQ(lines(), QString::fromLatin1(byOtherUser ? c.byOtherUser : c.before));
            EXPECT_FALSE(SessionDatabase().inTransaction());
            if (ends == 0) {
                EXPECT_EQ(s->txtDespesa->text(), typed);
                EXPECT_TRUE(s->isVisible());
            } else {
                reopenLines();
            }
            if (byOtherUser)
                db.exec(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE WHERE TIPO_DESPESA = 'FRETE PESO'"));
        }
        // Nothing refuses it any more: the same save goes through.
        boxes.clear();
        enter(s->txtCodigoDesp, QStringLiteral("01"));
        enter(s->txtDespesa, QString::fromLatin1(c.typed));
        click(s->*c.button);
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_EQ(lines(), QString::fromLatin1(c.after));
    }
    EXPECT_EQ(ends, 0);
}

// The document asked to close (by the window system, or by another screen) while its
// lines are open: it stays, disabled with its menu item, and the lines stay in front.
// "&Voltar" on the lines gives it back, and the same close then closes it and gives its
// menu item back.
TEST_F(ExpenseLineScreen, TheDocumentAskedToCloseStaysUntilItsLinesAreLeft)
{
    for (CloseWay way : kWindowCloseWays) {
        SCOPED_TRACE(CloseWayName(way));
        if (!d)
            openDocumentWithLines();
        ASSERT_TRUE(s);
        EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXFrD")));
        QPointer<frmCeiQXFrD> document = d;
        d->setAttribute(Qt::WA_DeleteOnClose);
        AskToClose(d, way);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(document);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->isEnabled());
        EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXFrD")));
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isVisible());
        (void)QTest::qWaitForWindowActive(s);
        EXPECT_EQ(QApplication::activeWindow(), s.data());

        click(s->cmdFim);
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.isNull());
        EXPECT_TRUE(d->isEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXFrD")));
        AskToClose(d, way);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(document);
        d = nullptr;
        EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXFrD")));
    }
    EXPECT_EQ(ends, 0);
}

// Back from the lines by "&Voltar" (a click, or Enter on it), whatever was done there,
// in the main window: the document is the active screen, still confirmed (its key labels
// red, its edit buttons on), "&Alterar" has the focus with its hint, and the document's
// lines are read again.
enum class LinesWork { AddedAndDeleted, Changed, Untouched };

struct LinesReturnCase {
    LinesWork work;
    bool byKeyboard;
    // Another window is the active one as the lines close: the main window's activation
    // comes after the return.
    bool elsewhere = false;
};

void PrintTo(const LinesReturnCase& c, std::ostream* os)
{
    *os << (c.work == LinesWork::AddedAndDeleted ? "added and deleted" : c.work == LinesWork::Changed ? "changed" : "untouched")
        << (c.byKeyboard ? ", Enter on Voltar" : ", Voltar clicked") << (c.elsewhere ? " from elsewhere" : "");
}

class ExpenseLinesReturn : public ExpenseLineScreen, public ::testing::WithParamInterface<LinesReturnCase> {
protected:
    void SetUp() override
    {
        FreightScreens::SetUp();
        registerCompanyAccess();
        documentRows();
        openDocumentWithLines(true);
    }
};

TEST_P(ExpenseLinesReturn, TheDocumentComesBackConfirmedWithAlterarFocusedAndItsLinesReadAgain)
{
    const LinesReturnCase& c = GetParam();
    ASSERT_TRUE(s);
    switch (c.work) {
    case LinesWork::AddedAndDeleted:
        for (const char* code : {"01", "02"}) {
            enter(s->txtCodigoDesp, QString::fromLatin1(code));
            enter(s->txtDespesa, QStringLiteral("12,5"));
            click(s->cmdIncluir);
        }
        enter(s->txtCodigoDesp, QStringLiteral("02"));
        click(s->cmdExcluir);
        break;
    case LinesWork::Changed:
        enter(s->txtCodigoDesp, QStringLiteral("01"));
        enter(s->txtDespesa, QStringLiteral("12,5"));
        click(s->cmdIncluir);
        enter(s->txtCodigoDesp, QStringLiteral("01"));
        enter(s->txtDespesa, QStringLiteral("15"));
        click(s->cmdAlterar);
        break;
    case LinesWork::Untouched:
        break;
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    const QString stored = lines();
    QWidget other;
    if (c.elsewhere) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    if (c.byKeyboard) {
        s->cmdFim->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->cmdFim, Qt::Key_Return);
    } else {
        click(s->cmdFim);
    }
    if (c.elsewhere) {
        other.hide();
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    }
    QTest::qWait(50);
    EXPECT_TRUE(s.isNull());

    EXPECT_EQ(ReturnedScreenOf(d),
              (ReturnedScreen{true, QStringLiteral("cmdAlterar"), QStringLiteral("Alterar informações de despesas de frete"),
                              documentButtons}));
    EXPECT_EQ(d->txtPChave->text(), QStringLiteral("N"));
    for (QLabel* label : {d->lblEmpresa, d->lblUnidade, d->lblNF, d->lblChaveDoc})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << label->objectName().toStdString();
    // The lines listed are the stored ones.
    QStringList listed;
    for (int r = 1; r < d->grdconsulta->rows(); ++r)
        listed << d->grdconsulta->textMatrix(r, 0).trimmed();
    listed.sort();
    QStringList named = stored.split(u',');
    for (QString& line : named)
        line = line.section(u'=', 0, 0);
    EXPECT_EQ(listed, named);
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ExpenseLinesReturn,
    ::testing::Values(LinesReturnCase{LinesWork::AddedAndDeleted, false}, LinesReturnCase{LinesWork::AddedAndDeleted, true},
                      LinesReturnCase{LinesWork::Changed, false}, LinesReturnCase{LinesWork::Untouched, false},
                      LinesReturnCase{LinesWork::AddedAndDeleted, false, true}),
    [](const ::testing::TestParamInfo<LinesReturnCase>& info) {
        const char* work = info.param.work == LinesWork::AddedAndDeleted ? "AddedAndDeleted"
                           : info.param.work == LinesWork::Changed       ? "Changed"
                                                                          : "Untouched";
        return std::string(work) + (info.param.byKeyboard ? "_Enter" : "_Click") +
               (info.param.elsewhere ? "_FromElsewhere" : "");
    });

// On a 1024 x 768 screen, as the clerk found it: the document rescaled to the room the
// main window gives it (and once maximised by its clerk), its lines opened by a double
// click and closed by "&Voltar". The document keeps its frame, its grids' widths and the
// columns they show while the lines stand over it and after they have closed.
class ExpenseLinesRoom : public ExpenseLineScreen, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FreightScreens::SetUp();
        registerCompanyAccess();
        documentRows();
        // A supplier's short name at its longest (20) in the note's line.
        db.exec(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_NOME_ABREV = 'METALURGICA EMBAVALE' "
                               "WHERE AEMPR_CODIGO = '00001'"));
        OverrideScreenSize(kScreen);
        ASSERT_TRUE(startMainWindow());
        PutMainWindowOnScreen(MainWindow(), kScreen);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        ExpenseLineScreen::TearDown();
        OverrideScreenSize(QSize());
    }
    static constexpr QSize kScreen{1024, 768};
};

TEST_P(ExpenseLinesRoom, TheDocumentKeepsItsRoomWhileItsLinesStandAndAfterVoltar)
{
    const bool maximised = GetParam();
    menuItem(QStringLiteral("mnuCeiQXFrD"))->trigger();
    QCoreApplication::processEvents();
    d = qobject_cast<frmCeiQXFrD*>(ActiveChildWindow());
    ASSERT_TRUE(d);
    if (maximised)
        ScreenFrame(d)->showMaximized();
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    enter(d->txtEmpresa, QStringLiteral("01"));
    enter(d->txtUnidade, QStringLiteral("MATRIZ"));
    enter(d->txtNF, QStringLiteral("1001"));
    enter(d->txtChaveDoc, QStringLiteral("DOC1"));
    ASSERT_TRUE(d->cmdAlterar->isEnabled());
    const ScreenRoom room = ScreenRoomOf(d);
    // Rescaled from its design, as wide as the main window's area lets it be.
    EXPECT_GT(room.frame.width(), 1000);
    EXPECT_EQ(room.state, maximised ? u"maximised" : u"normal");

    DoubleClickCell(*d->grdconsulta, 1, 0);
    QCoreApplication::processEvents();
    s = qobject_cast<frmCeiQXFrDd*>(ActiveChildWindow());
    ASSERT_TRUE(s);
    QCoreApplication::processEvents();
    // The cascade restores a maximised document; one of normal size keeps it.
    if (!maximised) {
        EXPECT_EQ(ScreenRoomOf(d), room);
    }
    // The lines open at their own size, wide enough for the note's line beside its number.
    const QString note = s->lblDescNFF->text();
    ASSERT_TRUE(note.contains(QStringLiteral("METALURGICA EMBAVALE")));
    EXPECT_GE(s->lblDescNFF->contentsRect().width(), s->lblDescNFF->fontMetrics().horizontalAdvance(note))
        << note.toStdString();

    click(s->cmdFim);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.isNull());
    EXPECT_EQ(ActiveChildWindow(), d);
    EXPECT_EQ(ScreenRoomOf(d), room);
}

INSTANTIATE_TEST_SUITE_P(Room, ExpenseLinesRoom, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Maximised" : "Normal");
                         });

TEST(ExpenseLineRules, LineValuesAndCodes)
{
    DbDecimalSeparator = QStringLiteral(".");
    EXPECT_EQ(ExpenseTypeCode(QStringLiteral("5")), QStringLiteral("5 "));
    EXPECT_EQ(ExpenseTypeCode(QStringLiteral("'")), QStringLiteral("  "));
    EXPECT_EQ(ExpenseTypeNavigationCode(QStringLiteral("5")), QStringLiteral("05"));
    EXPECT_EQ(ExpenseTypeNavigationCode(QString()), QStringLiteral("00"));
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12,5", "12,50"},   {"1.234,56", "1.234,56"}, {"12.5", "12,50"}, {"0", nullptr},
                 {"-3", nullptr},     {"abc", nullptr},         {"0,001", nullptr},
                 {"10000000000", nullptr}};
    for (const auto& c : cases) {
        const Outcome<QString> shown = CheckLineValue(QString::fromUtf8(c.typed), DbDecimalSeparator);
        EXPECT_EQ(shown.value, QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(shown.notice.message(), c.shown ? QString() : kInvalidLineValue) << c.typed;
        if (!c.shown) {
            EXPECT_EQ(shown.notice.boxes.first().style, Mb::Exclamation) << c.typed;
        }
    }
    EXPECT_EQ(LineValueLiteral(QStringLiteral("1.234,50"), DbDecimalSeparator).value_or(QString()),
              QStringLiteral("1234.50"));
}
}  // namespace
