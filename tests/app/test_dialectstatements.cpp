// Every statement the engines build, in each of the six dialects a connection file can
// name, with the filters a user typically gives and with every filter left empty, read
// for its shape (tests/support/SqlShape.h): quotes and parentheses balanced, nothing
// left dangling by an empty filter, and the dialect's own literals, concatenation and
// functions. Only the "ORACLE" text runs on the embedded database; this is what keeps
// the other five from breaking unseen.
//
// Builders are called directly. Routines that build and send their statements
// themselves run on an embedded database while every statement they send is
// gathered (StatementSeam): on a dialect other than "ORACLE" a statement the embedded
// database cannot run stops the routine there, and what it sent up to then is read.
#include "admin/AdminUsers.h"
#include "admin/AuthorisationReport.h"
#include "admin/CompanyAccess.h"
#include "admin/ConnectionQuery.h"
#include "admin/FolderParameters.h"
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "admin/FunctionSearch.h"
#include "admin/Notifications.h"
#include "app/ActiveConnections.h"
#include "app/Credentials.h"
#include "common/CodeLookups.h"
#include "common/Currency.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/UserFolders.h"
#include "dialogs/ApplicationSearch.h"
#include "dialogs/ItemSearch.h"
#include "dialogs/PartnerSearch.h"
#include "freight/CarrierExpenses.h"
#include "freight/CteImport.h"
#include "freight/CteNoteExpenses.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightByCte.h"
#include "freight/FreightDocuments.h"
#include "freight/FreightExpenseQueries.h"
#include "inventory/Disbursement.h"
#include "inventory/MaterialWithoutApplication.h"
#include "inventory/ObsoleteMaterial.h"
#include "inventory/WarehouseOccupancy.h"
#include "mail/MailAttachments.h"
#include "mail/MailQuery.h"
#include "mail/MailUsers.h"
#include "mail/OutgoingMail.h"
#include "mail/SentMailHistory.h"
#include "materialstats/LotDwell.h"
#include "materialstats/MaterialHistory.h"
#include "materialstats/MovementRanking.h"
#include "materialstats/ProductMovement.h"
#include "materialstats/StatsCommon.h"
#include "materialstats/StockStatistics.h"
#include "planning/AppLocks.h"
#include "planning/GenerationChecks.h"
#include "planning/OrderDeletion.h"
#include "planning/OrderGeneration.h"
#include "planning/OrderStartChanges.h"
#include "planning/ProductionOrders.h"
#include "planning/PurchaseRequisitions.h"
#include "planning/QualityLots.h"
#include "planning/SalesOrderDates.h"
#include "planning/WorkingDays.h"
#include "platform/DbSession.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/PurchaseOrderSummary.h"
#include "purchasestats/PurchasesPerSupplier.h"
#include "purchasestats/SupplierPerformance.h"
#include "purchasing/ApprovalLimits.h"
#include "purchasing/ChangeRequestClosing.h"
#include "purchasing/ChangeRequests.h"
#include "purchasing/ItemRequisitionDetail.h"
#include "purchasing/LateInstalmentDetail.h"
#include "purchasing/LateInstalments.h"
#include "purchasing/OpenRequisitions.h"
#include "purchasing/SupplierContactNotes.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/StockParameterCopy.h"
#include "stockparams/StockParameters.h"
#include "tests/support/SqlShape.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"
#include "virtualstock/GroupStock.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ProjectedStock.h"
#include "virtualstock/SalesFamilyStock.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace {

// A builder of one or more statements; `blank` asks for the filters a user leaves
// empty (boxes blank, open bounds, no option ticked), else typical ones.
struct Builder {
    // Printed in the failure messages, and compared by strcmp with the builder column of the
    // cannotRun table in the server test. Renaming "Late instalments", "Lot dwell" or "Freight by
    // CT-e" here alone would leave their expected server refusals unmatched, and those statements
    // would then be reported as failures.
    const char* name;
    // Run anew for each pass, because the lambdas behind it read DbDialect, UserId and the open
    // session at the moment of the call and not when the list is made. Many of them also write
    // rows, so a call needs an open database and may leave it different for the builders that come
    // after.
    std::function<QStringList(bool blank)> build;
};

// Padded with blanks to eight characters, the form in which SeedPlant writes the unit into its
// rows. A key compared with those rows has to carry the same blanks, so this constant and the
// literals in SeedPlant must change together.
const QString kUnit = QStringLiteral("MATRIZ  ");
// The registration with its trailing blanks, as Padded(false, "ANA", 15) would give it. The tests
// also put it in UserId, so builders that take the user as an argument and builders that read the
// global speak of the same person.
const QString kUser = QStringLiteral("ANA            ");
// A fixed Friday, not the clock's date, so that the texts built from it are the same on whatever
// day the test runs. The order generation below is the exception: it counts from the real current
// date.
const QDate kToday(2025, 3, 14);
// Made from kToday, which therefore has to stand above it: objects at namespace scope in one
// source file are initialised in the order they are written. The odd seconds give a moment with no
// zero part, 10:30:15.
const QDateTime kNow(kToday, QTime(10, 30, 15));

// The typical value, or the blank one.
QString V(bool blank, const char* typical, const char* none = "")
{
    // The third argument serves the boxes whose empty state is not an empty text. V(true,
    // "0000000123", "0000000000") gives ten zeros, while V(true, "ANA") gives "". The bytes are
    // read as UTF-8 because some of the typical values may carry accented letters.
    return QString::fromUtf8(blank ? none : typical);
}
QString Blanks(int width) { return QString(width, u' '); }
// A padded code, or the blanks an empty box pads to.
QString Padded(bool blank, const char* typical, int width)
{
    // For "ITEM-0001" and width 16 the result is the nine characters and seven blanks; in the
    // blank pass it is sixteen blanks. leftJustified does not cut, so a typical value longer than
    // the width would come out whole and too long for its column.
    return (blank ? QString() : QString::fromUtf8(typical)).leftJustified(width, u' ');
}

// The statements a routine sends; whatever it raises is its own affair here.
QStringList Sent(const std::function<void()>& routine)
{
    // Filled through a reference held by the installed listener, so the list has to outlive the
    // installation. It does, because the listener is taken away below before the list is returned.
    QStringList statements;
    // From here to the matching install({}) each statement the seam reports is added in the order
    // sent. A call to Sent inside another would end by removing the listener of the outer one, so
    // the routines passed in must not call Sent themselves.
    StatementSeam::install([&](const QString& sql) { statements << sql; });
    try {
        // One exception ends the whole routine, not just the call that raised it. In a lambda with
        // several calls in a row, whatever stands after the raising call is not heard in that
        // pass, so the order of calls inside a lambda decides how much text gets checked.
        routine();
    } catch (...) {
    }
    // Reached on both paths, since the catch above swallows whatever was raised. Left installed,
    // the listener would go on writing to a list that no longer exists once this function has
    // returned.
    StatementSeam::install({});
    // A routine that raised between its begin and its commit leaves the session's transaction
    // open. Rolling back here gives the next builder a session with no transaction pending, and
    // drops the half-done writes. Work a routine has already committed stays in the database for
    // the rest of the pass.
    if (SessionDatabase().inTransaction())
        SessionDatabase().rollback();
    // Empty when the routine raised before sending anything. The tests loop over the list and find
    // nothing to check in that case, so a routine that stops at once passes without notice.
    return statements;
}

// Fixture rows written through the session, outside what a routine is heard sending.
void Seed(const QStringList& statements)
{
    // Nothing is caught here, unlike in Sent: a fixture row the database refuses raises out of the
    // builder and fails the test, where a silent miss would leave the generation run with nothing
    // to order.
    for (const QString& sql : statements)
        SessionDatabase().execute(sql);
}

// A plant small enough to read, large enough for a generation run to order: made item A
// of bought component E, a routing for A, the order sequence and the two calendars
// open every weekday around the need date.
void SeedPlant(const QDate& need)
{
    // The rows hang together by their codes. 'F' and 'C' here are the origins given to the two
    // items below, and 'AT' is the status both items carry, so a code changed in one insert has to
    // be changed in the others that name it.
    QStringList s{
        QStringLiteral("INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) VALUES "
                       "('F', 'Fabricado', 'S', 'F')"),
        QStringLiteral("INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) VALUES "
                       "('C', 'Comprado', 'S', 'C')"),
        QStringLiteral("INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N')"),
        QStringLiteral("INSERT INTO GRLASEQS (ASEQS_EMPRESA, ASEQS_UNIDADE, ASEQS_CODIGO, ASEQS_SEQUENCIAL) VALUES "
                       "('01', 'MATRIZ  ', 'OPS', 41)"),
    };
    // Pairs each item with its origin: ITEM-0001 with 'F' and ITEM-0002 with 'C', both padded to
    // the sixteen characters the other rows use. Three rows come out of each turn, six in all, and
    // the '01' in AITDT_RV_LIB is the revision that the structure and routing rows below refer to.
    for (const auto& [item, origin] : {std::pair{"ITEM-0001       ", "F"}, std::pair{"ITEM-0002       ", "C"}}) {
        s << QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM, AITCD_COMMC_CODE) VALUES "
                            "('%1', 'AT', 'ACO       ')")
                 .arg(QLatin1String(item))
          << QStringLiteral("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, "
                            "AITDT_RV_LIB) VALUES ('01', 'MATRIZ  ', '%1', '%2', '01')")
                 .arg(QLatin1String(item), QLatin1String(origin))
          << QStringLiteral("INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB) "
                            "VALUES ('01', 'MATRIZ  ', '%1', 2)")
                 .arg(QLatin1String(item));
    }
    // The structure row puts two of ITEM-0002 into ITEM-0001 at operation '010', and the last row
    // of the chain gives ITEM-0001 that same operation '010' under revision '01'. The operation
    // and the revisions have to agree across these four rows for the component and the routing to
    // meet.
    s << QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
                        "AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO, AESTE_NRO_PECAS) VALUES "
                        "('ITEM-0001       ', '01', 'ITEM-0002       ', '01', '010', 2, '010', 1)")
      << QStringLiteral("INSERT INTO ENGAIREF (AIREF_COD_ITEM, AIREF_REV_ITEM, AIREF_REV_FO) VALUES "
                        "('ITEM-0001       ', '01', '01')")
      << QStringLiteral("INSERT INTO ENGAFORV (AFORV_PRODUTO, AFORV_RV, AFORV_RV_FO, AFORV_MATR_CAD, AFORV_MATR_EFE) "
                        "VALUES ('ITEM-0001       ', '01', '01', 'ENG            ', 'ENG            ')")
      << QStringLiteral("INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_PRIO_SCT, "
                        "AFOSC_OPERACAO, AFOSC_EXECUCAO) VALUES ('ITEM-0001       ', '01', '01', '00', '010', 1)");
    // Writes 81 days, forty on either side of the need date and the date itself. The caller asks
    // for a need date thirty days ahead, so the calendar runs from ten days before today to
    // seventy days after, which leaves room for scheduling backwards and forwards.
    for (QDate d = need.addDays(-40); d <= need.addDays(40); d = d.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7, so 5 and below are the working
        // days. The one text goes into both sequence columns through the repeated %2, which makes
        // the production and the administrative calendar open and close together.
        const QString open = d.dayOfWeek() <= 5 ? QStringLiteral("001") : QStringLiteral("000");
        s << QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ('%1', '%2', '%2')")
                 .arg(d.toString(QStringLiteral("yyyyMMdd")), open);
    }
    // Sent only after the whole list is ready, and in the order written. The caller runs this
    // outside Sent, so the inserts are not counted among the statements the generation run is
    // heard sending.
    Seed(s);
}

// The test's own lock wait: never waits.
struct NoWait : LockWait {
    // The arguments stay unnamed because the answer is the same whoever holds the lock. No other
    // session in these tests would let a lock go, so asking the routine to go round again would
    // gain nothing. The struct keeps no state, and one object can serve several calls.
    bool waitAgain(const QString&, const QString&, const LockHolder&) override { return false; }
};

// ---- common and app ---------------------------------------------------------------

std::vector<Builder> CommonBuilders()
{
    // Only the lambdas may touch the database or the program's globals. The tests call this
    // function before their first TestDb exists, so a session call made while the list is being
    // put together, outside a lambda, would run with no database behind it.
    return {
        {"SqlDateLiteral in a condition",
         [](bool) { return QStringList{QStringLiteral("SELECT * FROM PERMISSAQX WHERE DATAATUAL = ") +
                                       SqlDateLiteral(QStringLiteral("14032025"), DbDialect)}; }},
        {"GetServerNow", [](bool) { return Sent([] { GetServerNow(SessionDatabase(), DbDialect); }); }},
        {"LookupSystemUnit", [](bool) { return Sent([] { LookupSystemUnit(SessionDatabase(), DbDialect); }); }},
        {"Code lookups",
         [](bool b) {
             // A whole group of small reads is heard in one go. They look for codes and write
             // nothing, and a code that is not found still has its SELECT gathered, because the
             // statement is heard when it is sent and not when a row comes back.
             return Sent([b] {
                 LookupItemDescription(SessionDatabase(), V(b, "ITEM-1"));
                 // Called twice with "A" and then "N" as the last argument, so that the text made
                 // for each letter is read. Several lookups below take a letter of the same kind,
                 // and one call cannot speak for the other letter's text.
                 LookupMaterialFamilyName(SessionDatabase(), V(b, "ACO"), QStringLiteral("A"));
                 LookupMaterialFamilyName(SessionDatabase(), V(b, "ACO"), QStringLiteral("N"));
                 LookupSalesFamilyName(SessionDatabase(), V(b, "SF001"));
                 LookupApplicationDescription(SessionDatabase(), V(b, "PROD-SERIE"), QStringLiteral("A"));
                 LookupProductionDocDescription(SessionDatabase(), QStringLiteral("01"), kUnit, V(b, "REQ"));
                 LookupShippingDocDescription(SessionDatabase(), QStringLiteral("01"), kUnit, V(b, "NF"));
                 GetPartnerName(SessionDatabase(), QStringLiteral("F"), V(b, "00012"), QStringLiteral("R"));
                 // Two partners of different types in one call, so the statement has to join more
                 // than one pair of type and code. In the blank pass the types stay and both codes
                 // are empty.
                 GetPartnerNames(SessionDatabase(),
                                 {{QStringLiteral("F"), V(b, "00012")}, {QStringLiteral("C"), V(b, "00007")}},
                                 QStringLiteral("A"));
                 LookupPlannerInfo(SessionDatabase(), V(b, "01"), QStringLiteral("N"));
                 LookupBuyerInfo(SessionDatabase(), V(b, "02"), QStringLiteral("E"));
                 LookupPaymentTermDescription(SessionDatabase(), V(b, "030"), QStringLiteral("N"));
                 LookupLocationDescription(SessionDatabase(), QStringLiteral("01"), kUnit, V(b, "A01"));
                 LookupCodeDescription(SessionDatabase(), QStringLiteral("STEM"), V(b, "AT"), QStringLiteral("N"));
                 LookupCodeDescription(SessionDatabase(), QStringLiteral("DEST"), V(b, "0001"), QStringLiteral("A"));
                 LookupUserFullName(SessionDatabase(), V(b, "ANA"));
                 LookupStatusInactive(SessionDatabase(), V(b, "IN"));
                 // The blank value equals the typical one here, so the date is never left out:
                 // both passes ask for the day after 14 March 2025 in the same text.
                 LookupNextWorkingDate(SessionDatabase(), QStringLiteral("A"), V(b, "20250314", "20250314"));
             });
         }},
        {"ItemOperationLogInsert",
         [](bool b) {
             // Built directly with the fixed kNow, which keeps this text the same from run to run.
             // The next builder hears the routine that writes such a row, and that one is given no
             // moment, so its text may change with the clock.
             return QStringList{ItemOperationLogInsert(CompanyCode, UserId, kUnit, Padded(b, "ITEM-1", 16),
                                                       QStringLiteral("A"), kNow)};
         }},
        {"WriteItemOperationLog",
         [](bool b) {
             return Sent([b] {
                 WriteItemOperationLog(SessionDatabase(), DbDialect, CompanyCode, UserId, kUnit, Padded(b, "ITEM-1", 16),
                                       QStringLiteral("A"));
             });
         }},
        {"Currency chooser", [](bool) { return QStringList{CurrencyChooserSql()}; }},
        {"Currency reads",
         [](bool b) {
             // The last two calls are given the connect string and not the session. That is why
             // the server test has to change ConnectString itself as well as reopen the session.
             // An empty currency is passed to them as five blanks, while ReadCurrencyExists gets
             // an empty text.
             return Sent([b] {
                 ReadCurrencyExists(SessionDatabase(), V(b, "USD"));
                 ReadDefaultCurrency(SessionDatabase());
                 ReadExchangeRate(ConnectString, V(b, "USD", "     "), QStringLiteral("20250314"));
                 ConvertAmount(ConnectString, QStringLiteral("R$"), V(b, "USD", "     "), Decimal(100),
                               QStringLiteral("20250314"));
             });
         }},
        {"User folders",
         [](bool b) {
             return Sent([b] {
                 ReadUserDefaultFolder(SessionDatabase(), kUser, kFolderCteImport);
                 // The apostrophe in the typical path is what is being tried. Written into a
                 // quoted literal without doubling it would leave three quotes, and the shape
                 // check reports an odd quote as an unterminated text; doubled, as in 'it''s', it
                 // passes.
                 StoreUserDefaultFolder(SessionDatabase(), DbDialect, kUser, kFolderCteImport, V(b, "/home/ana/d'agua/xml"));
                 ReadUsableUserDefaultFolder(SessionDatabase(), kUser, kFolderFreightAttachment);
             });
         }},
        {"Sign-in and passwords",
         [](bool b) {
             // The reads stand before StorePassword, the one call of the group whose purpose is to
             // write. A raise in one of them would keep the ones after it from being heard,
             // including the update of the password, which is therefore also read on its own
             // through PasswordUpdateStatement below.
             return Sent([b] {
                 UserCompanies(SessionDatabase(), CleanRegistration(V(b, "ANA")));
                 CheckLogin(SessionDatabase(), V(b, "ana"), V(b, "SENHA1"), V(b, "01"));
                 // The signed-in user's own registration.
                 CheckOldPassword(SessionDatabase(), QStringLiteral("ANA"), V(b, "SENHA1"));
                 StorePassword(SessionDatabase(), QStringLiteral("ANA"), V(b, "SENHA2"));
             });
         }},
        {"LoadUserEnvironment", [](bool) { return Sent([] { LoadUserEnvironment(SessionDatabase(), CompanyCode, UserId); }); }},
        {"CompanyAccessSelect",
         [](bool b) { return QStringList{CompanyAccessSelect(V(b, "01", "  "), Padded(b, "ANA", 15))}; }},
        {"PasswordUpdateStatement",
         [](bool b) { return QStringList{PasswordUpdateStatement(kUser, V(b, "SENHA2"), kToday)}; }},
        {"Active connections and notifications",
         [](bool) {
             // The same row is written twice on purpose: the second call comes with the first
             // one's row possibly in place, so the path for a user already listed can be heard as
             // well as the path for a new one. The delete comes last, because it takes away what
             // the two writes left.
             return Sent([] {
                 WriteConnectionRow(SessionDatabase(), DbDialect, UserId, QStringLiteral("10.0.0.7"));
                 WriteConnectionRow(SessionDatabase(), DbDialect, UserId, QStringLiteral("10.0.0.7"));
                 ReadUserNotifications(SessionDatabase(), UserId);
                 DeleteConnectionRow(SessionDatabase(), UserId);
             });
         }},
    };
}

