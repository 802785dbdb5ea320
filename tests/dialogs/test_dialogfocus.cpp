// The focus each shared dialog opens with, opened by F2 (or its caller's action) from a
// field of a calling window as the screens open it, once its first fill has ended: the
// control that has the focus, and a key typed at once, given to the window that has the
// keyboard, landing in that control.
#include "dialogs/ui/frmBuscaCFT.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/dialogs/LookupCaller.h"
#include "tests/support/Boxes.h"
#include "tests/support/KeyProbe.h"
#include "tests/support/TestDb.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWindow>

namespace {

// Opens each dialog listed in a table from a small calling window and records which control has
// the focus and which one receives a key typed at once. Each table entry first arms Look with a
// place for its findings, then opens the dialog; Look's script fills in the findings and closes
// the dialog again. One parameterised test compares them with the entry's expectations. The
// fixture supplies the database rows that the dialogs' statements read.
class DialogFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set to the same day as the SYSDATE below, as this file does not test which of the two
        // clocks is used.
        Clock::fix(QDateTime(QDate(2024, 3, 15), QTime(10, 15)));
        // The families, log entry and lot movement give the list dialogs rows to show. OBS is
        // created here for the text viewer's statement.
        db.exec(QStringLiteral(
            "INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) VALUES ('PDRA', 'PARAM-SIS');"
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, "
            "TO_DATE('15032024 101500', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS;"
            "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES ('ACO       ', 'Aços'), ('PINTURA   ', 'Tintas');"
            "INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA, ALOGI_HORA, "
            "ALOGI_OPERACAO, ALOGI_COD_ITEM) VALUES "
            "('01', 'MATRIZ  ', 'ADMIN          ', '20240310', '1415000000', 'A', '01.001.0001     ');"
            "INSERT INTO VIEWQXRESLOC (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, DATAENT, HORAENT, DATASAI, "
            "HORASAI, DOCUMENTO, NUMDOC, QTDE) VALUES ('01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1', "
            "'20240110', '091500', '', '', 'NRM  ', '0000004512', 250);"
            "CREATE TABLE OBS (ID INTEGER, TEXTO VARCHAR(500));"
            "INSERT INTO OBS (ID, TEXTO) VALUES (1, 'Carga paletizada.')"));
    }
    void TearDown() override { Clock::fix(QDateTime()); }

    TestDb db;
    ScriptedBoxes boxes;
};

// The first column is the date for reading, the second the raw date and time joined. Sorting by
// the second keeps the order chronological, since year, month and day come first in it:
// 20240110091500.
const QString kLotSql = QStringLiteral(
    "SELECT DATAED(DATAENT) || ' ' || HORAEDHMS(HORAENT) AS DATAMOV, DATAENT || HORAENT AS DATAMOVO, '1' AS TIPO, "
    "DOCUMENTO, NUMDOC AS NUMERO, QTDE FROM VIEWQXRESLOC WHERE QTDE > 0 ORDER BY 2, 3 ");
const QString kLogSql = QStringLiteral(
    "SELECT DISTINCT ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao, ALOGI_Matricula FROM LOGALOGI WHERE ALOGI_EMPRESA = '01'");

// Where the focus stands once the dialog is up, and what a typed key reached; the dialog
// closed again by Esc, as the user leaves it.
struct Seen {
    // Names as ControlName and FocusedControl give them, so they can be compared with
    // DialogCase::focus.
    QString focus;
    QString reached;
    QString text;  // after the key: a text box's text, a check box "ticked" or "unticked"
};

// Only arms the script, so it must be called before the dialog is opened. The Seen object is held
// by reference and has to outlive the dialog.
template <typename D>
void Look(Seen& seen, Qt::Key key)
{
    WhenShown<D>([&seen, key](D& d) {
        // Read before the key is typed, because the key itself could move the focus.
        seen.focus = FocusedControl(&d);
        QWidget* reached = TypedKeyReaches(key);
        // A key that reached nothing, or a control outside this dialog, is recorded as a dash,
        // which matches no expected name.
        seen.reached = reached && d.isAncestorOf(reached) ? ControlName(reached) : QStringLiteral("-");
        // qobject_cast gives null for a null pointer, so an unreached key needs no test of its
        // own. A control that is neither a line edit nor checkable leaves the text empty.
        if (auto* box = qobject_cast<QLineEdit*>(reached))
            seen.text = box->text();
        else if (auto* check = qobject_cast<QAbstractButton*>(reached); check && check->isCheckable())
            seen.text = check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
        // The typed key may have closed the dialog already. Esc goes to the focused control, or to
        // the dialog if none has the focus.
        if (d.isVisible())
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
        // If Esc did not close it, reject does, so that the call that opened the dialog can
        // return.
        if (d.isVisible())
            d.reject();
    });
}

struct DialogCase {
    const char* name;
    const char* focus;  // the control with the focus once the dialog is up
    Qt::Key key;        // the key typed at once
    const char* text;   // what the control then shows (Seen::text); nullptr for a list
    // Arms Look and opens the dialog; when it returns, Seen must be filled.
    std::function<void(Seen&, Qt::Key)> open;
};

