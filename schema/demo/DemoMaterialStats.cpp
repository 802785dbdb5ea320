#include "schema/demo/DemoMaterialStats.h"

#include "schema/SchemaBuilder.h"
#include "schema/demo/DemoRows.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace {

std::vector<QStringList> Select(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<QStringList> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

// The consumption, return and entry histories of company 01's default unit over the
// items without stock parameters (whose consumption the stock analyses do not read):
// dated rows from January two years ago to this month. Every tenth item has nothing,
// the next one stock only, the next one only an expected amount after this month; the
// others a history with a gap every fourth month, a month whose rows sum to zero, firm
// and planned reservations and expected amounts on both sides of this month.
long long FillHistoryRows(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    const std::vector<QStringList> items = Select(
        db, "SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  '"
            " AND NOT EXISTS (SELECT 1 FROM ADMAPEST WHERE APEST_EMPRESA = AITDT_EMPRESA"
            " AND APEST_UNIDADE = AITDT_UNIDADE AND APEST_COD_ITEM = AITDT_COD_ITEM)"
            " ORDER BY AITDT_COD_ITEM LIMIT 120");
    DemoStatement stock(db,
                        "INSERT OR IGNORE INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL, TIPOPROC)"
                        " VALUES ('01', 'MATRIZ  ', ?, ?, '')",
                        rows);
    DemoStatement consumption(db,
                              "INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF,"
                              " CONSUMOFUTP, RECEBIMENTOPREV) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?)",
                              rows);
    DemoStatement returns(db,
                          "INSERT INTO VIEWQXDEVL (EMPRESA, UNIDADE, COD_ITEM, DATA, DEVOLUCAO, DEVOLUCAOPREV)"
                          " VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?)",
                          rows);
    DemoStatement entries(db,
                          "INSERT INTO VIEWQXENTR (EMPRESA, UNIDADE, COD_ITEM, DATA, ENTRADAS, ENTRADASPREV)"
                          " VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?)",
                          rows);
    const QDate firstMonth(today.year() - 2, 1, 1);
    const QDate thisMonth(today.year(), today.month(), 1);
    const auto day = [](const QDate& month, int d) {
        return month.toString(QStringLiteral("yyyyMM")) + QStringLiteral("%1").arg(qMin(d, 28), 2, 10, QLatin1Char('0'));
    };
    int n = 0;
    for (const QStringList& item : items) {
        const QString code = item.at(0);
        const int kind = n++ % 10;
        if (kind == 0)
            continue;
        if (kind == 1) {
            stock.run({code, double(20 + n % 50)});
            continue;
        }
        const QString later = day(thisMonth.addMonths(1 + n % 3), 10);
        if (kind == 2) {
            consumption.run({code, later, 0.0, 0.0, 0.0, double(15 + n % 20)});
            returns.run({code, later, 0.0, double(3 + n % 5)});
            entries.run({code, later, 0.0, double(15 + n % 20)});
            continue;
        }
        stock.run({code, double(n % 7 == 0 ? 0 : 10 + (n * 13) % 200)});
        int month = 0;
        // Items from the fourth on start later, so first months differ.
        const QDate start = firstMonth.addMonths((n % 5) * 4);
        for (QDate m = start; m <= thisMonth; m = m.addMonths(1), ++month) {
            if ((n + month) % 4 == 0)
                continue;
            const double used = 5 + (n * 7 + month * 11) % 60 + 0.5 * (month % 2);
            consumption.run({code, day(m, 3 + n % 20), used, 0.0, 0.0, 0.0});
            if (month % 3 == 0)
                returns.run({code, day(m, 6), double(1 + (n + month) % 6), 0.0});
            entries.run({code, day(m, 2), used * 1.1, month % 5 == 0 ? double(10 + n % 9) : 0.0});
        }
        // A month whose rows cancel out: a consumption undone, a return and an entry
        // reversed.
        const QDate cancelled = thisMonth.addMonths(-(5 + n % 6));
        consumption.run({code, day(cancelled, 25), 12.0, 0.0, 0.0, 0.0});
        consumption.run({code, day(cancelled, 26), -12.0, 0.0, 0.0, 0.0});
        returns.run({code, day(cancelled, 25), 4.0, 0.0});
        returns.run({code, day(cancelled, 26), -4.0, 0.0});
        // Reservations and expected amounts before and after this month.
        consumption.run({code, day(thisMonth.addMonths(-1), 15), 0.0, double(2 + n % 4), double(3 + n % 5),
                         double(8 + n % 6)});
        consumption.run({code, later, 0.0, double(6 + n % 7), double(4 + n % 3), double(20 + n % 9)});
        returns.run({code, day(thisMonth.addMonths(-1), 15), 0.0, double(1 + n % 3)});
        returns.run({code, later, 0.0, double(2 + n % 4)});
        entries.run({code, later, 0.0, double(30 + n % 11)});
    }
    return rows;
}

struct Movement {
    QString document;
    QString month;  // "YYYYMM"
    int day;
    QString family;
    QString item;
    QString application;
    QString location;
    QString origin;
    QString unitOfMeasure;
    double quantity;  // negative for outputs
    double kgPerUnit;
    int records;
};

// The six-month statistics of company 01's default unit, their buckets counted back
// from this month: receipts for the items of the unit (an average with fractions;
// some items without a stock or cost row, which the statistics leave out, and one
// without an item row), movement per document type (several rows for one type, each
// kind of statistic, a type without movement) and per location (each use).
long long FillStockStatisticsRows(sqlite3* db)
{
    long long rows = 0;
    const std::vector<QStringList> items = Select(
        db, "SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  '"
            " ORDER BY AITDT_COD_ITEM LIMIT 200");
    DemoStatement receipts(db,
                           "INSERT INTO VIEWQXRECEBIMENTOSS (EMPRESA, UNIDADE, COD_ITEM, ENTRADAS180D, ENTRADAS150D,"
                           " ENTRADAS120D, ENTRADAS90D, ENTRADAS60D, ENTRADAS30D, ENTRADAS0D, ENTRADASPRV)"
                           " VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           rows);
    int n = 0;
    for (const QStringList& item : items) {
        ++n;
        if (n % 9 == 0)
            continue;  // nothing received
        std::vector<DemoValue> values{item.at(0)};
        for (int bucket = 0; bucket < 6; ++bucket)
            values.push_back((n + bucket) % 4 == 0 ? 0.0 : double((n * 7 + bucket * 13) % 90) + (n % 3) * 0.25);
        values.push_back(double(n % 5) * 2.5);
        values.push_back(n % 4 == 1 ? double(10 + n % 40) : 0.0);
        receipts.run(values);
    }
    receipts.run({S("99.999.9999     "), 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 1.0, 0.0});

    DemoStatement document(db,
                           "INSERT OR IGNORE INTO GRLADOCU (ADOCU_EMPRESA, ADOCU_UNIDADE, ADOCU_CODIGO, ADOCU_DESCRICAO,"
                           " ADOCU_ESTATISTICA) VALUES ('01', 'MATRIZ  ', ?, ?, ?)",
                           rows);
    struct Doc {
        const char* code;
        const char* name;
        const char* kind;
        int rows;  // view rows of the type
    };
    const Doc docs[] = {{"RQP", "Requisição para produção", "C", 3}, {"REM", "Remessa para industrialização", "C", 1},
                        {"NFV", "Nota fiscal de venda", "C", 2},     {"APP", "Apontamento de produção", "E", 2},
                        {"NRM", "Nota de recebimento de material", "E", 3}, {"TRF", "Transferência entre unidades", "E", 1},
                        {"DVP", "Devolução da produção", "D", 2},    {"DVC", "Devolução de cliente", "D", 1},
                        {"INV", "Acerto de inventário", "C", 0}};
    DemoStatement docMovement(db,
                              "INSERT INTO VIEWQXESTDOC (EMPRESA, UNIDADE, DOCUMENTO, MOVIMENTO180D, MOVIMENTO150D,"
                              " MOVIMENTO120D, MOVIMENTO90D, MOVIMENTO60D, MOVIMENTO30D, MOVIMENTO0D)"
                              " VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?)",
                              rows);
    int d = 0;
    for (const Doc& doc : docs) {
        ++d;
        document.run({Pad(S(doc.code), 5), S(doc.name), S(doc.kind)});
        for (int r = 0; r < doc.rows; ++r) {
            std::vector<DemoValue> values{Pad(S(doc.code), 5)};
            for (int bucket = 0; bucket < 7; ++bucket)
                values.push_back(double((d * 311 + r * 97 + bucket * 53) % 1500) + 0.4 * r);
            docMovement.run(values);
        }
    }

    // Locations that were given a use of their own keep it.
    Schema::exec(db, QStringLiteral("UPDATE GRLALOCA SET ALOCA_GENERICO = CASE rowid % 3 WHEN 0 THEN 'S'"
                                    " WHEN 1 THEN 'P' ELSE 'E' END WHERE ALOCA_GENERICO = 'S'"));
    const std::vector<QStringList> locations = Select(
        db, "SELECT ALOCA_LOCALIZACAO FROM GRLALOCA WHERE ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ  '"
            " ORDER BY 1");
    DemoStatement locationMovement(db,
                                   "INSERT INTO VIEWQXESTLOC (EMPRESA, UNIDADE, LOCALIZACAO, MOVIMENTO180D,"
                                   " MOVIMENTO150D, MOVIMENTO120D, MOVIMENTO90D, MOVIMENTO60D, MOVIMENTO30D,"
                                   " MOVIMENTO0D) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?)",
                                   rows);
    int l = 0;
    for (const QStringList& location : locations) {
        ++l;
        for (int r = 0; r < 1 + l % 2; ++r) {
            std::vector<DemoValue> values{location.at(0)};
            for (int bucket = 0; bucket < 7; ++bucket)
                values.push_back(double((l * 137 + r * 41 + bucket * 29) % 800));
            locationMovement.run(values);
        }
    }
    return rows;
}

// The movement lines of company 01's default unit per product over the last six months:
// items of several families, entries ('E', positive) and outputs ('S', negative) with
// and without lots, two lines of one item, month, document and sign, and an item that
// moved once.
long long FillProductMovementRows(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    const std::vector<QStringList> items = Select(
        db, "SELECT ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_COMMC_CODE, ENGAITCD.AITCD_DESCRICAO,"
            " ENGAITCD.AITCD_UNID_MEDIDA, ENGAITDT.AITDT_PROCEDENCIA FROM ENGAITCD JOIN ENGAITDT"
            " ON ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ENGAITDT.AITDT_EMPRESA = '01'"
            " AND ENGAITDT.AITDT_UNIDADE = 'MATRIZ  ' ORDER BY ENGAITCD.AITCD_COD_ITEM LIMIT 40");
    DemoStatement line(db,
                       "INSERT INTO VIEWQXMOVESTP (EMPRESA, UNIDADE, FAMILIAMAT, COD_ITEM, DESCRICAO, UNIDMED,"
                       " PROCEDENCIA, ANOMES, LOTE, DOCUMENTO, SINAL, QUANTIDADE)"
                       " VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       rows);
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-5);
    int n = 0;
    for (const QStringList& item : items) {
        ++n;
        const auto put = [&](const QDate& month, const QString& lot, const char* document, const char* sign,
                             double quantity) {
            line.run({item.at(1), item.at(0), item.at(2), item.at(3), item.at(4),
                      month.toString(QStringLiteral("yyyyMM")), Pad(lot, 15), Pad(S(document), 5), S(sign),
                      quantity});
        };
        if (n == 7) {
            put(first.addMonths(2), QString(), "NRM", "E", 12.5);
            continue;
        }
        const bool lots = n % 3 == 0;
        for (int m = 0; m < 6; ++m) {
            if ((n + m) % 4 == 0)
                continue;
            const QDate month = first.addMonths(m);
            const QString lot = lots ? QStringLiteral("L%1-%2").arg(n).arg(m % 2 + 1) : QString();
            put(month, lot, "NRM", "E", 10 + (n * 7 + m * 3) % 40 + 0.25 * (m % 3));
            put(month, lots ? QStringLiteral("L%1-%2").arg(n).arg(m % 2 + 2) : QString(), "RQP", "S",
                -double(5 + (n * 5 + m) % 20));
            if (m == 2)
                put(month, lots ? QStringLiteral("L%1-9").arg(n) : QString(), "RQP", "S", -2);
        }
    }
    return rows;
}

// The stays of lots in the locations of company 01's default unit, each with the
// entries and exits the lot-movement list shows for it: closed stays of minutes and of
// days, open stays whose remaining quantity is positive and one where more went out
// than came in, a lot that moved on from one location to another, a lot whose code
// holds an apostrophe, a stay whose exit the ERP stored as a zero date, and a spread of
// stays over the first items of the unit.
long long FillLotDwellRows(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    DemoStatement stay(db,
                       "INSERT INTO VIEWQXRESLOCS (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, ENTRADA, SAIDA,"
                       " QTDERESTANTE) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?)",
                       rows);
    DemoStatement move(db,
                       "INSERT INTO VIEWQXRESLOC (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, DATAENT, HORAENT,"
                       " DATASAI, HORASAI, DOCUMENTO, NUMDOC, QTDE) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?)",
                       rows);
    int document = 7000;
    const auto moment = [](const QDateTime& at) {
        return Day(at.date()) + u' ' + at.time().toString(QStringLiteral("HHmmss"));
    };
    // A stay of `in` units from `entered`; closed at `left` when it is valid, else open
    // with `remaining` still there (what went out left the day before the demo's today).
    const auto add = [&](const char* location, const QString& item, const QString& lot, const QDateTime& entered,
                         const QDateTime& left, double in, double remaining, bool withMovements = true) {
        const QString loc = Pad(S(location), 10), code = Pad(item, 16), key = Pad(lot, 20);
        const bool closed = left.isValid();
        stay.run({loc, code, key, moment(entered), closed ? moment(left) : QString(), closed ? 0.0 : remaining});
        if (!withMovements)
            return;
        const QString time = entered.time().toString(QStringLiteral("HHmmss"));
        move.run({loc, code, key, Day(entered.date()), time, QString(), QString(), S("NRM  "),
                  QStringLiteral("%1").arg(++document, 10, 10, QLatin1Char('0')), in});
        const double out = closed ? in : in - remaining;
        if (out == 0)
            return;
        const QDateTime exit = closed ? left : QDateTime(today.addDays(-1), QTime(16, 20));
        move.run({loc, code, key, QString(), QString(), Day(exit.date()), exit.time().toString(QStringLiteral("HHmmss")),
                  S("RQP  "), QStringLiteral("%1").arg(++document, 10, 10, QLatin1Char('0')), -out});
    };
    const auto at = [&today](int daysAgo, int h, int m, int s = 0) {
        return QDateTime(today.addDays(-daysAgo), QTime(h, m, s));
    };
    // The two lots the shared dialogs' demo moved: still on their shelves. Their
    // movements are already there.
    add("A-01-1", S("01.001.0001"), S("L2401-0007"), at(60, 9, 15), QDateTime(), 250, 65.5, false);
    add("B-02-2", S("03.001.0003"), S("L2402-0031"), at(30, 11, 0), QDateTime(), 40, 28, false);
    // 90 minutes on a picking shelf, then 3 days and 12 hours on the next one.
    add("A-01-2", S("01.001.0001"), S("L2403-0102"), at(12, 8, 0), at(12, 9, 30), 30, 0);
    add("A-02-1", S("01.001.0001"), S("L2403-0102"), at(12, 9, 30), at(9, 21, 30), 30, 0);
    // More went out than came in: the ERP lets the count go below zero.
    add("B-01-1", S("03.001.0003"), S("L2404-0015"), at(5, 7, 45), QDateTime(), 10, -2);
    add("A-01-1", S("01.001.0001"), S("L'ANTIGO-01"), at(40, 13, 5, 30), at(33, 13, 5, 30), 12, 0);
    // A closed stay whose exit the ERP stored as a zero date: no exit and no time.
    stay.run({Pad(S("C-01-1"), 10), Pad(S("03.001.0003"), 16), Pad(S("L2312-0440"), 20),
              moment(at(90, 10, 0)), S("00000000 000000"), 0.0});

    const std::vector<QStringList> items = Select(
        db, "SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  '"
            " ORDER BY AITDT_COD_ITEM LIMIT 40");
    const std::vector<QStringList> locations = Select(
        db, "SELECT ALOCA_LOCALIZACAO FROM GRLALOCA WHERE ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ  '"
            " ORDER BY 1");
    if (locations.empty())
        return rows;
    int n = 0;
    for (const QStringList& item : items) {
        const QString code = item.at(0).trimmed();
        const QByteArray location = locations.at(size_t(n) % locations.size()).at(0).trimmed().toLatin1();
        const QString lot = QStringLiteral("L%1-%2").arg(today.year() % 100, 2, 10, QLatin1Char('0')).arg(
            100 + n, 4, 10, QLatin1Char('0'));
        const int entered = 20 + (n * 7) % 150;
        const QDateTime in = at(entered, 7 + n % 10, (n * 13) % 60);
        if (n % 3 == 0)
            add(location.constData(), code, lot, in, QDateTime(), 5 + n % 20, 1 + n % 5);
        else
            add(location.constData(), code, lot, in, in.addSecs(qint64(60) * (45 + (n * 397) % 20000)), 5 + n % 20, 0);
        ++n;
    }
    return rows;
}

}  // namespace

// The stock movement of company 01's default unit from January of last year to this
// month: production documents (requisitions out, returns and production reports in)
// and shipping documents (sales and shipments out, transfers in), over the items of
// most families. Beside them: one family moved only in (its outputs share is 0), one
// family never moved (a range that finds nothing), an item moved in two units of
// measure, and one family, item, application and location code each without a name.
long long FillMaterialStatsDemoData(sqlite3* db, const QDate& today)
{
    long long rows = FillHistoryRows(db, today);
    rows += FillLotDwellRows(db, today);
    rows += FillStockStatisticsRows(db);
    rows += FillProductMovementRows(db, today);
    const std::vector<QStringList> families = Select(db, "SELECT FAMILIA FROM VIEWDETALHEFMAT ORDER BY FAMILIA");
    const std::vector<QStringList> items = Select(
        db, "SELECT ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_COMMC_CODE, ENGAITCD.AITCD_UNID_MEDIDA,"
            " ENGAITDT.AITDT_PROCEDENCIA FROM ENGAITCD JOIN ENGAITDT ON ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
            " AND ENGAITDT.AITDT_EMPRESA = '01' AND ENGAITDT.AITDT_UNIDADE = 'MATRIZ  '"
            " ORDER BY ENGAITCD.AITCD_COD_ITEM");
    const std::vector<QStringList> applications = Select(db, "SELECT AAPLC_CODIGO FROM GRLAAPLC ORDER BY 1");
    const std::vector<QStringList> locations = Select(
        db, "SELECT ALOCA_LOCALIZACAO FROM GRLALOCA WHERE ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ  '"
            " ORDER BY 1");
    if (families.size() < 3 || items.empty() || applications.empty() || locations.empty())
        return rows;
    const QString unmoved = families.back().at(0).trimmed();
    const QString inputsOnly = families.at(families.size() - 2).at(0).trimmed();

    std::vector<Movement> movements;
    const QDate firstMonth(today.year() - 1, 1, 1);
    const QDate lastMonth(today.year(), today.month(), 1);
    // Every third of a family's first items moves, so that each family has a few.
    constexpr int kItemsSeenPerFamily = 90;
    QHash<QString, int> seen;
    int n = 0;
    for (const QStringList& item : items) {
        const QString family = item.at(1).trimmed();
        if (family == unmoved || ++seen[family] > kItemsSeenPerFamily)
            continue;
        if (++n % 3 != 0)
            continue;
        const bool onlyIn = family == inputsOnly;
        const QString application = applications.at((n / 3) % applications.size()).at(0);
        const QString location = locations.at((n / 3) % locations.size()).at(0);
        const double kg = 0.25 + (n % 17) * 0.5;
        int month = 0;
        for (QDate m = firstMonth; m <= lastMonth; m = m.addMonths(1), ++month) {
            if ((n + month) % 4 == 0)
                continue;  // not every item moves every month
            const QString ym = m.toString(QStringLiteral("yyyyMM"));
            const double base = 10 + (n * 7 + month * 3) % 90;
            // This month's movement so far only.
            const int day = m == lastMonth ? qMin(1 + (n + month) % 27, today.day()) : 1 + (n + month) % 27;
            if (!onlyIn) {
                movements.push_back({S("RQP"), ym, day, family, item.at(0), application, location, item.at(3),
                                     item.at(2), -base, kg, 1 + n % 4});
                movements.push_back({n % 2 ? S("NFV") : S("REM"), ym, day, family, item.at(0), application, location,
                                     item.at(3), item.at(2), -base / 2, kg, 1 + month % 3});
            }
            movements.push_back({n % 5 ? S("APP") : S("DVP"), ym, day, family, item.at(0), application, location,
                                 item.at(3), item.at(2), base * (onlyIn ? 1.5 : 0.75), kg, 1 + n % 3});
            if (month % 3 == 0)
                movements.push_back({S("TRF"), ym, day, family, item.at(0), application, location, item.at(3),
                                     item.at(2), base / 4, kg, 1});
        }
    }
    // An item counted in pieces and in boxes of ten.
    const QStringList& twoUnits = items.front();
    for (QDate m = firstMonth; m <= lastMonth; m = m.addMonths(1)) {
        const QString ym = m.toString(QStringLiteral("yyyyMM"));
        movements.push_back({S("RQP"), ym, 5, twoUnits.at(1).trimmed(), twoUnits.at(0), applications.front().at(0),
                             locations.front().at(0), twoUnits.at(3), S("PC"), -40, 0.1, 2});
        movements.push_back({S("RQP"), ym, 12, twoUnits.at(1).trimmed(), twoUnits.at(0), applications.front().at(0),
                             locations.front().at(0), twoUnits.at(3), S("CX"), -3, 1.0, 1});
    }
    // Codes the registers do not know (and a document of production without a name):
    // they show with "-" and no name.
    DemoStatement document(db,
                           "INSERT INTO VIEWQXDOCPROD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES"
                           " ('01', 'MATRIZ  ', 'AJP  ', '')",
                           rows);
    document.run(std::vector<DemoValue>{});
    for (QDate m = firstMonth; m <= lastMonth; m = m.addMonths(2)) {
        const QString ym = m.toString(QStringLiteral("yyyyMM"));
        movements.push_back({S("AJP"), ym, 20, S("SEMCADASTR"), S("99.999.9999"), S("OBRA-ANTIGA"), S("Z-99-9"),
                             S("C"), S("PC"), -12, 2.0, 1});
        movements.push_back({S("NFV"), ym, 21, S("SEMCADASTR"), S("99.999.9999"), S("OBRA-ANTIGA"), S("Z-99-9"),
                             S("C"), S("PC"), -6, 2.0, 1});
    }

    DemoStatement insert(
        db,
        "INSERT INTO VIEWQXESTMOVI (EMPRESA, UNIDADE, DOCUMENTO, DATAMOV, FAMILIAMAT, COD_ITEM, APLICACAO, LOCALIZACAO,"
        " PROCEDENCIA, UNIDMED, NROREGISTROS, QTDKGS, QTDKGE, QTDKG, QTDM3S, QTDM3E, QTDM3, QTDM2S, QTDM2E, QTDM2,"
        " QTDUMS, QTDUME, QTDUM) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?)",
        rows);
    for (const Movement& m : movements) {
        const double q = m.quantity;
        const double out = q < 0 ? q : 0;
        const double in = q > 0 ? q : 0;
        const double kg = m.kgPerUnit;
        const double m3 = kg / 7850.0 * 10;  // steel-like density, scaled to show
        const double m2 = kg / 20.0;
        const auto three = [](double v) { return double(qRound64(v * 1000)) / 1000; };
        insert.run({Pad(m.document, 5), m.month + QStringLiteral("%1").arg(m.day, 2, 10, QLatin1Char('0')),
                    Pad(m.family, 10), Pad(m.item, 16), Pad(m.application, 15), Pad(m.location, 10), Pad(m.origin, 1),
                    Pad(m.unitOfMeasure, 3), double(m.records), three(out * kg), three(in * kg), three(q * kg),
                    three(out * m3), three(in * m3), three(q * m3), three(out * m2), three(in * m2), three(q * m2),
                    three(out), three(in), three(q)});
    }
    return rows;
}