// ---- dialogs ------------------------------------------------------------------------

std::vector<Builder> DialogBuilders()
{
    return {
        {"ItemSearchSql",
         [](bool b) {
             // A freshly made ItemSearch stands for the screen with nothing filled in, so the
             // blank pass leaves it untouched. What the constructor sets is thus part of what is
             // tested.
             ItemSearch s;
             if (!b) {
                 // One filter carries a % and the next does not, so the typical pass reads both a
                 // pattern and a plain code. The description carries an apostrophe, which has to
                 // be doubled inside the literal to keep the quotes balanced.
                 s.commodity = QStringLiteral("ACO%");
                 s.code = QStringLiteral("ITEM-0001");
                 s.description = QStringLiteral("CHAPA D'AGUA");
                 s.procedencia = QStringLiteral("C");
                 s.status = QStringLiteral("AT");
                 // Eight conditions are set, five of them as "with" and three as "without", so the
                 // typical statement holds both forms side by side. No condition has both set at
                 // once, and the blank pass sets none, which must leave no AND dangling.
                 s.requisitions.with = true;
                 s.purchaseOrders.without = true;
                 s.productionOrders.with = true;
                 s.salesOrders.with = true;
                 s.structures.without = true;
                 s.receivingNotes.with = true;
                 s.routings.with = true;
                 s.virtualStock.without = true;
             }
             return QStringList{ItemSearchSql(s, QStringLiteral("01"), kUnit)};
         }},
        {"PartnerSearchSql",
         [](bool b) {
             PartnerSearch s;
             // The types are the one filter the blank pass does not empty: it keeps "F" so that
             // one type remains, against five letters in the typical pass. Together they read a
             // list of one and a list of several.
             s.types = b ? QStringLiteral("F") : QStringLiteral("FCTRO");
             if (!b) {
                 s.code = QStringLiteral("0001%");
                 s.shortName = QStringLiteral("ACME%");
                 s.name = QStringLiteral("%D'AGUA%");
                 s.cnpj = QStringLiteral("11222333000144");
                 s.cpf = QStringLiteral("123456789%");
                 s.inactive = false;
             }
             return QStringList{PartnerSearchSql(s)};
         }},
        {"ApplicationSearchSql",
         [](bool b) {
             ApplicationSearch s;
             // Entries stay ticked in both passes and exits only in the typical one, so the blank
             // statement is read with one of the two kinds and the typical one with both.
             s.entries = true;
             s.exits = !b;
             if (!b) {
                 s.code = QStringLiteral("PROD%");
                 s.shortDescription = QStringLiteral("SERIE");
                 s.status = QStringLiteral("A");
                 s.description = QStringLiteral("%MONTAGEM%");
                 s.costCentre = QStringLiteral("4100");
                 s.closed = true;
             }
             return QStringList{ApplicationSearchSql(s, QStringLiteral("01"), kUnit)};
         }},
    };
}

// ---- stock parameters ------------------------------------------------------------------

StockQueryFilters StockFilters(bool b)
{
    // Shared by the stock analysis, its reading routine and the coverage query, so a change here
    // alters the text of three builders at once.
    StockQueryFilters f;
    f.familyFrom = Padded(b, "ACO", 10);
    // An open upper bound is the width filled with Z, while an open lower bound is the width
    // filled with blanks: ten blanks to "ZZZZZZZZZZ" for the family. The call to Padded on the
    // right is reached only with b false, so it pads "TUBO" to ten.
    f.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
    f.originFrom = Padded(b, "C", 1);
    f.originTo = b ? QStringLiteral("Z") : QStringLiteral("F");
    f.months = b ? 1 : 6;
    // Firm is ticked in both passes and planned only in the typical one, so the blank pass still
    // has one kind of order to ask for. The months go the same way: 1 when blank, 6 otherwise, and
    // not zero.
    f.firm = true;
    f.planned = !b;
    return f;
}

std::vector<Builder> StockParameterBuilders()
{
    // Several builders here set the texts made by the SQL functions beside those heard from the
    // routine that uses them. The direct call gives the text even if the routine stops early; the
    // routine shows the order and whatever else it sends on the way.
    return {
        {"Status permissions",
         [](bool b) {
             const QString function = b ? Blanks(5) : QStringLiteral("CONSP");
             const QString company = QStringLiteral("01");
             // The neighbour statement is asked for twice, with true and with false, because the
             // two directions make two different texts. The same pairing returns in the other
             // record screens below.
             QStringList s{StatusFunctionRowsSql(company, kUnit, function),
                           StatusNeighbourSql(company, kUnit, function, true),
                           StatusNeighbourSql(company, kUnit, function, false), StatusListSql(company, kUnit)};
             // The allowed statuses are an empty list in the blank pass and two in the typical
             // one, the first of them a single blank, which is a status here and not a missing
             // value. SaveDateLiteral runs before the call and outside Sent, so what it sends is
             // not in this list and what it raises is not caught.
             s << StatusSaveStatements(company, kUnit, kUser, kSalesOrderDocument, function,
                                       b ? QStringList() : QStringList{QStringLiteral(" "), QStringLiteral("L")},
                                       SaveDateLiteral(SessionDatabase(), DbDialect), true);
             // The second call differs in its last argument, false, and gives the one status "S"
             // in both passes. The statements of both forms are therefore read even when the first
             // call has no status to write.
             s << StatusSaveStatements(company, kUnit, kUser, kSalesOrderDocument, function, {QStringLiteral("S")},
                                       SaveDateLiteral(SessionDatabase(), DbDialect), false);
             return s;
         }},
        {"SaveDateLiteral", [](bool) { return Sent([] { SaveDateLiteral(SessionDatabase(), DbDialect); }); }},
        {"Procedência permissions",
         [](bool b) {
             // Key and observation go through the screen's own functions before they reach the
             // SQL, so the texts are read with the values those functions produce. The observation
             // holds an apostrophe, and both the insert and the update take it.
             const QString key = ProcedenciaKey(V(b, "F"));
             const QString observation = ProcedenciaObservation(V(b, "FABRICADOS D'AGUA"));
             const QString company = QStringLiteral("01");
             return QStringList{ProcedenciaLookupSql(key),
                                ProcedenciaPermissionSql(company, kUnit, key),
                                ProcedenciaNeighbourSql(company, kUnit, key, true),
                                ProcedenciaNeighbourSql(company, kUnit, key, false),
                                ProcedenciaListSql(company, kUnit),
                                ProcedenciaInsertSql(company, kUnit, kUser, key, observation, SaveDateLiteral(SessionDatabase(), DbDialect)),
                                ProcedenciaUpdateSql(company, kUnit, kUser, key, observation, SaveDateLiteral(SessionDatabase(), DbDialect)),
                                ProcedenciaDeleteSql(company, kUnit, key),
                                ProcedenciaChooserSql(),
                                AllowedProcedenciaChooserSql(company, kUnit)};
         }},
        {"Stock analysis",
         [](bool b) {
             // One filter object feeds the analysis, the last orders and the family names, as
             // three statements about the same range. The two choosers take no filter, so their
             // text is the same in both passes.
             const StockQueryFilters f = StockFilters(b);
             return QStringList{MaterialFamilyChooserSql(), StockProcedenciaChooserSql(),
                                StockAnalysisSql(QStringLiteral("01"), kUnit, f, kToday),
                                LastOrderSql(QStringLiteral("01"), kUnit, f, kToday),
                                FamilyNamesSql(f)};
         }},
        {"ReadStockAnalysis",
         [](bool b) {
             // The row callback does nothing, because the statements are what is wanted. Any rows
             // that are found are simply dropped.
             return Sent([b] {
                 ReadStockAnalysis(SessionDatabase(), QStringLiteral("01"), kUnit, StockFilters(b), kToday,
                                   [](const StockAnalysisRow&) {});
             });
         }},
        {"StockCoverageSql",
         [](bool b) { return QStringList{StockCoverageSql(QStringLiteral("01"), kUnit, StockFilters(b), kToday)}; }},
        {"Stock parameter copy",
         [](bool b) {
             // The two passes take different branches, not just different values. The typical one
             // copies by commodity code with bounds ten wide, and the blank one by item code with
             // bounds sixteen wide, from sixteen blanks to sixteen Zs.
             CopyRange range;
             range.commodityCodes = !b;
             range.first = Padded(b, "ACO", b ? 16 : 10);
             range.last = b ? QString(16, u'Z') : Padded(b, "TUBO", 10);
             const QString origin = ItemKey(V(b, "ITEM-0001"));
             const QString company = QStringLiteral("01");
             QStringList s{CopyOriginSelect(company, kUnit, origin), CopyTargetsSelect(company, kUnit, origin, range),
                           CommodityCodeChooserSql()};
             // Runs the copy itself, after the selects have been taken directly above. On a
             // dialect whose text the embedded database refuses, the copy stops at the refused
             // statement and the direct selects are what remains to be read.
             s << Sent([&] {
                 CopyStockParameters(SessionDatabase(), DbDialect, DbDecimalSeparator, company, UserId, kUnit, origin, range, [](const CopyTarget&) {});
             });
             return s;
         }},
        {"Stock parameter record",
         [](bool b) {
             const QString item = ItemKey(V(b, "ITEM-0001"));
             // The texts as typed in the boxes, not numbers. The typical ones mix a whole number,
             // a decimal comma and a thousands point, as in "1.500,500", so the update is read
             // with values that had to be converted first. Untouched, the struct stands for boxes
             // left empty.
             StockParameterTexts t;
             if (!b) {
                 t.minimum = QStringLiteral("10,000");
                 t.maximum = QStringLiteral("1.500,500");
                 t.reorderPoint = QStringLiteral("20");
                 t.residual = QStringLiteral("1,5");
                 t.economicLot = QStringLiteral("100");
                 t.maximumLot = QStringLiteral("1000");
                 t.orderMultiple = QStringLiteral("10");
                 t.deliveryDays = QStringLiteral("15");
                 t.cycleDays = QStringLiteral("30");
                 t.anticipationDays = QStringLiteral("2");
                 t.periodicity = 3;
                 t.planner = QStringLiteral("01");
                 t.leadTimeProportional = true;
                 t.forApplication = true;
             }
             const QString company = QStringLiteral("01");
             // Made once and used twice, in the list below and as the argument of
             // WriteStockParameters, so the statement read directly is the same one the routine
             // sends. The server test then skips the second copy, as it keeps a set of the texts
             // it has met.
             const QString update = StockUpdateStatement(t, company, kUnit, item, DbDecimalSeparator);
             QStringList s{StockRecordSelect(company, kUnit, item),
                           StockNeighbourSelect(company, kUnit, item, true),
                           StockNeighbourSelect(company, kUnit, item, false),
                           StockListSelect(company, kUnit),
                           PlannerNameSelect(V(b, "01", "  ")),
                           ItemLogSql(company, kUnit, item),
                           StockPlannerChooserSql(),
                           update};
             // The write comes first and the reads after it. If the write raises, the planner
             // check and the first-record read are not heard in that pass, although the record
             // select itself is already in the list.
             s << Sent([&] {
                 WriteStockParameters(SessionDatabase(), DbDialect, CompanyCode, UserId, update, kUnit, item);
                 CheckPlanner(SessionDatabase(), V(b, "01"));
                 ReadFirstStockRecord(SessionDatabase(), StockRecordSelect(company, kUnit, item));
             });
             return s;
         }},
    };
}

// ---- virtual stock ----------------------------------------------------------------------