// googletest finds this by its name and prints the case as its dialog's name instead of as raw
// bytes.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// A caller screen with one box whose F2 opens the dialog.
void FromBox(const QString& screen, const QString& box, std::function<void()> open)
{
    // The caller lives only for this call, so the dialog has to be finished when pressF2In
    // returns.
    LookupCaller caller(screen, {box}, std::move(open));
    caller.pressF2In(box);
}

const DialogCase kDialogs[] = {
    {"frmBuscaItem", "txtCommodity", Qt::Key_7, "7",
     [](Seen& s, Qt::Key key) {
         // The digit shows up in the text box, proof that it was really typed there and not just
         // sent.
         Look<frmBuscaItem>(s, key);
         FromBox(QStringLiteral("frmGemQXItem"), QStringLiteral("txtCódigoItem"), [] { OpenItemLookup(); });
     }},
    {"frmBuscaCFT", "CheckTipo(1) \"Fornecedores\"", Qt::Key_Space, "ticked",
     [](Seen& s, Qt::Key key) {
         // Space toggles the focused check box, so "ticked" also means that it opened unticked.
         Look<frmBuscaCFT>(s, key);
         FromBox(QStringLiteral("frmCeiQXFrD"), QStringLiteral("txtCódigoEmpresa"), [] { OpenPartnerLookup(); });
     }},
    {"frmGridAplicacao", "CheckTipo(1) \"Lanc. de Entrada\"", Qt::Key_Space, "ticked",
     [](Seen& s, Qt::Key key) {
         Look<frmGridAplicacao>(s, key);
         FromBox(QStringLiteral("frmGemQXOpExp"), QStringLiteral("txtAplicação"), [] { OpenApplicationLookup(2); });
     }},
    {"frmGridAll", "grdconsulta", Qt::Key_Down, nullptr,
     [](Seen& s, Qt::Key key) {
         // A list has no text to compare; for it the test checks only where the key landed.
         Look<frmGridAll>(s, key);
         CallerWindow<> caller{[](QLineEdit*) {
             OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"),
                             QStringLiteral("SELECT FAMILIA AS Codigo, DESCFAMILIA AS Nome FROM VIEWDETALHEFMAT ORDER BY 1"));
         }};
         caller.pressF2();
     }},
    {"frmCalendar", "picMonth", Qt::Key_Right, nullptr,
     [](Seen& s, Qt::Key key) {
         Look<frmCalendar>(s, key);
         CallerWindow<MaskEdBox> caller{[](MaskEdBox* f) { OpenCalendar(f); }};
         // The field is left blank, which makes the calendar open on the server's date.
         caller.field->setMask(QStringLiteral("##/##/####"));
         caller.pressF2();
     }},
    {"frmGridLogItem", "grdconsulta", Qt::Key_Down, nullptr,
     [](Seen& s, Qt::Key key) {
         Look<frmGridLogItem>(s, key);
         CallerWindow<> caller{[](QLineEdit*) { OpenItemLog(QStringLiteral("Log de Operações"), kLogSql); }};
         caller.pressF2();
     }},
    {"frmConsMovLocal", "grdconsulta", Qt::Key_Down, nullptr,
     [](Seen& s, Qt::Key key) {
         Look<frmConsMovLocal>(s, key);
         CallerWindow<> caller{[](QLineEdit*) {
             // The quantity is passed as ready text with a decimal comma and agrees with the 250
             // stored for the lot.
             OpenLotMovements(QStringLiteral("Consulta movimento detalhado do lote"), kLotSql, QStringLiteral("250,000"));
         }};
         caller.pressF2();
     }},
    {"frmConsTextoVar", "txtObservações", Qt::Key_End, nullptr,
     [](Seen& s, Qt::Key key) {
         Look<frmConsTextoVar>(s, key);
         CallerWindow<> caller{[](QLineEdit*) {
             OpenTextViewer(QStringLiteral("Consulte a Observação"), QStringLiteral("SELECT TEXTO FROM OBS ORDER BY ID"));
         }};
         caller.pressF2();
     }},
};

// Joins the fixture's setup with the parameter access that TEST_P requires.
class DialogOpening : public DialogFocus, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogOpening, OpensWithTheFocusWhereATypedKeyLands)
{
    const DialogCase& c = GetParam();
    Seen seen;
    c.open(seen, c.key);
    // Decoded as UTF-8 because some control names carry accents, such as txtObservações.
    EXPECT_EQ(seen.focus, QString::fromUtf8(c.focus));
    EXPECT_EQ(seen.reached, QString::fromUtf8(c.focus));
    if (c.text) {
        EXPECT_EQ(seen.text, QString::fromUtf8(c.text));
    }
    // An unexpected message box would take the focus or report a failed statement; its texts are
    // printed to show which.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

// Test names may hold only letters, digits and underscores and must be unique within the suite.
// The form names meet both rules.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOpening, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