std::vector<Builder> VirtualStockBuilders()
{
    return {
        {"GroupStockSql",
         [](bool b) {
             QStringList s;
             // The flag switches the query between the sales family and the material family, and
             // each turn takes the main statement and the family chooser for that choice. The
             // origin chooser takes no flag and so is added once, after the loop.
             for (const bool materials : {false, true}) {
                 GroupStockFilters f;
                 f.materials = materials;
                 f.familyFrom = GroupFamilyBound(V(b, "SF001"));
                 f.familyTo = GroupFamilyBound(V(b, "SF900"));
                 f.originFrom = GroupOriginBound(V(b, "C"));
                 f.originTo = GroupOriginBound(V(b, "F"));
                 // The limit date is given in both passes, in the day-month-year form of the
                 // screen, so the dialect's date literal is built in the blank pass too. Negative
                 // stays ticked as well, which keeps one balance sign chosen when the rest is
                 // empty.
                 f.limit = QStringLiteral("31122025");
                 f.negative = true;
                 f.positive = !b;
                 s << GroupStockSql(f, kUser, DbDialect) << GroupFamilyChooserSql(materials);
             }
             s << GroupOriginChooserSql();
             return s;
         }},
        {"Item details",
         [](bool b) {
             // One padded key serves the four detail statements. In the blank pass it is made from
             // an empty text, so the statements are read for a key with no code in it.
             const QString item = DetailItemKey(V(b, "ITEM-0001"));
             return QStringList{PurchaseOrderDeliveriesSql(QStringLiteral("01"), kUnit, item),
                                StockByLocationSql(QStringLiteral("01"), kUnit, item),
                                ItemAllocationsSql(QStringLiteral("01"), kUnit, item),
                                SalesOrderDeliveriesSql(QStringLiteral("01"), kUnit, item)};
         }},
        {"MaterialFamilyProjectedStockSql",
         [](bool b) {
             QStringList s;
             // Four balance options for the same filters, because each may add its own condition
             // to the statement. An option added to the enumeration has to be added to this list
             // too, or its text goes unread.
             for (const BalanceOption option : {BalanceOption::NoRestriction, BalanceOption::AboveMaximum,
                                                BalanceOption::BelowMinimum, BalanceOption::ReorderPoint}) {
                 MaterialFamilyFilters f;
                 f.familyFrom = Padded(b, "ACO", 10);
                 f.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
                 f.itemFrom = Padded(b, "ITEM-0001", 16);
                 f.itemTo = b ? QString(16, u'Z') : Padded(b, "ITEM-0900", 16);
                 f.plannerFrom = Padded(b, "01", 2);
                 f.plannerTo = b ? QStringLiteral("ZZ") : QStringLiteral("05");
                 f.originFrom = Padded(b, "C", 1);
                 f.originTo = b ? QStringLiteral("Z") : QStringLiteral("F");
                 // The lead times keep the struct's own values in the blank pass, where the other
                 // bounds are spelled out as blanks and Zs. When given they are zero-filled to
                 // four digits, so that as texts "0005" comes before "0030"; unpadded, "5" would
                 // come after "30".
                 if (!b) {
                     f.leadTimeFrom = QStringLiteral("0005");
                     f.leadTimeTo = QStringLiteral("0030");
                 }
                 f.limit = QDate(2025, 12, 31);
                 f.positive = !b;
                 f.option = option;
                 s << MaterialFamilyProjectedStockSql(QStringLiteral("01"), kUnit, f, DbDialect);
             }
             s << VirtualStockFamilyChooserSql(QStringLiteral("01"), kUnit) << PlannerChooserSql();
             return s;
         }},
        {"SalesFamilyProjectedStockSql",
         [](bool b) {
             // The order bounds are numbers kept as text. The blank upper bound is ten nines and
             // not ten Zs, unlike the family, item and application bounds below, and the lower one
             // goes through ZeroFilledOrder even when empty.
             SalesFamilyFilters f;
             f.orderFrom = ZeroFilledOrder(V(b, "123"));
             f.orderTo = b ? QStringLiteral("9999999999") : ZeroFilledOrder(QStringLiteral("900"));
             f.familyFrom = Padded(b, "SF001", 10);
             f.familyTo = b ? QString(10, u'Z') : Padded(b, "SF900", 10);
             f.itemFrom = Padded(b, "ITEM-0001", 16);
             f.itemTo = b ? QString(16, u'Z') : Padded(b, "ITEM-0900", 16);
             // The two expected dates are empty texts in the blank pass, with no wide bounds put
             // in their place, so the statement has to leave the date condition out or the shape
             // check reports a date made of an empty text.
             f.expectedFrom = V(b, "01032025");
             f.expectedTo = V(b, "31032025");
             f.applicationFrom = Padded(b, "PROD", 15);
             f.applicationTo = b ? QString(15, u'Z') : Padded(b, "PROD-SERIE", 15);
             f.positive = !b;
             const QString company = QStringLiteral("01");
             return QStringList{SalesFamilyProjectedStockSql(company, kUnit, f, DbDialect),
                                SalesOrderChooserSql(company, kUnit), SalesApplicationChooserSql(company, kUnit),
                                SalesFamilyChooserSql(company, kUnit)};
         }},
    };
}

// ---- planning ---------------------------------------------------------------------------

std::vector<Builder> PlanningBuilders()
{
    return {
        {"Application locks",
         [](bool b) {
             // The order is part of the test. The second call asks for the lock that the first has
             // just taken for the same key and program, and the releases follow the takes, from
             // the narrowest, one order, to the widest, a whole program. The number sequence is
             // heard at the end.
             return Sent([b] {
                 NoWait wait;
                 DbConnection& db = SessionDatabase();
                 const QString key = LockKey(V(b, "ITEM-0001"));
                 TakeWaitingLock(db, DbDialect, kUser, QStringLiteral("ENGAITCD"), key, kLockProgramProductionOrders, wait);
                 TakeRefusingLock(db, DbDialect, kUser, QStringLiteral("ENGAITCD"), key, kLockProgramProductionOrders);
                 TakeOrderDeletionLocks(db, DbDialect, kUser, V(b, "0000000123"), V(b, "ITEM-0001"));
                 ReleaseOrderDeletionLocks(db, kUser, V(b, "0000000123"), V(b, "ITEM-0001"));
                 ReleaseLock(db, kUser, QStringLiteral("ENGAITCD"), key, kLockProgramProductionOrders);
                 ReleaseLocksOfTable(db, kUser, QStringLiteral("ENGAITCD"), kLockProgramProductionOrders);
                 ReleaseLocksOfProgram(db, kUser, kLockProgramProductionOrders);
                 NextDocumentNumber(db, DbDecimalSeparator, QStringLiteral("OP"), QStringLiteral("01"), kUnit);
                 AdvanceSequence(db, DbDecimalSeparator, QStringLiteral("OP"), QStringLiteral("01"), kUnit,
                                 QStringLiteral("0000000124"));
             });
         }},
        {"Generation checks",
         [](bool b) {
             // Runs before the order generation in the list, so SeedPlant has not yet written its
             // items in this pass. The need date in the typical pass, 14032025, is the same day as
             // the current date given beside it, 20250314, in the other form.
             return Sent([b] {
                 DbConnection& db = SessionDatabase();
                 CheckItemForGeneration(db, DbDecimalSeparator, QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16));
                 ApplicationForOrders(db, QStringLiteral("01"), kUnit, Padded(b, "PROD-SERIE", 15));
                 CheckNeedDate(db, QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16), V(b, "14032025"),
                               QStringLiteral("20250314"));
                 IsProductInUseByOtherUser(db, QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16), kUser);
             });
         }},
        {"Order deletion",
         [](bool b) {
             // An order number left blank is ten zeros here, not an empty text. The list of
             // deletions is taken twice, once with the default sweep and once with OwnEvents,
             // because the choice changes which events the statements go after.
             QStringList s = OrderDeletionStatements(QStringLiteral("01"), kUnit, V(b, "0000000123", "0000000000"),
                                                     Padded(b, "ITEM-0001", 16), kUser, QStringLiteral("20250314"));
             s << OrderDeletionStatements(QStringLiteral("01"), kUnit, V(b, "0000000123", "0000000000"),
                                          Padded(b, "ITEM-0001", 16), kUser, QStringLiteral("20250314"),
                                          FirmEventSweep::OwnEvents);
             // The reads go first and DeleteProductionOrder last, since a delete that worked would
             // leave the reads nothing to find. The deletion statements have already been taken
             // directly above, so they are read even on a dialect where the routine stops early.
             s << Sent([b] {
                 DbConnection& db = SessionDatabase();
                 const QString order = V(b, "0000000123", "0000000000");
                 ReadOrderStatus(db, QStringLiteral("01"), kUnit, order);
                 FindRunPlace(db, QStringLiteral("01"), kUnit, order);
                 ReadRunMembers(db, QStringLiteral("01"), kUnit, order);
                 IsDeletableRunMember(db, QStringLiteral("01"), kUnit, order);
                 DeleteProductionOrder(db, DbDialect, order, Padded(b, "ITEM-0001", 16), QStringLiteral("01"), kUnit, kUser,
                                       [](const BoxMessage&) {});
             });
             return s;
         }},
        {"Order generation",
         [](bool b) {
             // The row and the routing are filled by hand because no run has made them yet. The
             // item revision is '01' and the routing revision '02', two values that can be told
             // apart in the text when a failure prints the statement.
             WorkRow row;
             row.product = Padded(b, "ITEM-0001", 16);
             row.item = Padded(b, "ITEM-0002", 16);
             row.revision = QStringLiteral("01");
             row.status = QStringLiteral("P");
             OrderRouting routing;
             routing.revision = QStringLiteral("02");
             routing.registeredBy = kUser;
             routing.effectedBy = kUser;
             QStringList s = RoutingCopies(QStringLiteral("01"), kUnit, QStringLiteral("0000000123"), row, routing,
                                           QStringLiteral("20250314"), DbDialect);
             // Read here with a given order number. Further down LoadGeneratedOrders is heard with
             // the origin the run itself gave out, so the same listing is met with a made-up
             // origin and with a real one.
             s << GeneratedOrdersSql(QStringLiteral("01"), kUnit, kUser, V(b, "0000000123", "0000000000"));
             // A run that orders: the plant first, then the run and what it leaves.
             const QDate need = QDate::currentDate().addDays(30);
             // Called outside Sent, so a fixture row that fails raises and is not swallowed. It
             // can run once per database without clashing with its own keys, which holds because
             // each pass opens a new TestDb and this builder appears once in the list.
             SeedPlant(need);
             // The whole life of a generation run in one lambda. The run object is made inside it
             // because it holds the request and the lock wait, both local here, and the calls
             // after the generation depend on what the run has left in the database.
             s << Sent([&] {
                 NoWait wait;
                 GenerationRequest request;
                 request.company = QStringLiteral("01");
                 request.user = kUser;
                 request.dialect = DbDialect;
                 request.decimalSeparator = DbDecimalSeparator;
                 request.unit = kUnit;
                 // Written out in full and not passed through Padded, so the blank pass also names
                 // the seeded product and the run still has something to order. What the blank
                 // pass empties is the application, and it also leaves the explosion into
                 // components off.
                 request.product = QStringLiteral("ITEM-0001       ");
                 request.releasedRevision = QStringLiteral("01");
                 request.application = Padded(b, "PROD-SERIE", 15);
                 request.quantity = QStringLiteral("10");
                 // The same date that was given to SeedPlant, now as year, month and day. A date
                 // outside the seeded calendar would find no working days to schedule on.
                 request.needDate = need.toString(QStringLiteral("yyyyMMdd"));
                 request.explode = !b;
                 GenerationRun run(SessionDatabase(), request, wait);
                 GenerateProductionOrders(run);
                 // Needs runOrigin, so it has to follow the generation. The reads after it look at
                 // the rows the run worked with, and the clean-up comes last because it would take
                 // those rows away from them.
                 LoadGeneratedOrders(SessionDatabase(), QStringLiteral("01"), kUnit, kUser, run.runOrigin);
                 ReadPendingWorkRows(SessionDatabase(), QStringLiteral("01"), kUnit, kUser, request.product);
                 FindStructureLoop(run);
                 IsComponentPending(run, QStringLiteral("ITEM-0002       "), QStringLiteral("01"));
                 CleanUpGenerationRun(run);
             });
             // A lambda of its own, so a raise in the run above does not keep the scheduling
             // routines from being heard. They use the calendar rows that SeedPlant wrote, which
             // are still there, as the seeding took place outside the run.
             s << Sent([&] {
                 DbConnection& db = SessionDatabase();
                 const QString start = need.toString(QStringLiteral("yyyyMMdd"));
                 BackScheduleByCycle(db, QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16), start);
                 // Heard with "A" and again with "P", since the letter chooses which calendar is
                 // followed. SeedPlant opens both on the same days, so both calls find working
                 // days.
                 ForwardScheduleByLeadTime(db, QStringLiteral("A"), QStringLiteral("01"), kUnit,
                                           Padded(b, "ITEM-0001", 16), start);
                 ForwardScheduleByLeadTime(db, QStringLiteral("P"), QStringLiteral("01"), kUnit,
                                           Padded(b, "ITEM-0001", 16), start);
                 IsProcedenceTypeX(db, V(b, "X", " "));
             });
             return s;
         }},
        {"Order start changes",
         [](bool b) {
             // The list of orders is not empty in either pass: one order when blank, two
             // otherwise. The statements are thus read with a list of one and a list of two, and
             // an empty IN list is not asked for.
             const QStringList orders = b ? QStringList{QStringLiteral("0000000123")}
                                          : QStringList{QStringLiteral("0000000123"), QStringLiteral("0000000124")};
             QStringList s{RangeOrdersSql(QStringLiteral("01"), kUnit, orders, QStringLiteral("20250301"),
                                          QStringLiteral("20250331")),
                           ChangeableOrdersSql(QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16)),
                           ChangeableOrderChooserSql(QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16))};
             // Runs from the checks to the changes, first for a range and then for a single order.
             // The text of RangeOrdersSql and its two companions has been taken above in case a
             // check raises before the changes are reached.
             s << Sent([&] {
                 DbConnection& db = SessionDatabase();
                 CheckOrderForStartChange(db, QStringLiteral("01"), kUnit, V(b, "0000000123", "0000000000"));
                 CheckRangeNewDate(db, V(b, "20032025"), kToday, QDate(2025, 3, 1));
                 TakenRangeOrders(db, orders, QStringLiteral("01"), kUnit, QStringLiteral("20250301"),
                                  QStringLiteral("20250331"));
                 ChangeStartDatesInRange(db, orders, QStringLiteral("20250301"), QStringLiteral("20250331"),
                                         QStringLiteral("20250320"), QStringLiteral("01"), kUnit, [](const Notice&) {});
                 FindChangeableOrder(db, QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16),
                                     V(b, "0000000123", "0000000000"));
                 CheckNewStartDate(db, V(b, "20032025"), QStringLiteral("20250314"));
                 // The guard is itself a piece of SQL, made for the same company, unit and item as
                 // the change. It has to be given the padded item, or it would guard a different
                 // key from the one being updated.
                 ChangeOrderStartDate(db, V(b, "0000000123", "0000000000"), Padded(b, "ITEM-0001", 16),
                                      QStringLiteral("20250320"), QStringLiteral("01"), kUnit,
                                      ItemOrderGuard(QStringLiteral("01"), kUnit, Padded(b, "ITEM-0001", 16)));
                 // Dependent orders can be found in two ways, through their events and through
                 // their origin, and both are heard for the same order. The two shifts below
                 // repeat that pairing for the writes.
                 DependentOrdersByEvents(db, QStringLiteral("0000000123"), Padded(b, "ITEM-0001", 16),
                                         QStringLiteral("01"), kUnit);
                 DependentOrdersByOrigin(db, QStringLiteral("0000000123"), Padded(b, "ITEM-0001", 16),
                                         QStringLiteral("01"), kUnit);
                 // Handed to both shifts in turn, so the second starts with whatever orders the
                 // first has recorded as moved. Swapping the two calls, or giving each a set of
                 // its own, could change which statements the second one sends.
                 QSet<QString> moved;
                 Notice notice;
                 ShiftOpDatesByEvents(db, QStringLiteral("0000000123"), Padded(b, "ITEM-0001", 16), 3,
                                      QStringLiteral("01"), kUnit, moved, notice);
                 ShiftOpDatesByOrigin(db, QStringLiteral("0000000123"), Padded(b, "ITEM-0001", 16), 3,
                                      QStringLiteral("01"), kUnit, moved, notice);
                 ShiftedStart(db, QStringLiteral("20250314"), 3);
             });
             return s;
         }},
        {"Purchase requisitions",
         [](bool b) {
             // The key is prepared once and used by the direct selects and by the routines, so
             // both speak of the same item. The requisition number is prepared in the same way
             // inside the lambda.
             const QString item = RequisitionItemKey(V(b, "ITEM-0001"));
             QStringList s{OpenInstalmentsSelect(QStringLiteral("01"), kUnit, item),
                           OpenRequisitionsChooserSelect(QStringLiteral("01"), kUnit, item)};
             s << Sent([&] {
                 DbConnection& db = SessionDatabase();
                 const QString number = RequisitionNumber(V(b, "123"));
                 ReadItemRequisitionParameters(db, DbDecimalSeparator, QStringLiteral("01"), kUnit, item);
                 IsRequisitionOpen(db, QStringLiteral("01"), kUnit, item, number);
                 // Its result is needed further down, as the starting point of the data of the new
                 // instalment, so this call has to come before the save. If it raises, the save
                 // and the change after it are not heard in that pass.
                 const NewRequisitionCheck check = CheckNewRequisition(db, QStringLiteral("01"), kUnit, item, kUser);
                 ReadOpenInstalment(db, DbDecimalSeparator, QStringLiteral("01"), kUnit, item, number, QStringLiteral("01"));
                 InstalmentExists(db, QStringLiteral("01"), kUnit, number, QStringLiteral("01"));
                 NewInstalment entry;
                 entry.company = QStringLiteral("01");
                 entry.unit = kUnit;
                 entry.user = kUser;
                 entry.item = item;
                 entry.number = number;
                 entry.instalment = QStringLiteral("01");
                 entry.needDate = QStringLiteral("20250320");
                 entry.quantity = Decimal(10);
                 entry.today = QStringLiteral("20250314");
                 entry.unitOfMeasure = QStringLiteral("PC");
                 // The requisition's data as the check reads them from the ERP's rows: padded codes.
                 entry.data = check.data;
                 // These lines replace what the check read with padded codes, so that the insert
                 // is built with filled columns whatever rows the test database holds. Each text
                 // carries its own blanks, as in the ten characters of "4100      ".
                 entry.data.revision = QStringLiteral("01");
                 entry.data.documentStatus = QStringLiteral("AT");
                 entry.data.buyer = QStringLiteral("02");
                 entry.data.destination = QStringLiteral("01");
                 entry.data.account = QStringLiteral("4100      ");
                 entry.data.fiscalClass = QStringLiteral("84         ");
                 entry.data.application = QStringLiteral("PROD-SERIE     ");
                 entry.data.requester = QStringLiteral("ALMOX   ");
                 // The save comes before the change because the change names the same number and
                 // instalment '01'. It moves the date from 20250320 to 20250321 and the quantity
                 // from 10 to 12, so both differ from what was just saved.
                 SaveNewInstalment(db, DbDecimalSeparator, entry);
                 InstalmentChange change;
                 change.company = QStringLiteral("01");
                 change.unit = kUnit;
                 change.item = item;
                 change.number = number;
                 change.instalment = QStringLiteral("01");
                 change.needDate = QStringLiteral("20250321");
                 change.quantity = Decimal(12);
                 SaveInstalmentChange(db, DbDecimalSeparator, change);
                 // Takes the quantity 12 of the changed instalment, not the 10 it was first saved
                 // with, so the amounts are asked for as they stand after the change.
                 ApprovalAmountsOf(db, DbDecimalSeparator, QStringLiteral("01"), kUnit, item, Decimal(12));
             });
             return s;
         }},
        {"Quality lots",
         [](bool b) {
             // The mask is set by hand from the pass and the result of LoadLotMask is left unused:
             // its select is wanted, while the mask that GenerateNextLot works with must be the
             // typical or the empty one whatever the database holds.
             return Sent([b] {
                 NoWait wait;
                 LotSettings settings;
                 settings.lotMask = V(b, "AA999999");
                 LoadLotMask(SessionDatabase(), QStringLiteral("01"), kUnit);
                 GenerateNextLot(SessionDatabase(), settings, QStringLiteral("01"), kUnit, kUser, DbDialect,
                                 DbDecimalSeparator, Padded(b, "ITEM-0001", 16), QStringLiteral("0000000123"),
                                 kLockProgramProductionOrders, wait);
             });
         }},
        {"Sales-order dates",
         [](bool b) {
             // One sales order in the blank pass and two in the typical one, as in the order
             // changes above, so a list of one and a list of two are read and an empty one is not.
             const QStringList orders = b ? QStringList{QStringLiteral("0000000055")}
                                          : QStringList{QStringLiteral("0000000055"), QStringLiteral("0000000056")};
             QStringList s{InstalmentsInRangeSql(QStringLiteral("01"), kUnit, orders, QStringLiteral("20250301"),
                                                 QStringLiteral("20250331"))};
             // The single instalment is looked for and written first, and the range follows. The
             // dates here are already in the stored form, year first, because the checks of typed
             // dates belong to other calls.
             s << Sent([&] {
                 DbConnection& db = SessionDatabase();
                 FindChangeableInstalment(db, QStringLiteral("01"), kUnit, SalesOrderNumberField(V(b, "55")),
                                          Padded(b, "ITEM-0001", 16), QStringLiteral("001"), QStringLiteral("001"));
                 RangeNewDateRefusal(db, QStringLiteral("20250320"), QStringLiteral("20250314"));
                 WriteExpectedDate(db, QStringLiteral("01"), kUnit, QStringLiteral("0000000055"), QStringLiteral("001"),
                                   QStringLiteral("001"), Padded(b, "ITEM-0001", 16), QStringLiteral("20250320"));
                 ChangeExpectedDatesInRange(db, QStringLiteral("01"), kUnit, orders, QStringLiteral("20250301"),
                                            QStringLiteral("20250331"), QStringLiteral("20250320"));
             });
             return s;
         }},
    };
}

// ---- mail -------------------------------------------------------------------------------

std::vector<Builder> MailBuilders()
{
    return {
        {"MailQuerySql",
         [](bool b) {
             // Three of the four combinations of sent and received are tried. The fourth, with
             // neither ticked, is left out, so no text is read for a query that asks for no mail
             // at all.
             QStringList s;
             for (const auto& [sent, received] : {std::pair{true, true}, std::pair{true, false},
                                                   std::pair{false, true}}) {
                 MailQueryFilters f;
                 f.sent = sent;
                 f.received = received;
                 // The screen refuses date bounds on a dialect without date-time literals.
                 const bool dates = !b && MailQueryDatesSupported(DbDialect);
                 // The flag is turned round for V, whose first argument means blank: when dates is
                 // false, V(true, ...) gives an empty text. The bounds are therefore empty in the
                 // blank pass, and also in the typical pass on a dialect that cannot take them.
                 f.startDate = V(!dates, "01032025");
                 f.startHour = V(!dates, "0800");
                 f.endDate = V(!dates, "14032025");
                 f.endHour = V(!dates, "1800");
                 f.subject = V(b, "%PEDIDO%");
                 f.body = V(b, "%ENTREGA%");
                 f.from = V(b, "joao%");
                 f.to = V(b, "%compras%");
                 s << MailQuerySql(f, QStringLiteral("ana@horizonte.com.br"), DbDialect);
             }
             // Added once after the loop, because it does not depend on the filters. The queries
             // above are given the address as an argument and do not wait for this read.
             s << Sent([] { ReadOwnMailAddress(SessionDatabase(), kUser); });
             return s;
         }},
        {"Mail users", [](bool b) { return QStringList{AddressBookSql()} + Sent([b] { ReadMailSender(SessionDatabase(), Padded(b, "ANA", 15)); }); }},
        {"GetMailFolder",
         [](bool) { return Sent([] { GetMailFolder(SessionDatabase(), QStringLiteral("E")); GetMailFolder(SessionDatabase(), QStringLiteral("A")); }); }},
        {"SentMailHistorySql",
         [](bool b) {
             // Two addresses in one box, parted by a semicolon and a blank, so the statement has
             // to take the text apart. The second holds an underscore, which a LIKE pattern would
             // read as any one character. In the blank pass the box is empty.
             return QStringList{SentMailHistorySql(QStringLiteral("ana@horizonte.com.br"),
                                                   V(b, "joao@horizonte.com.br; compras_1@acme.com"), DbDialect)};
         }},
        {"Outgoing mail",
         [](bool b) {
             OutgoingMail row;
             row.from = QStringLiteral("ana@horizonte.com.br");
             row.fromName = QStringLiteral("Ana Lúcia");
             row.to = V(b, "joao@horizonte.com.br");
             row.subject = V(b, "Pedido d'água");
             row.body = V(b, "Linha 1\nLinha 2");
             // The path stands in double quotes and has an apostrophe inside it. The double quotes
             // are plain characters within an SQL text; the apostrophe has to be doubled or the
             // literal ends early.
             row.attachment1 = V(b, "\"/home/ana/d'agua.pdf\"");
             // A dialect without a date-time literal queues no mail: the insert is never built.
             if (!OutgoingMailSupported(DbDialect))
                 return Sent([&] { QueueOutgoingMail(SessionDatabase(), row.from, row.fromName, MailTexts(), false, DbDialect); });
             QStringList s{OutgoingMailInsertSql(row, kNow, DbDialect)};
             // The insert is sent within a transaction of its own. Nothing in this lambda commits
             // it, and if it is still open when the lambda is done, Sent rolls it back, so no mail
             // row has to be cleared away.
             s << Sent([&] {
                 DbTransaction t(SessionDatabase());
                 InsertOutgoingMail(t, row, DbDialect);
             });
             // Takes its texts from the row built above, so the insert made directly, the insert
             // in a transaction and the queueing all carry the same apostrophe and line break. The
             // flag given to the queueing follows the pass.
             MailTexts texts;
             texts.to = row.to;
             texts.subject = row.subject;
             texts.body = row.body;
             s << Sent([&] { QueueOutgoingMail(SessionDatabase(), row.from, row.fromName, texts, !b, DbDialect); });
             return s;
         }},
    };
}

// ---- purchasing -------------------------------------------------------------------------

std::vector<Builder> PurchasingBuilders()
{
    return {
        {"Approval limits",
         [](bool b) {
             ApprovalFilters f;
             f.company = QStringLiteral("01");
             f.unit = kUnit;
             f.userFrom = ApprovalFilterText(V(b, "ANA"), 15);
             f.userTo = b ? QString(15, u'Z') : ApprovalFilterText(QStringLiteral("PAULO"), 15);
             f.departmentFrom = ApprovalFilterText(V(b, "COMPRAS"), 8);
             f.departmentTo = b ? QString(8, u'Z') : ApprovalFilterText(QStringLiteral("COMPRAS"), 8);
             // An open period is six zeros and not an empty text, for both bounds, while users and
             // departments are opened with blanks and Zs. The statement has to recognise the zeros
             // as no limit.
             f.periodFrom = V(b, "012025", "000000");
             f.periodTo = V(b, "122025", "000000");
             // The dialect travels inside the filters here and is not an argument of the
             // statement, as it is elsewhere. Forgetting this line would build the limits in
             // whatever dialect the struct starts with.
             f.dialect = DbDialect;
             return QStringList{ApprovalLimitsSql(f), ApprovalPeriodChooserSql(QStringLiteral("01"), kUnit, DbDialect),
                                ApprovalUserChooserSql(), ApprovalDepartmentChooserSql(QStringLiteral("01"))};
         }},
        {"Change requests",
         [](bool b) {
             // The list's filters keep their initial values in the blank pass. The open requests
             // below have filters of their own and are a separate query, though both end up in
             // RequestDetailsSql.
             ChangeRequestFilters f;
             if (!b) {
                 f.buyerFrom = PaddedBuyer(QStringLiteral("01"));
                 f.buyerTo = PaddedBuyer(QStringLiteral("05"));
                 f.orderFrom = PaddedOrder(QStringLiteral("100"));
                 f.orderTo = PaddedOrder(QStringLiteral("900"));
             }
             OpenRequestFilters o;
             // By contract in the typical pass only, so each pass reads one form. The planner
             // bounds are left as the struct has them when blank, while the buyer becomes two
             // blanks.
             o.byContract = !b;
             o.first = V(b, "01032025");
             o.last = V(b, "31032025");
             o.buyer = V(b, "01", "  ");
             if (!b) {
                 o.plannerFrom = QStringLiteral("01");
                 o.plannerTo = QStringLiteral("03");
             }
             // The condition is taken out as a text because RequestDetailsSql is given its WHERE
             // from outside. It is called twice below, with this condition and with that of the
             // open requests, so the details are read joined to both.
             const QString where = ChangeRequestListWhere(QStringLiteral("01"), kUnit, f);
             return QStringList{ChangeRequestListSql(QStringLiteral("01"), kUnit, f),
                                ChangeRequestOrderChooserSql(QStringLiteral("01"), kUnit),
                                ChangeRequestBuyerChooserSql(QStringLiteral("01"), kUnit),
                                OpenChangeRequestsSql(QStringLiteral("01"), kUnit, o, DbDialect),
                                OpenRequestOrderChooserSql(QStringLiteral("01"), kUnit, o.buyer),
                                OpenRequestPlannerChooserSql(QStringLiteral("01"), kUnit, o.buyer),
                                SignedInBuyerSql(kUser),
                                BuyerRequestsSql(QStringLiteral("01"), kUnit, o.buyer),
                                RequestDetailsSql(QStringLiteral("01"), kUnit, where),
                                RequestDetailsSql(QStringLiteral("01"), kUnit,
                                                  OpenChangeRequestsWhere(QStringLiteral("01"), kUnit, o, DbDialect))};
         }},
        {"Change request closing",
         [](bool b) {
             return Sent([b] {
                 DbConnection& db = SessionDatabase();
                 // A request is known by company, unit, type, order, item, instalment and date
                 // together, and the same key goes to the two reads and to the write. With an
                 // empty order box the number is made from "0".
                 const ClosingKey key = MakeClosingKey(QStringLiteral("01"), kUnit, QStringLiteral("N"),
                                                       V(b, "123", "0"), QStringLiteral("001"), QStringLiteral("01"),
                                                       QStringLiteral("20250310"));
                 LoadClosingRequest(db, key);
                 ReadClosingUser(db, kUser);
                 ReadClosingOrderState(db, key);
                 ReadSupplierPurchasingAddresses(db, QStringLiteral("F"), V(b, "00012", "     "));
                 // The order is changed in the typical pass only, so the blank pass gives the
                 // closing without a change of date. The new date equals the one loaded, 20 March
                 // 2025, written once as a text and once as a date.
                 ClosingWrite write;
                 write.key = key;
                 write.loadedNewDate = QStringLiteral("20250320");
                 write.changeOrder = !b;
                 write.newDate = QDate(2025, 3, 20);
                 write.revision = QStringLiteral("01");
                 write.observation = V(b, "Fornecedor confirmou d agua");
                 write.user = kUser;
                 write.now = kNow;
                 // The screen refuses the closing where the dialect has no date-time literal.
                 if (!SqlDateTimeLiteral(QStringLiteral("01012000000000"), DbDialect).isEmpty())
                     WriteClosing(db, DbDialect, write);
                 // Stands after the closing as the last thing heard. The dialect is passed along
                 // with the one recipient, since the notices are rows of outgoing mail that hold a
                 // date and time of their own.
                 QueueClosingNotices(db, {QStringLiteral("Ana"), QStringLiteral("ana@horizonte.com.br")},
                                     QStringLiteral("OC 123"), QStringLiteral("Corpo"),
                                     {{QStringLiteral("joao@acme.com"), QStringLiteral("Joao")}}, DbDialect);
             });
         }},
        {"Item requisition detail",
         [](bool b) {
             // The same item is used for the four direct texts and for the reading of the units,
             // so the routine's statement and the one made directly describe the same quotation
             // rows.
             const QString item = Padded(b, "ITEM-0001", 16);
             QStringList s{ItemOpenInstalmentsSql(QStringLiteral("01"), kUnit, item),
                           ItemQuotationsSql(QStringLiteral("01"), kUnit, item),
                           QuotationUnitsSql(QStringLiteral("01"), kUnit, item), AdditionalValueCatalogueSql()};
             s << Sent([&] {
                 ReadQuotationUnits(SessionDatabase(), QStringLiteral("01"), kUnit, item);
                 ReadAdditionalValueCatalogue(SessionDatabase());
             });
             return s;
         }},
        {"Late instalments",
         [](bool b) {
             // Several of the typical ranges have a lower bound and no upper one: supplier,
             // application, buyer and item. A statement that assumed both ends were there would
             // leave a comparison without its value, which the shape check reports.
             LateInstalmentFilters f;
             if (!b) {
                 f.orderTypeFrom = QStringLiteral("N");
                 f.orderTypeTo = QStringLiteral("N");
                 f.supplierCodeFrom = QStringLiteral("00010");
                 f.applicationFrom = Padded(b, "PROD", 15);
                 f.buyerFrom = QStringLiteral("01");
                 f.itemFrom = Padded(b, "ITEM-0001", 16);
                 f.daysMin = 5;
                 f.daysMax = 90;
             }
             // Where the filters can leave the days out, the statement for one supplier is given
             // numbers in both passes: 5 to 90 typically, and 0 to 999999 for an open range.
             QStringList s{LateInstalmentsSql(DbDialect, QStringLiteral("01"), kUnit, QStringLiteral("20250314"), f),
                           LateOrderTypeChooserSql(QStringLiteral("01"), kUnit),
                           LateSupplierChooserSql(QStringLiteral("01"), kUnit),
                           LateApplicationChooserSql(QStringLiteral("01"), kUnit),
                           LateBuyerChooserSql(QStringLiteral("01"), kUnit),
                           PurchasingAddressesSql(QStringLiteral("F"), V(b, "00012", "     ")),
                           SupplierLateInstalmentsSql(DbDialect, QStringLiteral("01"), kUnit,
                                                      QStringLiteral("20250314"), QStringLiteral("F"),
                                                      V(b, "00012", "     "), b ? 0 : 5, b ? 999999 : 90)};
             // The key is built inside the lambda with an order number of ten digits, ten zeros
             // when blank. The update is heard even when it finds no row, because an UPDATE that
             // matches nothing is still sent.
             s << Sent([b] {
                 InstalmentKey key{QStringLiteral("01"), kUnit, QStringLiteral("N"), V(b, "0000000123", "0000000000"),
                                   QStringLiteral("001"), QStringLiteral("01")};
                 ChangeExpectedDate(SessionDatabase(), key, QDate(2025, 3, 20), kUser, kNow);
             });
             return s;
         }},
        {"OpenRequisitionsSql",
         [](bool b) {
             // The typical filters leave half of two ranges open: a family with no upper end and
             // an application with no lower end. Together with the late and quoted ticks this
             // shows that each condition stands without its partner.
             OpenRequisitionFilters f;
             f.issueFrom = V(b, "20250101");
             f.issueTo = V(b, "20250314");
             if (!b) {
                 f.familyFrom = Padded(b, "ACO", 10);
                 f.applicationTo = Padded(b, "PROD-SERIE", 15);
                 f.late = true;
                 f.quoted = true;
             }
             f.effected = !b;
             return QStringList{OpenRequisitionsSql(QStringLiteral("01"), kUnit, QStringLiteral("20250314"), f),
                                RequisitionFamilyChooserSql(),
                                RequisitionApplicationChooserSql(QStringLiteral("01"), kUnit)};
         }},
        {"Supplier contact notes",
         [](bool b) {
             // The note is known by its date and time as well as by the partner, so the fixed
             // values here let the insert, the change and the delete below reach the same row.
             const ContactNoteKey key = NoteKey(QStringLiteral("01"), kUnit, QStringLiteral("F"), V(b, "00012", "     "),
                                                QStringLiteral("14032025"), QStringLiteral("103015"));
             QStringList s{ContactNoteListSql(key)};
             // Insert, change and delete follow one another on one key, so the later ones have a
             // row to work on when the insert was taken, and the delete leaves none behind. The
             // first text has a line break in it, which must stay inside its literal.
             s << Sent([&] {
                 DbConnection& db = SessionDatabase();
                 FindContactNote(db, key);
                 ReadNoteText(db, key);
                 InsertContactNote(db, key, V(b, "Joao"), V(b, "Entrega d agua"), kUser, V(b, "Linha 1\nLinha 2"));
                 ChangeContactNote(db, key, V(b, "Joao"), V(b, "Linha 3"));
                 DeleteContactNote(db, key);
             });
             return s;
         }},
    };
}

// ---- freight ----------------------------------------------------------------------------

FreightDocumentKey DocumentKey(bool b)
{
    // The second part is a key of 44 digits, the width that the range boxes for such keys use
    // below. Both parts go through the screen's own functions, so the blank pass has the form
    // these give to an empty box and not a bare empty text.
    return {QStringLiteral("01"), kUnit, DocumentNote(V(b, "1001")),
            FreightDocumentKeyText(V(b, "35250311222333000144570010000012341000012345"))};
}

std::vector<Builder> FreightBuilders()
{
    return {
        {"Carrier expenses",
         [](bool b) {
             // The boxes as the screen's check leaves them: padded, the note zero-filled.
             CarrierExpenseFilters f;
             // Fourteen digits here and the first eight of them, 98765432, in the carrier check
             // below: the filter carries the full number, the check only its root.
             f.carrier = V(b, "98765432000110");
             f.issueFrom = V(b, "01032025");
             f.issueTo = V(b, "31032025");
             // Both bounds are the same state in the typical pass, so the range holds a single
             // value. The city range starts at a name with an apostrophe and ends at a later one,
             // as S-A sorts before S-O.
             f.stateFrom = RangeBoxText(V(b, "SP"), 2);
             f.stateTo = RangeBoxText(V(b, "SP"), 2);
             f.cityFrom = RangeBoxText(V(b, "SANTA BARBARA D'OESTE"), 30);
             f.cityTo = RangeBoxText(V(b, "SOROCABA"), 30);
             f.conditionFrom = RangeBoxText(V(b, "CIF"), 80);
             f.conditionTo = RangeBoxText(V(b, "FOB"), 80);
             f.companyFrom = RangeBoxText(V(b, "01"), 2);
             f.companyTo = RangeBoxText(V(b, "02"), 2);
             f.unitFrom = RangeBoxText(V(b, "MATRIZ"), 8);
             f.unitTo = RangeBoxText(V(b, "MATRIZ"), 8);
             f.noteFrom = RangeNoteText(V(b, "1000"));
             f.noteTo = RangeNoteText(V(b, "9999"));
             QStringList s{CarrierCheckSql(V(b, "98765432"), kUser)};
             // Four summaries with two statements each, the rows and the group totals, make eight.
             // With the check before and the five choosers after, this builder gives fourteen
             // statements a pass.
             for (const CarrierSummary summary : {CarrierSummary::Note, CarrierSummary::State, CarrierSummary::StateCity,
                                                  CarrierSummary::TransportCondition})
                 s << CarrierExpensesSql(f, summary, kUser, DbDialect) << CarrierGroupTotalsSql(f, summary, kUser, DbDialect);
             s << CarrierChooserSql(kUser, DbDialect)
               << CarrierNoteChooserSql(f.companyFrom, f.companyTo, f.unitFrom, f.unitTo, kUser)
               << CarrierStateChooserSql() << CarrierCityChooserSql() << CarrierConditionChooserSql();
             return s;
         }},
        {"CT-e note expenses",
         [](bool b) {
             // Six ranges of two bounds each, with dates for the note and for the CT-e apart.
             // Empty dates are left as empty texts, while the other boxes are padded or filled
             // even when blank, so only the date conditions can drop out.
             CteNoteFilters f;
             f.companyFrom = RangeBoxText(V(b, "01"), 2);
             f.companyTo = RangeBoxText(V(b, "02"), 2);
             f.unitFrom = RangeBoxText(V(b, "MATRIZ"), 8);
             f.unitTo = RangeBoxText(V(b, "MATRIZ"), 8);
             f.noteFrom = RangeNoteText(V(b, "1000"));
             f.noteTo = RangeNoteText(V(b, "9999"));
             f.noteIssueFrom = V(b, "01032025");
             f.noteIssueTo = V(b, "31032025");
             f.cteIssueFrom = V(b, "01032025");
             f.cteIssueTo = V(b, "31032025");
             // The two keys are alike but for their last two digits, 45 and 99, so the range is
             // narrow and in the right order as text.
             f.keyFrom = RangeBoxText(V(b, "35250311222333000144570010000012341000012345"), 44);
             f.keyTo = RangeBoxText(V(b, "35250311222333000144570010000012341000012399"), 44);
             f.typeFrom = RangeBoxText(V(b, "FRETE PESO"), 50);
             f.typeTo = RangeBoxText(V(b, "PEDAGIO"), 50);
             // A document of the list: its key and note as read.
             const QString key = QStringLiteral("35250311222333000144570010000012341000012345");
             // The same document in both passes: a row already picked from the list has its key,
             // so there is no blank form of it to read.
             CteDocumentRef document{QStringLiteral("01"), kUnit, key, QStringLiteral("N")};
             return QStringList{CteNoteExpensesSql(f, kUser, DbDialect),
                                CteObservationSql(QStringLiteral("01"), kUnit, key),
                                CteNoteAttachmentSql(document, QStringLiteral("0000001001")),
                                CteNoteChooserSql(f.companyFrom, f.companyTo, f.unitFrom, f.unitTo, kUser),
                                CteKeyChooserSql(f.companyFrom, f.companyTo, f.unitFrom, f.unitTo, kUser),
                                CteExpenseTypeChooserSql(f.companyFrom, f.companyTo, f.unitFrom, f.unitTo, kUser)};
         }},
        {"Expense types",
         [](bool b) {
             // The third member follows the pass, true in the typical one, so the insert and the
             // update are read with both values of the flag. The name holds an apostrophe and is
             // used again in the statements on the document's lines.
             ExpenseType type{ExpenseTypeCode(V(b, "07")), ExpenseTypeName(V(b, "DESPACHO D'AGUA")), !b};
             const FreightDocumentKey key = DocumentKey(b);
             QStringList s{ExpenseTypeSql(type.code),
                           NeighbourExpenseTypeSql(ExpenseTypeNavigationCode(V(b, "07")), true),
                           NeighbourExpenseTypeSql(ExpenseTypeNavigationCode(V(b, "07")), false),
                           ExpenseTypeListSql(),
                           ExpenseTypeChooserSql(),
                           ActiveExpenseTypeChooserSql(),
                           InsertExpenseTypeSql(type, kToday, kUser, DbDialect),
                           DeleteExpenseTypeSql(type.code),
                           OtherTypesWithNameSql(type.name, type.code),
                           ManualLinesOfNameSql(type.name),
                           LineTypeSql(type.code),
                           DocumentLineSql(key, type.name),
                           DocumentLineListSql(key),
                           DocumentLinesTotalSql(key),
                           InsertDocumentLineSql(key, type.name, V(b, "12.50", "0.00"), DbDecimalSeparator),
                           UpdateDocumentLineSql(key, type.name, V(b, "12.50", "0.00"), DbDecimalSeparator),
                           DeleteDocumentLineSql(key, type.name)};
             // The name given as the former one, DESPACHO, differs from the name in the type, so
             // the typical pass reads a renaming. In the blank pass both names are made from an
             // empty text and are equal.
             s << UpdateExpenseTypeSql(type, ExpenseTypeName(V(b, "DESPACHO")), kToday, kUser, DbDialect);
             return s;
         }},
        {"Freight by CT-e",
         [](bool b) {
             NdfFilters f;
             f.companyFrom = DocumentCompany(V(b, "01"));
             f.companyTo = DocumentCompany(V(b, "02"));
             f.unitFrom = DocumentUnit(V(b, "MATRIZ"));
             f.unitTo = DocumentUnit(V(b, "MATRIZ"));
             f.noteFrom = DocumentNote(V(b, "1000"));
             f.noteTo = DocumentNote(V(b, "9999"));
             f.noteIssueFrom = V(b, "01032025");
             f.noteIssueTo = V(b, "31032025");
             f.cteFrom = V(b, "01032025");
             f.cteTo = V(b, "31032025");
             f.typeFrom = ExpenseTypeName(V(b, "FRETE PESO"));
             f.typeTo = ExpenseTypeName(V(b, "PEDAGIO"));
             f.user = kUser;
             QStringList s;
             // Counts through the modes as integers, so it relies on their values being
             // consecutive. A mode given a value beyond CarrierGroup would not be reached unless
             // this bound moves with it.
             for (int mode = NdfMode::Detailed; mode <= NdfMode::CarrierGroup; ++mode) {
                 s << NdfMainSql(mode, f, DbDialect) << NdfTotalsSql(mode, f, DbDialect);
                 // Heard once per mode with fresh totals, so the sums of one mode do not run into
                 // the next. The first callback answers 1 whenever it is asked for a row and the
                 // second drops the fields, which is enough for the reading to go on without a
                 // grid.
                 s << Sent([&] {
                     NdfTotals totals;
                     FillNdfRows(SessionDatabase(), mode, f, DbDialect, DbDecimalSeparator,
                                 {[] { return 1; }, [](int, NdfField, int, QStringView, QStringView) {}}, totals);
                 });
             }
             // None of these depends on the mode, so they are added once after the loop. Two of
             // the choosers are the ones used by the CT-e note expenses and give the same text for
             // equal bounds.
             s << NdfGroupNamesSql(DbDialect) << FreightCompanyChooserSql()
               << FreightUnitChooserSql(f.companyFrom, f.companyTo)
               << CteNoteChooserSql(f.companyFrom, f.companyTo, f.unitFrom, f.unitTo, kUser)
               << CteExpenseTypeChooserSql(f.companyFrom, f.companyTo, f.unitFrom, f.unitTo, kUser)
               << NdfObservationSql(QStringLiteral("01"), kUnit, QStringLiteral("0000001001"))
               << NdfAttachmentSql(QStringLiteral("01"), kUnit, QStringLiteral("0000001001"),
                                   QStringLiteral("35250311222333000144570010000012341000012345"), QStringLiteral("N"));
             return s;
         }},
        {"Freight documents",
         [](bool b) {
             const FreightDocumentKey key = DocumentKey(b);
             ManualDocumentFields fields;
             fields.number = DocumentNumber(V(b, "1234"));
             fields.carrierNumber = V(b, "098765432000110");
             fields.carrierName = V(b, "TRANSPORTES D'OESTE");
             fields.nature = DocumentNature(V(b, "FRETE SOBRE COMPRAS"));
             // Amounts in the form of the screen, with a point for thousands and a comma for
             // decimals: "1.250,00" is 1250. The insert and the update also take
             // DbDecimalSeparator, so the change from the typed form to the database's form takes
             // place inside them. Blank amounts are "0,00" and not empty.
             fields.freight = V(b, "1.250,00", "0,00");
             fields.billed = V(b, "1.250,00", "0,00");
             // The emission date has a value in both passes, as the fixed current day stands in
             // for an empty box. The other texts of the form do become empty.
             fields.emission = V(b, "10032025", "14032025");
             fields.observation = DocumentObservation(V(b, "Entrega d'agua"));
             fields.attachment = V(b, "/home/ana/cte 1234.pdf");
             // Goes from the widest read, by company, to one document, and then through choosers,
             // neighbours and writes. The neighbouring note is asked for in both directions, and
             // the insert and update are given the same fields.
             QStringList s{CompanyDocumentsSql(key.company),
                           UnitDocumentsSql(key.company, key.unit),
                           NoteDocumentsSql(key.company, key.unit, key.note),
                           DocumentSql(key),
                           FreightDocCompanyChooserSql(),
                           FreightDocUnitChooserSql(V(b, "01")),
                           FreightDocNoteChooserSql(V(b, "01"), V(b, "MATRIZ")),
                           FreightDocKeyChooserSql(V(b, "01"), V(b, "MATRIZ"), V(b, "1001")),
                           FreightDocNatureChooserSql(),
                           NoteDocumentListSql(key.company, key.unit, key.note),
                           DocumentLinesSql(key, QStringLiteral("S")),
                           NeighbourNoteSql(key.company, key.unit, key.note, true, DbDialect),
                           NeighbourNoteSql(key.company, key.unit, key.note, false, DbDialect),
                           CarrierSql(QStringLiteral("T"), CarrierCode(V(b, "10"))),
                           InsertManualDocumentSql(key, fields, kUser, kToday, DbDialect, DbDecimalSeparator),
                           UpdateManualDocumentSql(key, fields, kUser, kToday, DbDialect, DbDecimalSeparator)};
             s << DeleteDocumentSql(key, QStringLiteral("S"));
             s << Sent([&] { FindCarrierCode(SessionDatabase(), V(b, "098765432000110")); });
             return s;
         }},
        {"Freight query bounds",
         [](bool b) {
             QStringList s;
             // DocumentDateBound gives a piece of a condition and not a statement, so it is hung
             // on a small SELECT that already has one term after its WHERE. The piece has to bring
             // its own AND. Lower and upper bound are read apart, since they may be written
             // differently.
             for (const bool upper : {false, true})
                 s << QStringLiteral("SELECT * FROM InfoDadosNRMCTE WHERE EMPRESA = '01'") +
                          DocumentDateBound(QStringLiteral("InfoDadosNRMCTE.DATA_RECEBTO"), QStringLiteral("14032025"),
                                            upper, DbDialect);
             s << FreightCompanyChooserSql()
               << FreightUnitChooserSql(RangeBoxText(V(b, "01"), 2), RangeBoxText(V(b, "02"), 2));
             return s;
         }},
        {"CT-e import",
         [](bool b) {
             // A document as the import would have read it. The blank pass empties only the nature
             // of operation and the observation; company, keys and amounts stay, so the storing
             // routine has enough to go on in both passes.
             ImportedCte cte;
             cte.takerCode = QStringLiteral("3");
             cte.cteKey = QStringLiteral("35250311222333000144570010000012341000012345");
             cte.takerCnpj = QStringLiteral("11222333000144");
             cte.company = QStringLiteral("01");
             cte.unit = kUnit;
             cte.natureOfOperation = V(b, "PRESTACAO D'AGUA");
             cte.cteNumber = QStringLiteral("1234");
             cte.observation = V(b, "Obs.");
             cte.carrierCnpj = QStringLiteral("98765432000110");
             cte.carrierCpf = QStringLiteral("00000000000");
             cte.carrierName = QStringLiteral("TRANSPORTES D'OESTE");
             cte.receiptDate = QStringLiteral("10/03/2025");
             cte.freightValue = Decimal(100);
             cte.amountToReceive = Decimal(100);
             cte.keys = {{QStringLiteral("35250311222333000144550010000000011000000011"), QStringLiteral("0000001001"),
                          Decimal(1)}};
             // One component that accounts for the whole freight: 100 here and 100 in the freight
             // value above. The name of the carrier has an apostrophe, and so does the file name
             // below.
             cte.components = {{QStringLiteral("FRETE PESO"), Decimal(100)}};
             return Sent([&] {
                 Notice notice;
                 DbConnection& db = SessionDatabase();
                 // A copy, because the search for the company and unit writes what it finds into
                 // it. The document stored at the end is the untouched one, so its values do not
                 // depend on what the test database holds.
                 ImportedCte found = cte;
                 FindTakerCompanyUnit(db, cte.takerCnpj, found, notice);
                 // Also a copy, used by both searches for the receiving note: the second, in the
                 // other mode, starts from what the first left in it.
                 CteKeyEntry entry = cte.keys.first();
                 FindReceivingNote(db, QStringLiteral("01"), kUnit, entry, ReceivingNoteMode::Nrm, notice);
                 FindReceivingNote(db, QStringLiteral("01"), kUnit, entry, ReceivingNoteMode::Complemento, notice);
                 // Comes last, as it is the call that writes. The file name has backslashes and an
                 // apostrophe in it; the doubled backslashes are C++ escapes, so the text itself
                 // has single ones.
                 StoreImportedCte(db, {UserId, DbDialect, DbDecimalSeparator}, cte, QStringLiteral("C:\\CTE\\d'agua.xml"), kNow, [](const QString&) {});
             });
         }},
    };
}

// ---- material statistics ------------------------------------------------------------------

std::vector<Builder> MaterialStatsBuilders()
{
    return {
        {"Lot dwell",
         [](bool b) {
             QStringList s;
             // The flag turns the query from the sales family to the material family, and the
             // family chooser follows it. The open bounds are spelled out here as ten blanks and
             // ten Zs, in the same widths that Padded gives elsewhere.
             for (const bool sales : {true, false}) {
                 LotDwellQuery q;
                 q.company = QStringLiteral("01");
                 q.unit = kUnit;
                 q.salesFamily = sales;
                 q.familyFrom = V(b, "SF001", "          ");
                 q.familyTo = V(b, "SF900", "ZZZZZZZZZZ");
                 q.itemFrom = Padded(b, "ITEM-0001", 16);
                 q.itemTo = b ? QString(16, u'Z') : Padded(b, "ITEM-0900", 16);
                 q.originFrom = V(b, "C", " ");
                 q.originTo = V(b, "F", "Z");
                 q.locationFrom = Padded(b, "A01", 10);
                 q.locationTo = b ? QString(10, u'Z') : Padded(b, "B99", 10);
                 q.dateFrom = V(b, "01012025");
                 q.dateTo = V(b, "14032025");
                 // The moment up to which a lot's stay is counted is fixed, so the text does not
                 // change with the clock. It is passed as a value, and the dialect decides how it
                 // is written into the statement.
                 q.now = kNow;
                 s << LotDwellSql(q, DbDialect) << DwellFamilyChooserSql(sales);
             }
             s << LotMovementSql(QStringLiteral("01"), kUnit, Padded(b, "A01", 10), Padded(b, "ITEM-0001", 16),
                                 V(b, "L0001", "          "), DbDialect);
             return s;
         }},
        {"Material histories",
         [](bool b) {
             QStringList s;
             // Three kinds and four modes give twelve queries, and each of them may add more than
             // one statement. The month is the same in both passes, because the periods of the
             // four modes are counted from it.
             for (const HistoryKind kind : {HistoryKind::Consumption, HistoryKind::Return, HistoryKind::Entry}) {
                 for (const HistoryMode mode : {HistoryMode::Average, HistoryMode::Total, HistoryMode::LastYear,
                                                HistoryMode::ThisYear}) {
                     HistoryQuery q;
                     q.kind = kind;
                     q.company = QStringLiteral("01");
                     q.unit = kUnit;
                     q.familyFrom = Padded(b, "ACO", 10);
                     q.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
                     q.originFrom = Padded(b, "C", 1);
                     q.originTo = b ? QStringLiteral("Z") : QStringLiteral("F");
                     q.month = QStringLiteral("032025");
                     q.mode = mode;
                     // Planned items are asked for in the typical pass only. Together with the
                     // loops this reads each kind and mode both with and without that condition.
                     q.planned = !b;
                     s << HistoryStatements(q, DbDialect);
                 }
             }
             return s;
         }},
        {"Movement ranking",
         [](bool b) {
             QStringList s;
             // For each side, five groupings with three measures make fifteen, and the unit of
             // measure adds one for the item: sixteen. Both sides give 32 combinations, and with
             // totals and grouped rows there are 64 statements a pass.
             for (const bool shipping : {false, true}) {
                 for (const RankingGrouping grouping : {RankingGrouping::Family, RankingGrouping::Item,
                                                        RankingGrouping::Application, RankingGrouping::Document,
                                                        RankingGrouping::Location}) {
                     for (const RankingMeasure measure : {RankingMeasure::Weight, RankingMeasure::Volume,
                                                          RankingMeasure::Area, RankingMeasure::UnitOfMeasure}) {
                         // The screen offers the unit of measure only per item, the one
                         // grouping that holds a single unit in each group.
                         if (measure == RankingMeasure::UnitOfMeasure && grouping != RankingGrouping::Item)
                             continue;
                         RankingQuery q;
                         q.company = QStringLiteral("01");
                         q.unit = kUnit;
                         q.shipping = shipping;
                         // Counted back from the fixed day and not from the clock, so the twelve
                         // months are the same in each run and a failing statement can be compared
                         // with an earlier one.
                         q.period = RankingPeriodFor(RankingPeriodOption::Last12Months, kNow.date());
                         q.familyFrom = Padded(b, "ACO", 10);
                         q.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
                         q.originFrom = Padded(b, "C", 1);
                         q.originTo = b ? QStringLiteral("Z") : QStringLiteral("F");
                         q.grouping = grouping;
                         q.measure = measure;
                         s << RankingTotalsSql(q, DbDialect) << RankingGroupedSql(q, DbDialect);
                     }
                 }
             }
             return s;
         }},
        {"Product movement",
         [](bool b) {
             QStringList s;
             // Read without and with lots, as the flag may change the columns and the grouping.
             // ProductMovementSql is given no dialect, so its text must hold in all of them as it
             // stands; the period chooser after the loop does take one.
             for (const bool lots : {false, true}) {
                 ProductMovementQuery q;
                 q.company = QStringLiteral("01");
                 q.unit = kUnit;
                 q.familyFrom = Padded(b, "ACO", 10);
                 q.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
                 q.itemFrom = Padded(b, "ITEM-0001", 16);
                 q.itemTo = b ? QString(16, u'Z') : Padded(b, "ITEM-0900", 16);
                 q.documentFrom = Padded(b, "NF", 5);
                 q.documentTo = b ? QString(5, u'Z') : Padded(b, "REQ", 5);
                 // Months as typed, month first and then year, and empty texts when the box is
                 // blank. As plain texts they would not sort by time, for "012025" comes before
                 // "122024".
                 q.monthFrom = V(b, "012025");
                 q.monthTo = V(b, "032025");
                 q.lots = lots;
                 s << ProductMovementSql(q);
             }
             s << MovementPeriodChooserSql(DbDialect);
             return s;
         }},
        {"Statistics choosers and names",
         [](bool b) {
             QStringList s{StatsFamilyChooserSql(), StatsProcedenciaChooserSql(),
                           StatsLocationChooserSql(QStringLiteral("01"), kUnit),
                           StatsDocumentChooserSql(QStringLiteral("01"), kUnit)};
             // The blank pass gives one code made of ten blanks and not an empty list, so an IN
             // list has something in it. The typical pass gives two, one of them with an
             // apostrophe.
             const QStringList codes = b ? QStringList{Blanks(10)}
                                         : QStringList{QStringLiteral("ACO"), QStringLiteral("D'AGUA")};
             // Six kinds of code, each of which may be looked up in a table of its own. A kind
             // added to the enumeration needs a place in this list to have its statement read.
             for (const CodeKind kind : {CodeKind::MaterialFamily, CodeKind::Item, CodeKind::Application,
                                         CodeKind::ProductionDocument, CodeKind::ShippingDocument,
                                         CodeKind::Location})
                 s << DescriptionSql(kind, codes, QStringLiteral("01"), kUnit);
             return s;
         }},
        {"Stock statistics",
         [](bool b) {
             ReceiptsQuery r;
             r.company = QStringLiteral("01");
             r.unit = kUnit;
             r.familyFrom = Padded(b, "ACO", 10);
             r.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
             r.itemFrom = Padded(b, "ITEM-0001", 16);
             r.itemTo = b ? QString(16, u'Z') : Padded(b, "ITEM-0900", 16);
             r.originFrom = Padded(b, "C", 1);
             r.originTo = b ? QStringLiteral("Z") : QStringLiteral("F");
             QStringList s{ReceiptsSql(r)};
             // Two groupings and three options make six statements, after the one for the
             // receipts. The options are bare numbers from 0 to 2 here, so a fourth would not be
             // reached without raising the bound.
             for (const TransactionsBy by : {TransactionsBy::DocumentType, TransactionsBy::Location}) {
                 for (int option = 0; option < 3; ++option) {
                     TransactionsQuery t;
                     t.by = by;
                     t.company = QStringLiteral("01");
                     t.unit = kUnit;
                     // The width depends on what the rows are grouped by, so it is asked for and
                     // not written down. The bounds are padded to it, and the open upper one is
                     // that many Zs.
                     const int width = TransactionsCodeWidth(by);
                     t.from = Padded(b, "A", width);
                     t.to = b ? QString(width, u'Z') : Padded(b, "Z", width);
                     t.option = option;
                     s << TransactionsSql(t);
                 }
             }
             return s;
         }},
    };
}

// ---- inventory and disbursement -------------------------------------------------------------

CodeRange Range(bool b, const char* from, const char* to, int width)
{
    // Range(false, "C", "F", 1) gives "C" to "F", and Range(true, "C", "F", 1) gives one blank to
    // "Z". The initialiser follows the order of CodeRange's members, lower bound first. The second
    // Padded is reached only with b false.
    return {Padded(b, from, width), b ? QString(width, u'Z') : Padded(b, to, width)};
}

std::vector<Builder> InventoryBuilders()
{
    return {
        {"Disbursement",
         [](bool b) {
             // The order forecast has its two dates in both passes, while the requisition forecast
             // below gets empty ones when blank. The typical order filters also leave the lower
             // partner type out although the lower code is there, so a half-filled pair is read.
             OrderForecastFilters o;
             o.initial = QStringLiteral("20250301");
             o.final = QStringLiteral("20250331");
             if (!b) {
                 o.codeFrom = QStringLiteral("00010");
                 o.typeTo = QStringLiteral("F");
                 o.codeTo = QStringLiteral("00090");
             }
             o.currency = QStringLiteral("R$   ");
             RequisitionForecastFilters r;
             r.initial = V(b, "20250301");
             r.final = V(b, "20250331");
             QStringList s{OrderForecastSql(DbDialect, QStringLiteral("01"), kUnit, o),
                           OrderSupplierChooserSql(QStringLiteral("01"), kUnit),
                           PaymentConditionSql(QStringLiteral("01"), kUnit, V(b, "030", "   "), QStringLiteral("N")),
                           RequisitionItemsSql(QStringLiteral("01"), kUnit, r),
                           RequisitionUnitCostSql(QStringLiteral("01"), kUnit),
                           RequisitionInstalmentsSql(QStringLiteral("01"), kUnit)};
             // The price condition is read first, then the rates, then the two forecasts that use
             // them. The forecasts may raise or find no rows, which is why their main statements
             // are also taken directly above.
             s << Sent([&] {
                 DbConnection& db = SessionDatabase();
                 ReadPaymentCondition(db, DbDecimalSeparator, QStringLiteral("01"), kUnit, V(b, "030", "   "), QStringLiteral("N"));
                 // Makes the function that looks up a quotation and calls it at once for one
                 // currency and date. The statement is then heard even if neither forecast meets a
                 // row in a foreign currency.
                 RateCache::QuotationHistory(db, ConnectString)(QStringLiteral("USD  "), QStringLiteral("20250314"));
                 RateCache rates(QStringLiteral("R$   "), RateCache::QuotationHistory(db, ConnectString));
                 OrderForecastSources sources;
                 // Only the address is stored, so the cache has to live as long as the sources do.
                 // It is declared before them in the same block and therefore outlives them. The
                 // second forecast is given the same cache.
                 sources.rates = &rates;
                 ForecastOrders(db, DbDialect, QStringLiteral("01"), kUnit, o, QStringLiteral("20250314"), sources);
                 ForecastRequisitions(db, QStringLiteral("01"), kUnit, r, QStringLiteral("R$   "),
                                      QStringLiteral("20250314"), !b, rates);
             });
             return s;
         }},
        {"Material without application",
         [](bool b) {
             // The four ranges come from Range with the widths 10, 16, 1 and 4. Bounds of the
             // wrong width would still pass the shape check, so the widths have to be kept in step
             // with the columns by hand.
             UnappliedFilters f;
             f.family = Range(b, "ACO", "TUBO", 10);
             f.item = Range(b, "ITEM-0001", "ITEM-0900", 16);
             f.origin = Range(b, "C", "F", 1);
             f.destination = Range(b, "0001", "0099", 4);
             return QStringList{UnappliedMaterialSql(QStringLiteral("01"), kUnit, f), DestinationChooserSql()};
         }},
        {"Obsolete material",
         [](bool b) {
             ObsoleteFilters f;
             f.family = Range(b, "ACO", "TUBO", 10);
             f.item = Range(b, "ITEM-0001", "ITEM-0900", 16);
             // Zero days in the blank pass, against 90 and 60 in the typical one. The ticks for
             // planned items and for where a part is used go the same way, so the conditions they
             // add are read both present and absent.
             f.minimumDays = b ? 0 : 90;
             f.consumptionDays = b ? 0 : 60;
             f.planned = !b;
             f.whereUsed = !b;
             // Worked out from the filters and the fixed day, so it has to come after the filters
             // are filled. Three of the four statements below share these dates.
             const ObsoleteDates dates = ObsoleteQueryDates(kToday, f);
             const QString company = QStringLiteral("01");
             return QStringList{ObsoleteMaterialSql(company, kUnit, f), ForecastConsumptionSql(company, kUnit, f, dates),
                                PastConsumptionSql(company, kUnit, f, dates), WhereUsedSql(company, kUnit, f, dates)};
         }},
        {"Warehouse occupancy",
         [](bool b) {
             QStringList s;
             // Goes through all pairs of summary and measure up to their Count, so a new one
             // placed before Count is picked up without a change here. Each pair gives the test
             // for rows and the main statement, with the ranges the same throughout.
             for (int summary = 0; summary < OccupancySummary::Count; ++summary) {
                 for (int measure = 0; measure < OccupancyMeasure::Count; ++measure) {
                     OccupancyFilters f;
                     f.location = Range(b, "A01", "B99", 10);
                     f.group = Range(b, "G1", "G9", 5);
                     f.family = Range(b, "ACO", "TUBO", 10);
                     f.origin = Range(b, "C", "F", 1);
                     f.summary = summary;
                     f.measure = measure;
                     s << OccupancyExistsSql(QStringLiteral("01"), kUnit, f)
                       << OccupancyMainSql(QStringLiteral("01"), kUnit, f);
                 }
             }
             s << LocationChooserSql(QStringLiteral("01"), kUnit) << LocationGroupChooserSql(QStringLiteral("01"), kUnit);
             return s;
         }},
    };
}

// ---- purchasing statistics ---------------------------------------------------------------

std::vector<Builder> PurchaseStatsBuilders()
{
    return {
        {"Monthly purchasing statistics",
         [](bool) {
             QStringList s{PeriodChooserSql(DbDialect),
                           MonthlyCountsSql(QStringLiteral("01"), kUnit, QDate(2025, 1, 1), QDate(2025, 3, 1))};
             // Starts at the same first month as the direct statement above and counts three,
             // January to March 2025, so both look at the same quarter. Nothing here depends on
             // the pass, which is why the argument has no name.
             s << Sent([] { ReadMonthlyCounts(SessionDatabase(), QStringLiteral("01"), kUnit, QDate(2025, 1, 1), 3); });
             return s;
         }},
        {"Purchase-order summary",
         [](bool b) {
             // Dates are empty when the box is blank, while the code ranges are opened with blanks
             // and Zs. The partner is a range over two columns, type and code, with the parts of
             // each bound kept apart.
             SummaryFilters f;
             f.dateFrom = V(b, "20250101");
             f.dateTo = V(b, "20250331");
             f.orderTypeFrom = Padded(b, "N", 1);
             f.orderTypeTo = b ? QStringLiteral("Z") : QStringLiteral("N");
             f.partnerTypeFrom = Padded(b, "F", 1);
             f.partnerCodeFrom = Padded(b, "00010", 5);
             f.partnerTypeTo = b ? QStringLiteral("Z") : QStringLiteral("F");
             f.partnerCodeTo = b ? QString(5, u'Z') : QStringLiteral("00090");
             f.applicationFrom = Padded(b, "PROD", 15);
             f.applicationTo = b ? QString(15, u'Z') : Padded(b, "PROD-SERIE", 15);
             f.buyerFrom = Padded(b, "01", 2);
             f.buyerTo = b ? QStringLiteral("ZZ") : QStringLiteral("05");
             QStringList s;
             // Four keys with the columns in both orders and the rows once make twelve statements.
             // The order, most or fewest first, is tried for the columns only, as the row
             // statement takes none.
             for (const SummaryKey key : {SummaryKey::OrderType, SummaryKey::Supplier, SummaryKey::Application,
                                          SummaryKey::Buyer}) {
                 s << SummaryColumnSql(DbDialect, QStringLiteral("01"), kUnit, f, key, SummaryOrder::MostOrders)
                   << SummaryColumnSql(DbDialect, QStringLiteral("01"), kUnit, f, key, SummaryOrder::FewestOrders)
                   << SummaryRowSql(DbDialect, QStringLiteral("01"), kUnit, f, key);
             }
             const QString company = QStringLiteral("01");
             s << OrderTypeChooserSql(company, kUnit) << SummarySupplierChooserSql(company, kUnit)
               << SummaryApplicationChooserSql(company, kUnit) << SummaryBuyerChooserSql(company, kUnit);
             return s;
         }},
        {"Purchases per supplier",
         [](bool b) {
             PurchaseFilters f;
             // The months are given in both passes, year first, so they sort as texts. The
             // suppliers stay as the struct has them when blank, and the family and item ranges
             // are opened with blanks and Zs.
             f.monthFrom = QStringLiteral("202501");
             f.monthTo = QStringLiteral("202503");
             if (!b) {
                 f.supplierFrom = QStringLiteral("00010");
                 f.supplierTo = QStringLiteral("00090");
             }
             f.familyFrom = Padded(b, "ACO", 10);
             f.familyTo = b ? QString(10, u'Z') : Padded(b, "TUBO", 10);
             f.itemFrom = Padded(b, "ITEM-0001", 16);
             f.itemTo = b ? QString(16, u'Z') : Padded(b, "ITEM-0900", 16);
             QStringList s{PurchaseMonthsProbeSql(QStringLiteral("01"), kUnit, kUser, f)};
             // The probe before the loop asks whether the months hold anything, and takes no
             // summary; the main statement is then read for each of the three summaries with the
             // same filters.
             for (const PurchaseSummary summary : {PurchaseSummary::Supplier, PurchaseSummary::Item,
                                                   PurchaseSummary::Family})
                 s << PurchasesPerSupplierSql(QStringLiteral("01"), kUnit, kUser, f, summary);
             s << PurchaseSupplierChooserSql(QStringLiteral("01"), kUnit)
               << PurchasePeriodChooserSql(QStringLiteral("01"), kUnit, DbDialect) << PurchaseFamilyChooserSql();
             return s;
         }},
        {"Supplier performance",
         [](bool b) {
             PerformanceFilters f;
             // Open supplier bounds are five zeros and five nines here, not blanks and Zs as in
             // the purchase-order summary. The arrival dates become empty texts.
             f.supplierFrom = V(b, "00010", "00000");
             f.supplierTo = V(b, "00090", "99999");
             f.arrivalFrom = V(b, "20250101");
             f.arrivalTo = V(b, "20250331");
             const QString company = QStringLiteral("01");
             return QStringList{SupplierPerformanceSql(company, kUnit, f, PerformanceModel::Quality),
                                SupplierPerformanceSql(company, kUnit, f, PerformanceModel::Delay),
                                PerformanceSupplierChooserSql(company, kUnit)};
         }},
    };
}

// ---- system administration -------------------------------------------------------------

std::vector<Builder> AdminBuilders()
{
    return {
        {"Users and notifications",
         [](bool b) {
             // The registration is typed in small letters and goes through UserKey, the same way
             // the screen's box does, so the statements are read with the prepared key and not
             // with the raw text.
             return QStringList{ActiveUserSql(UserKey(V(b, "ana"))), ActiveUserChooserSql(),
                                UserNotificationsSql(UserKey(V(b, "ana")))};
         }},
        {"Authorisation report",
         [](bool b) {
             AuthorisationRange typed;
             if (!b)
                 typed = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("ANA"), QStringLiteral("PAULO"),
                          QStringLiteral("CEIQX"), QStringLiteral("GEMQX")};
             // Both passes go through the padding, so the open bounds of the blank pass are the
             // ones this function puts in for empty boxes and are not written out here. The
             // statement for the existence of rows and the report share the result.
             const AuthorisationRange padded = PaddedAuthorisationRange(typed);
             return QStringList{AuthorisationExistsSql(padded), AuthorisationReportSql(padded),
                                AuthorisedCompanyChooserSql(), AuthorisedUserRegistrationChooserSql(),
                                AuthorisedFunctionCodeChooserSql()};
         }},
        {"Company access",
         [](bool b) {
             const QString company = CompanyKey(V(b, "1"));
             // The user whose access is changed. The insert and the update also take UserId, the
             // one who makes the change, so the two must not be swapped. The list is given the raw
             // text, unlike the row statements.
             const QString user = UserKey(V(b, "ana"));
             return QStringList{CompanySql(company),
                                CompanyAccessRowSql(company, user),
                                CompanyAccessListSql(V(b, "ana")),
                                CompanyAccessInsertSql(company, user, SaveDateLiteral(SessionDatabase(), DbDialect), UserId),
                                CompanyAccessUpdateSql(company, user, SaveDateLiteral(SessionDatabase(), DbDialect), UserId),
                                CompanyAccessDeleteSql(company, user),
                                CompanyChooserSql(),
                                GrantedCompanyChooserSql(),
                                CompanyUserChooserSql(CompanyCode)};
         }},
        {"Connections",
         [](bool b) {
             // Filled by position: the lower and upper user, then the lower and upper application.
             // The typical application range has the same code at both ends, so it holds one
             // value.
             ConnectionRange range{ConnectionFilter(V(b, "ANA")), ConnectionFilter(V(b, "PAULO", "ZZZZZZZZZZZZZZZ")),
                                   ConnectionFilter(V(b, "ERPQX")), ConnectionFilter(V(b, "ERPQX", "ZZZZZZZZZZZZZZZ"))};
             return QStringList{ConnectionExistsSql(range), ConnectionListSql(range), ConnectedUserChooserSql(),
                                ApplicationInUseChooserSql()};
         }},
        {"Folder parameters",
         [](bool b) {
             // A folder with backslashes and an apostrophe, and an empty one in the blank pass.
             // Both mail folders are given the same text, which is enough for the shape but would
             // not show the two being exchanged.
             const QString folder = V(b, "C:\\Dados\\d'agua\\Impressos");
             return QStringList{PrintFolderRowSql(),
                                PrintFolderInsertSql(folder, DbDialect),
                                PrintFolderUpdateSql(folder, DbDialect),
                                PrintFolderDeleteSql(),
                                MailFoldersRowSql(),
                                MailFoldersInsertSql(folder, folder, DbDialect),
                                MailFoldersUpdateSql(folder, folder, DbDialect),
                                MailFoldersDeleteSql()};
         }},
        {"Function authorisations",
         [](bool b) {
             const QString user = UserKey(V(b, "ana"));
             const QString function = FunctionCodeKey(V(b, "CEIQXOCA"));
             const QString observation = ObservationText(V(b, "Liberado p/ d'agua"));
             // One object carries all that the copy needs, down to the date literal already
             // written in the dialect. That literal is asked for outside Sent, so the statement it
             // may take is not among those heard here.
             AuthorisationCopy copy;
             copy.origin = user;
             copy.initial = RangeBoundText(V(b, "BETO"));
             copy.final = RangeBoundText(V(b, "PAULO"));
             // Replacing is on in the typical pass and off in the blank one, so the copy is read
             // both with and without the removal of what the target already has.
             copy.replace = !b;
             copy.dateLiteral = SaveDateLiteral(SessionDatabase(), DbDialect);
             copy.company = CompanyCode;
             copy.writer = UserId;
             QStringList s{AuthorisationRowSql(CompanyCode, user, function),
                           AuthorisationListSql(CompanyCode, V(b, "ana")),
                           AuthorisationInsertSql(CompanyCode, user, function, observation, SaveDateLiteral(SessionDatabase(), DbDialect), UserId),
                           AuthorisationUpdateSql(CompanyCode, user, function, observation, SaveDateLiteral(SessionDatabase(), DbDialect), UserId),
                           AuthorisationDeleteSql(CompanyCode, user, function),
                           AuthorisationDeleteAllSql(CompanyCode, user),
                           AuthorisationFunctionChooserSql(),
                           AuthorisedUserChooserSql(CompanyCode),
                           AuthorisedFunctionChooserSql(CompanyCode),
                           CopyTargetsSql(copy)};
             // The target is named in both passes, since a copy is made to one user at a time and
             // a blank one would not come out of the list of targets. The routine after it goes
             // through the targets it finds for itself.
             s << CopyTargetSql(copy, UserKey(QStringLiteral("BETO")));
             s << Sent([&] { CopyAuthorisations(SessionDatabase(), copy); });
             return s;
         }},
        {"Function catalogue",
         [](bool b) {
             // The key is prepared once and used in the row, the neighbours, the writes and the
             // count of uses. The description has an apostrophe, which the insert and the update
             // both have to double.
             const QString code = FunctionCodeKey(V(b, "CEIQXOCA"));
             const QString description = CatalogColumnText(V(b, "4.1-. Ordens de Compra d'agua"));
             return QStringList{FunctionRowSql(code),
                                FunctionNeighbourSql(code, true),
                                FunctionNeighbourSql(code, false),
                                FunctionListSql(),
                                FunctionInsertSql(code, description, V(b, "frmCeiQXOca"), V(b, "CEI")),
                                FunctionUpdateSql(code, description, V(b, "frmCeiQXOca"), V(b, "CEI")),
                                FunctionDeleteSql(code),
                                FunctionUseCountSql(code),
                                FunctionChooserSql()};
         }},
        {"Function search",
         [](bool b) {
             QStringList s;
             // Two restrictions with and without headings make four searches, each giving the
             // mode, the existence test and the list: twelve statements, and the chooser after the
             // loops is the thirteenth.
             for (const bool restricted : {false, true}) {
                 for (const bool headings : {true, false}) {
                     FunctionSearch search;
                     search.company = QStringLiteral("01");
                     search.user = kUser;
                     search.text = V(b, "ORDEM");
                     search.restricted = restricted;
                     search.withHeadings = headings;
                     search.dialect = DbDialect;
                     s << SearchModeSql(search) << SearchExistsSql(search) << SearchListSql(search);
                 }
             }
             // Takes the tables as a freshly made FunctionSearchTables, so the chooser is read for
             // the tables that struct names by itself and not for those of a particular search.
             s << SearchChooserSql(FunctionSearchTables());
             return s;
         }},
    };
}

std::vector<Builder> AllBuilders()
{
    // The order matters, because the builders of one pass share a database: rows that a routine
    // commits are there for the groups that follow. Moving a group can change what later routines
    // find, and with it the statements they send.
    std::vector<Builder> all;
    // The functions are named here one by one. A new group that is written but not added to this
    // list compiles, yet neither of the tests that read the builders would see its statements.
    for (auto part : {CommonBuilders, DialogBuilders, StockParameterBuilders, VirtualStockBuilders, PlanningBuilders,
                      MailBuilders, PurchasingBuilders, FreightBuilders, MaterialStatsBuilders, InventoryBuilders,
                      PurchaseStatsBuilders, AdminBuilders}) {
        // The vector returned by part() is a temporary that the loop keeps alive to its end, so
        // its elements can be moved out. The reference is not const for that reason.
        for (Builder& b : part())
            all.push_back(std::move(b));
    }
    return all;
}

}  // namespace

// The checker itself: what it must find, and forms it must let pass.
TEST(DialectStatements, TheShapeCheckFindsWhatAnEmptyFilterOrAnotherDialectLeaves)
{
    // Most faults stand beside a near twin that must pass, often the same text in another dialect:
    // "||" passes on ORACLE and fails on SQLSERVER, "+" the other way round. An empty text is a
    // fault in a comparison and none in the SET of an UPDATE.
    const struct {
        const char* dialect;
        const char* sql;
        const char* fault;  // a part of the one fault expected; nullptr: none
    } cases[] = {
        {"ORACLE", "SELECT A FROM T WHERE A = 'x' AND B LIKE '%y%' ORDER BY 1", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE A = 'it''s'", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE A = 'x", "unterminated"},
        {"ORACLE", "SELECT COUNT(*) FROM T WHERE (A = 1", "left open"},
        {"ORACLE", "SELECT A FROM T WHERE A = 1)", "closes nothing"},
        {"ORACLE", "SELECT A FROM T WHERE AND A = 1", "dangling AND"},
        {"ORACLE", "SELECT A FROM T WHERE A = 1 AND ORDER BY 1", "AND with nothing after it"},
        {"ORACLE", "SELECT A FROM T WHERE ORDER BY 1", "WHERE with nothing after it"},
        {"ORACLE", "SELECT A FROM T WHERE A = 1 OR", "OR with nothing after it"},
        {"ORACLE", "SELECT A FROM T WHERE A = 1 WHERE B = 2", "second WHERE"},
        {"ORACLE", "SELECT A FROM T WHERE A IN (SELECT B FROM U WHERE C = 1) AND D = 2", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE A >= AND B = 1", "without its value"},
        {"ORACLE", "SELECT A FROM T WHERE A IN ()", "empty IN list"},
        {"ORACLE", "SELECT A, FROM T", "empty item"},
        {"ORACLE", "SELECT A FROM T WHERE A <= ''", "an empty text"},
        {"ORACLE", "SELECT A FROM T WHERE A LIKE ''", "an empty text"},
        {"ORACLE", "SELECT A FROM T WHERE A LIKE '%%'", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE A <> ''", "an empty text"},
        {"ORACLE", "UPDATE T SET A = '' WHERE B = 1", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE A NOT LIKE 'x%' AND B NOT IN ('1')", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE D = TO_DATE('','DDMMYYYY')", "date of an empty text"},
        {"ORACLE", "SELECT A FROM T WHERE D = TO_DATE('14032025','DDMMYYYY')", nullptr},
        {"SQLSERVER", "SELECT A FROM T WHERE D = TO_DATE('14032025','DDMMYYYY')", "TO_DATE outside ORACLE"},
        {"SQLSERVER", "SELECT A FROM T WHERE D = '2025/03/14'", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE D = '2025/03/14'", "'YYYY/MM/DD' date"},
        {"SYBASEANY", "SELECT A FROM T WHERE D = DATE ('2025/03/14')", nullptr},
        {"SYBASESRV", "SELECT A FROM T WHERE D = DATE ('2025/03/14')", "outside SYBASEANY"},
        {"ACCESS", "SELECT A FROM T WHERE D = #03/14/2025#", nullptr},
        {"ORACLE", "SELECT A FROM T WHERE D = #03/14/2025#", "outside ACCESS"},
        {"SQLBASE", "SELECT A FROM T WHERE D = 03/14/2025", nullptr},
        {"ACCESS", "SELECT A FROM T WHERE D = 03/14/2025", "outside SQLBASE"},
        {"ORACLE", "SELECT EMPRESA || UNIDADE FROM InfoDadosNRMCTE", nullptr},
        {"SQLSERVER", "SELECT EMPRESA || UNIDADE FROM InfoDadosNRMCTE", "\"||\" where"},
        {"SQLSERVER", "SELECT EMPRESA + UNIDADE FROM InfoDadosNRMCTE", nullptr},
        {"ORACLE", "SELECT EMPRESA + UNIDADE FROM InfoDadosNRMCTE", "\"+\" joining texts"},
        {"ORACLE", "SELECT SUBSTR(A,1,4) + '/' FROM T", "\"+\" joining texts"},
        {"ORACLE", "SELECT VALOR_FRETE + VALOR_FAT_FRETE FROM InfoDadosNRMCTE", nullptr},
        {"SYBASESRV", "SELECT SUBSTR(A,1,4) FROM T", "SUBSTR where"},
        {"SQLBASE", "SELECT SUBSTRING(A,1,4) FROM T", "SUBSTRING where"},
        {"SQLSERVER", "SELECT GETDATE() FROM T", nullptr},
        {"ORACLE", "SELECT GETDATE() FROM T", "GETDATE() outside"},
        {"SYBASEANY", "SELECT SYSDATE FROM T", "SYSDATE outside"},
        {"SQLSERVER", "SELECT DBO.DATAED(A) FROM T", nullptr},
        {"SQLSERVER", "SELECT DATAED(A) FROM T", "without DBO."},
        {"SYBASESRV", "SELECT DBO.DATAED(A) FROM T", "DBO. outside"},
        {"ORACLE", "SELECT UCASE(A) FROM T", "UCASE outside"},
        {"ORACLE", "SELECT LEN(A) FROM T", "LEN on ORACLE"},
        {"ACCESS", "SELECT TO_CHAR(D,'YYYYMM') FROM T", "TO_CHAR outside"},
    };
    // The statements are made up and run nowhere, so this test needs no database. A check that
    // became too strict shows up in the rows without a fault, and one that became too loose in the
    // others.
    for (const auto& c : cases) {
        // Puts the dialect and the statement in front of each failure message below, for the
        // assertions themselves would show only a count or a yes or no.
        SCOPED_TRACE(std::string(c.dialect) + ": " + c.sql);
        const QStringList faults = SqlShapeFaults(QString::fromUtf8(c.sql), QString::fromLatin1(c.dialect));
        // A null pointer stands for a statement that has to pass. It is tested first because the
        // other branch reads the text behind the pointer.
        if (!c.fault) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'|').toStdString();
        } else {
            // Exactly one fault is asked for, so a single mistake that set off two reports fails
            // as well. It is an ASSERT because first() below needs a list that is not empty; when
            // it fails the test ends there, and the remaining rows are not tried.
            ASSERT_EQ(faults.size(), 1) << faults.join(u'|').toStdString();
            EXPECT_TRUE(faults.first().contains(QString::fromUtf8(c.fault))) << faults.first().toStdString();
        }
    }
}

TEST(DialectStatements, EveryStatementIsWellFormedInEveryDialectWithTypicalAndEmptyFilters)
{
    // Made once, before a database is open or a dialect is set. That works because the builders
    // hold functions which look at the globals when they are called, inside the loops below.
    const std::vector<Builder> builders = AllBuilders();
    int statements = 0;
    // Six dialects with two passes each make twelve rounds, each with its own database. Whatever a
    // round's routines commit goes no further than that round.
    for (const QString& dialect : SqlDialects()) {
        for (const bool blank : {false, true}) {
            // A database of its own for each pass: routines write what their dialect
            // lets the embedded database take.
            TestDb db;
            // The dialect as the connection file gives it: the program's value and its
            // connection's, which the routines that take no dialect read.
            DbDialect = dialect;
            // Set together with the global above, as the two are read by different routines. With
            // only one of them changed, a routine would mix the forms of two dialects in one run.
            // Both have to come after the TestDb, which opens the session with settings of its
            // own.
            SessionDatabase().setDialect(dialect);
            CompanyCode = QStringLiteral("01");
            UserId = kUser;
            CompanyCurrency = QStringLiteral("R$   ");
            for (const Builder& builder : builders) {
                // What a routine raises inside Sent is swallowed there, but a builder that raises
                // outside it ends the test here, with the remaining dialects unread. The
                // statements are checked only after the builder has run to its end.
                const QStringList sql = builder.build(blank);
                for (const QString& statement : sql) {
                    // Counts what was checked, repeats included: a chooser that two builders share
                    // or that ignores the filters is counted each time it comes.
                    ++statements;
                    const QStringList faults = SqlShapeFaults(statement, dialect);
                    // An EXPECT, so one run lists the faults of all dialects. The message names
                    // the builder, the dialect and the pass, which together are enough to make the
                    // same statement again.
                    EXPECT_TRUE(faults.isEmpty())
                        << builder.name << " in " << dialect.toStdString()
                        << (blank ? ", filters empty" : ", typical filters") << ":\n  "
                        << faults.join(QStringLiteral("\n  ")).toStdString() << "\n  in: " << statement.toStdString();
                }
            }
        }
    }
    // Goes into the test's XML report and is not compared with anything. A sudden drop in the
    // number is the sign that routines stop earlier than they did, which no assertion here would
    // catch.
    RecordProperty("statements", statements);
}

// The "SQLSERVER" text run for real: on the server, in a database of the test's own
// where the schema dbo (schema/server/sqlserver.sql) stands first on the search path
// in place of the server functions, as an ERP on SQL Server would take it. Every
// statement the builders make with typical and with empty filters runs, each in a
// transaction rolled back after it; the routines among them run as they would there.
// On the embedded file the text cannot run at all.
//
// What PostgreSQL cannot run as it is sent, whatever a schema supplies, because it
// reads these forms before looking up any function: DATEDIFF with the bare word of
// its unit (DAY, MINUTE) as first argument, read as a column, and CONVERT with a type
// as first argument. Those builders are listed with the form; a statement of theirs
// that holds the form must fail there and every other statement must run.
TEST(DialectStatements, TheSqlServerTextRunsOnTheServerThroughItsCompatibilitySchema)
{
    if (!TestServer::active())
        GTEST_SKIP() << "the SQLSERVER text runs only on the server, through its compatibility schema";
    struct CannotRun {
        // Has to be the same text as the Builder's name, compared letter by letter.
        const char* builder;
        // Looked for as it stands, capitals and spacing included, so a change in how the builder
        // writes the call, a blank after the parenthesis for instance, would stop the match.
        const char* form;
        // PostgreSQL's codes: 42703 is a column that does not exist and 42601 a syntax error. They
        // are compared with the start of the failure text, which begins with the code.
        const char* sqlState;  // what the server answers
        const char* why;
    };
    // A form is excused only in the builder it is listed with. The same call in another builder's
    // statement counts as an ordinary failure, so the list cannot hide a new use of it.
    const CannotRun cannotRun[] = {
        {"Late instalments", "DATEDIFF(DAY,", "42703", "DATEDIFF's unit is a bare word, read as a column"},
        {"Lot dwell", "DATEDIFF(MINUTE,", "42703", "DATEDIFF's unit is a bare word, read as a column"},
        {"Freight by CT-e", "CONVERT(CHAR(6),", "42601", "CONVERT's first argument is a type"},
    };
    // Gives the entry that excuses a statement, or a null pointer when it has to run. The pointer
    // leads into the table above, which lives to the end of the test. Both the name and the form
    // must agree, so the other statements of a listed builder are held to running.
    const auto expectedToFail = [&](const char* builder, const QString& sql) -> const CannotRun* {
        for (const CannotRun& c : cannotRun)
            if (std::strcmp(builder, c.builder) == 0 && sql.contains(QLatin1String(c.form)))
                return &c;
        return nullptr;
    };

    QFile compatibility(TestPaths::sourceDir() + QStringLiteral("/schema/server/sqlserver.sql"));
    // An ASSERT, since a file that did not open would give an empty schema and every server
    // function would then be missing, with hundreds of failures that say nothing of the cause.
    ASSERT_TRUE(compatibility.open(QIODevice::ReadOnly));
    const QString dbo = QString::fromUtf8(compatibility.readAll());
    const std::vector<Builder> builders = AllBuilders();
    // Shared by both passes, so a statement that does not depend on the filters is run once. The
    // routines themselves still run in both passes, because their statements are known only after
    // they have been heard.
    std::set<QString> seen;
    int ran = 0, refused = 0;
    for (const bool blank : {false, true}) {
        // A database of its own for each pass, as the routines among the builders
        // write their rows.
        TestDb db;
        // Sent to the test's own database before the session is opened again on the new search
        // path, so that the schema dbo is there by the time the first statement looks for a
        // function in it.
        TestServer::exec(db.serverDatabase(), dbo);
        // The program's connect string, with dbo where the server functions stand.
        const QString oracleFunctions = QStringLiteral("search_path=qx,pg_catalog,public");
        // Guards the replacement below: replacing a text that is not there changes nothing and
        // gives no sign, and the statements would then run against the server functions for ORACLE
        // and not against dbo.
        ASSERT_TRUE(db.connectString().contains(oracleFunctions)) << db.connectString().toStdString();
        // Closed first because the search path belongs to the connection and is given when it
        // opens. A session left open would keep the old path whatever the connect string says.
        SessionDatabase().close();
        // The global is changed, not only the text for this session, because the currency routines
        // are given ConnectString and have to meet the same schema. The replacement works on a
        // copy, so the TestDb keeps its own string.
        ConnectString = QString(db.connectString())
                            .replace(oracleFunctions, QStringLiteral("search_path=dbo,pg_catalog,public"));
        SessionDatabase().open(ConnectString);
        // The builders' text in SQLSERVER; the connection keeps the ORACLE dialect its
        // TestDb gave it, which decides the forms a routine reads from it alone (the row
        // lock, "FOR UPDATE", and the clock a session's life is read by): SQL Server's
        // lock is a table hint, WITH (UPDLOCK), that PostgreSQL's grammar lacks, and a
        // routine that locks a row first would stop there, unheard past it.
        DbDialect = QStringLiteral("SQLSERVER");
        CompanyCode = QStringLiteral("01");
        UserId = kUser;
        CompanyCurrency = QStringLiteral("R$   ");
        for (const Builder& builder : builders) {
            // The builder's routines have all run before the first of its statements is tried
            // here. The statements thus meet the rows those routines committed, and a routine is
            // not disturbed by the trial of its own text.
            for (const QString& statement : builder.build(blank)) {
                // insert() says in its second part whether the text was new. A repeat is left out
                // of the counts too, so the two totals are of different statements, which the
                // total of the test above is not.
                if (!seen.insert(statement).second)
                    continue;
                // Empty means that the statement ran. The branches after the rollback judge by
                // this text alone, so what is caught has to be put here or deliberately passed
                // over.
                QString failure;
                // Each statement has a transaction to itself, so a delete tried here does not take
                // away rows that the next statement or a later routine looks for.
                SessionDatabase().beginTrans();
                try {
                    // The first word decides between reading and executing. Blanks in front are
                    // cut for this look only, and the statement is sent as it was built.
                    if (statement.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
                        // Reads to the last row and drops them, because an error in an expression
                        // may come up only while rows are being fetched. The reader is gone at the
                        // end of the loop, before the rollback.
                        for (DbReader r = SessionDatabase().read(statement); !r.eof(); r.moveNext()) {
                        }
                    } else {
                        SessionDatabase().execute(statement);
                    }
                } catch (const AppError& e) {
                    // A row the server refuses for its keys (a duplicate of a row a
                    // routine wrote, a header the empty database lacks) ran all the same.
                    if (!e.sqlState().startsWith(QLatin1String("23")))
                        failure = e.sqlState() + u' ' + e.description();
                }
                // Needed after a failure as much as after a success: PostgreSQL refuses further
                // commands in a transaction that has met an error until it is rolled back.
                SessionDatabase().rollback();
                // A listed statement has to fail and with the listed code. If it began to run, the
                // failure text would be empty, would not start with the code, and the entry would
                // be reported as out of date.
                if (const CannotRun* c = expectedToFail(builder.name, statement)) {
                    ++refused;
                    EXPECT_TRUE(failure.startsWith(QLatin1String(c->sqlState)))
                        << builder.name << ": expected " << c->sqlState << " as " << c->why << ", got \""
                        << failure.toStdString() << "\"\n  in: " << statement.toStdString();
                } else {
                    // Counts the statements that were meant to run, also those that then fail the
                    // check below. The total is therefore the number tried and equals the number
                    // that ran only when the test passes.
                    ++ran;
                    EXPECT_TRUE(failure.isEmpty())
                        << builder.name << (blank ? ", filters empty" : ", typical filters") << ":\n  "
                        << failure.toStdString() << "\n  in: " << statement.toStdString();
                }
            }
        }
    }
    RecordProperty("ran", ran);
    RecordProperty("cannot run", refused);
    // Also written to the console, as the recorded properties go to the XML report and are not
    // seen in an ordinary run.
    std::printf("SQLSERVER on the server: %d statements ran, %d cannot run there\n", ran, refused);
}
