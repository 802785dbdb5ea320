/*
 * Generates a catalogue of more than 100,000 items and then the records around it: requisitions,
 * orders, receipts, production, sales, structures, partners and applications. Description patterns
 * are expanded into each combination of their values, and the resulting list, held in memory in a
 * fixed order, drives the item records: an item's place i in it decides, by remainders, its
 * status, companies and movements. The catalogue step has to run first, since the item records
 * read that list, and the partners come before the applications, one of which names a partner
 * added there. A counter shared by the prepared statements becomes the result.
 */
#include "schema/demo/DemoLookups.h"

#include "schema/demo/DemoRows.h"

#include <QStringList>
#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

// The rows of a query, each as its column texts.
std::vector<QStringList> SelectRows(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // The whole result is held in memory, so a caller may write to the table it has just read
    // while it walks the rows, as partners() does.
    std::vector<QStringList> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        // The text SQLite returns is valid only until the next step, so it is copied into a
        // QString here. A NULL column gives a null pointer, which fromUtf8 turns into an empty
        // string.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

// Fills with zeros up to `digits` characters but does not cut a longer number: Number(7, 3) is
// "007", Number(12345, 3) is "12345".
QString Number(long long n, int digits) { return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')); }

// The bar is the separator because the values themselves hold slashes, commas and spaces, as 1 1/4
// POL does. Empty pieces are kept, so a bar at the end would add a blank value.
QStringList Words(const char* utf8) { return S(utf8).split(u'|'); }

// Numbers from `from` to `to` by `step`, each written into `format` at "%1".
QStringList Range(int from, int to, int step, const char* format = "%1")
{
    // `to` is included when the steps reach it: Range(10, 36, 2) gives 14 values. The step must be
    // positive or the loop does not end as it should, and `from` above `to` gives an empty list,
    // with which a pattern yields no items.
    QStringList values;
    for (int n = from; n <= to; n += step)
        values << S(format).arg(n);
    return values;
}

// A description pattern and the values of each of its places: every combination is
// one item.
struct Pattern {
    // Holds the markers %1, %2 and so on, one for each entry of `places` and in the same order.
    const char* text;
    std::vector<QStringList> places;
    const char* unit;
};

// Its position in Catalogue(), counted from 1, becomes the first two digits of its items' codes.
// The unit of its first pattern is also given to the items the demo already had, so a family needs
// at least one pattern.
struct Family {
    const char* commodity;
    std::vector<Pattern> patterns;
};

// The catalogue beyond the demo's first items, family by family in the order of the
// material families (the code's first two digits).
std::vector<Family> Catalogue()
{
    const QStringList steels = Words("SAE 1020|SAE 1045|ASTM A36|INOX 304|INOX 316|GALVANIZADO|SAE 4140|SAE 8620");
    const QStringList threads = Words("M3|M4|M5|M6|M8|M10|M12|M14|M16|M20|M22|M24");
    const QStringList finishes = Words("ZINCADO|BICROMATIZADO|INOX A2|INOX A4|OXIDADO|GALV. A FOGO");
    const QStringList colours = Words("PRETO|AZUL|VERMELHO|VERDE|AMARELO|BRANCO|CINZA|MARROM|LARANJA|VIOLETA");
    // A series number is followed by a two-digit size, both ends included: {222, 5, 40} gives
    // 22205 to 22240. The seven ranges make 195 designations.
    QStringList bearings;
    for (const auto& [series, first, last] : std::initializer_list<std::tuple<int, int, int>>{
             {60, 0, 20}, {62, 0, 30}, {63, 0, 30}, {160, 0, 20}, {222, 5, 40}, {302, 2, 30}, {322, 5, 30}})
        for (int n = first; n <= last; ++n)
            bearings << QString::number(series) + Number(n, 2);
    QStringList resistors;
    for (const char* decade : {"", "0", "00", "K", "0K", "00K", "M"})
        for (const char* base : {"1", "1,1", "1,2", "1,3", "1,5", "1,6", "1,8", "2", "2,2", "2,4", "2,7", "3", "3,3",
                                 "3,6", "3,9", "4,3", "4,7", "5,1", "5,6", "6,2", "6,8", "7,5", "8,2", "9,1"})
            resistors << S(base) + S(decade);
    // Microfarads of the E12 series, 1 to 82,000, written in tenths.
    QStringList capacitors;
    // Whole tenths avoid rounding: base 12 in decade 1 is 12 tenths, written "1,2", while base 47
    // in decade 100 is 4700 tenths, written "470". Sixty values result.
    for (int decade : {1, 10, 100, 1000, 10000})
        for (int base : {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}) {
            const int tenths = base * decade;
            capacitors << (tenths % 10 == 0 ? QString::number(tenths / 10)
                                            : QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10));
        }
    QStringList ralColours;
    for (int ral : {1003, 1007, 1013, 1015, 1018, 1021, 1023, 2002, 2004, 2009, 3000, 3002, 3003, 3020, 5002, 5005,
                    5010, 5012, 5015, 5017, 6002, 6005, 6011, 6018, 6029, 7001, 7004, 7011, 7015, 7016, 7021, 7024,
                    7032, 7035, 7037, 7040, 7042, 8011, 8014, 8017, 9001, 9002, 9003, 9005, 9006, 9010, 9011, 9016})
        ralColours << QStringLiteral("RAL %1").arg(ral);
    const QStringList hoseSizes = Words("3/16 POL|1/4 POL|5/16 POL|3/8 POL|1/2 POL|5/8 POL|3/4 POL|1 POL|1 1/4 POL|"
                                        "1 1/2 POL|2 POL");
    // Order carries meaning here: a family's place gives its code number, a pattern's place its
    // pattern number and a value's place the item's running number. Putting something in the
    // middle therefore renumbers what follows it, and also moves later items to other statuses and
    // records.
    return {
        {"ACO",
         {{"CHAPA %1 %2 MM %3", {steels, Range(1, 25, 1, "%1,00"), Words("1000 X 2000|1200 X 3000|1500 X 3000|"
                                                                           "1500 X 6000|2000 X 6000|2440 X 1220")},
           "KG"},
          {"BARRA %1 %2 Ø %3 MM", {Words("REDONDA|QUADRADA|SEXTAVADA|CHATA"), steels, Range(3, 300, 1)}, "KG"},
          {"TUBO %1 %2 Ø %3 MM", {Words("SEM COSTURA|COM COSTURA|TREFILADO"), steels, Range(6, 400, 2)}, "M"}}},
        {"FIXADORES",
         {{"PARAFUSO %1 %2 X %3 %4",
           {Words("SEXTAVADO|ALLEN CILÍNDRICO|ALLEN ESCAREADO|FENDA PANELA|PHILIPS PANELA|FLANGEADO"), threads,
            Words("6|8|10|12|16|20|25|30|35|40|45|50|55|60|65|70|75|80|90|100|110|120|130"), finishes},
           "PC"},
          {"PORCA %1 %2 %3 %4",
           {Words("SEXTAVADA|AUTOTRAVANTE|SEXT. FLANGEADA|CASTELO|BORBOLETA|REBITE"), threads,
            Words("CL 5|CL 8|CL 10|CL 12"), finishes},
           "PC"},
          {"ARRUELA %1 %2 %3", {Words("LISA|DE PRESSÃO|DENTADA|ONDULADA|DE VEDAÇÃO"), threads, finishes}, "PC"},
          {"BARRA ROSCADA %1 X %2 MM %3", {threads, Range(100, 3000, 100), finishes}, "PC"},
          {"REBITE POP %1 X %2 MM %3",
           {Words("2,4|3,2|4,0|4,8|6,0|6,4"), Range(4, 40, 1), Words("ALUMÍNIO|AÇO|INOX|COBRE")}, "PC"}}},
        {"ROLAMENTO",
         {{"ROLAMENTO %1 %2 %3",
           {bearings, Words("ABERTO|2Z|2RS|C3|2Z C3|2RS C3"), Words("SKF|FAG|NSK|NTN|TIMKEN|INA|KOYO|ZKL")},
           "PC"},
          {"CORREIA EM V PERFIL %1 %2 POL", {Words("A|B|C|D|3V|5V|SPA|SPB"), Range(20, 200, 1)}, "PC"},
          {"ANEL O-RING %1 X %2 MM %3", {Range(3, 200, 1), Words("1,00|1,50|1,78|2,00|2,62|3,53"),
                                          Words("NBR|FKM|EPDM")},
           "PC"}}},
        {"ELETRICO",
         {{"CABO %1 %2 MM² %3",
           {Words("FLEXÍVEL 750 V|FLEXÍVEL 1 KV|PP 2 VIAS|PP 3 VIAS|PP 4 VIAS|BLINDADO"),
            Words("0,5|0,75|1,0|1,5|2,5|4,0|6,0|10|16|25|35|50"), colours},
           "M"},
          {"DISJUNTOR %1 %2 A CURVA %3 %4 KA",
           {Words("MONOPOLAR|BIPOLAR|TRIPOLAR"), Words("2|4|6|10|13|16|20|25|32|40|50|63|70|80|100|125"),
            Words("B|C|D"), Words("3|4,5|10")},
           "PC"},
          {"CONTATOR %1 %2 A BOBINA %3 %4",
           {Words("TRIPOLAR|TETRAPOLAR"), Words("9|12|18|25|32|40|50|65|80|95|115|150"),
            Words("24 VCC|24 VCA|110 VCA|220 VCA|380 VCA|440 VCA"), Words("1NA|1NF|1NA+1NF|2NA+2NF")},
           "PC"},
          {"MOTOR TRIFÁSICO %1 CV %2 POLOS %3 %4",
           {Words("0,16|0,25|0,33|0,5|0,75|1|1,5|2|3|4|5|6|7,5|10|12,5|15|20|25|30|40"), Words("2|4|6|8"),
            Words("220/380 V|380/660 V|440 V"), Words("IP55|IP56|IP66")},
           "PC"},
          {"RESISTOR %1 OHMS %2 W %3", {resistors, Words("1/8|1/4|1/2|1|2|5"), Words("1%|5%|10%")}, "PC"},
          {"CAPACITOR %1 %2 UF %3 V",
           {Words("ELETROLÍTICO|CERÂMICO|POLIÉSTER"), capacitors, Words("16|25|35|50|63|100|250|400")},
           "PC"},
          {"TERMINAL %1 %2 MM² FURO %3",
           {Words("OLHAL|FORQUILHA|PINO|TUBULAR|COMPRESSÃO|ILHÓS"),
            Words("0,5|0,75|1,0|1,5|2,5|4,0|6,0|10|16|25|35|50"), Words("M3|M4|M5|M6|M8|M10|M12|M16")},
           "PC"},
          {"RELÉ %1 %2 BOBINA %3 %4 A",
           {Words("AUXILIAR|TEMPORIZADOR|DE SOBRECARGA|DE ESTADO SÓLIDO|DE INTERFACE"),
            Words("1 REVERS.|2 REVERS.|3 REVERS.|4 REVERS."), Words("12 VCC|24 VCC|24 VCA|48 VCC|110 VCA|220 VCA"),
            Words("5|6|8|10|12|16|20|25")},
           "PC"}}},
        {"PINTURA",
         {{"TINTA %1 %2 %3 %4",
           {Words("ESMALTE SINTÉTICO|EPÓXI|POLIURETANO|ACRÍLICA|ALQUÍDICA|NITROCELULOSE"), ralColours,
            Words("BRILHANTE|ACETINADO|FOSCO"), Words("0,9 L|3,6 L|5 L|18 L|200 L")},
           "GL"},
          {"PRIMER %1 %2 %3",
           {Words("EPÓXI|UNIVERSAL|ZARCÃO|FOSFATIZANTE"), ralColours, Words("0,9 L|3,6 L|5 L|18 L")}, "GL"}}},
        {"EMBALAGEM",
         {{"CAIXA PAPELÃO %1 %2 X %3 X %4 MM",
           {Words("ONDA B|ONDA C|ONDA BC"), Range(100, 800, 50), Range(100, 600, 50), Range(50, 600, 50)}, "PC"},
          {"SACO PLÁSTICO %1 %2 X %3 MM %4 MICRAS",
           {Words("PEBD|PEAD|PP"), Range(100, 1000, 50), Range(150, 1500, 50), Words("6|10|15|20|25|30|40")},
           "PC"}}},
        {"HIDRAULICO",
         {{"MANGUEIRA %1 %2 %3 M", {Words("R1AT|R2AT|4SP|4SH|R12|R13"), hoseSizes, Range(1, 30, 1)}, "PC"},
          {"CONEXÃO %1 %2 %3 %4",
           {Words("RETA|COTOVELO 90°|COTOVELO 45°|TÊ|CRUZETA|LUVA|NIPLE|ADAPTADOR"),
            Words("BSP|NPT|JIC|ORFS|MÉTRICA|SAE"), hoseSizes, Words("AÇO ZINC.|INOX 316|LATÃO")},
           "PC"},
          {"CILINDRO HIDR. Ø%1 HASTE %2 CURSO %3 %4",
           {Words("32|40|50|63|80|100|125|160|200|250"), Words("NORMAL|REFORÇ.|INOX"), Range(25, 1500, 25),
            Words("FLANGE|ARTICULADO|MUNHÃO|PÉS")},
           "PC"}}},
        {"PRODACAB",
         {{"SUPORTE %1 LINHA %2 MOD %3",
           {Words("DO MOTOR|DA CAIXA|DO RADIADOR|DO EIXO|DA CABINE|DO TANQUE|DO FAROL|DO PARA-LAMA|"
                  "DO ESCAPAMENTO|DA BATERIA"),
            Words("LEVE|MÉDIA|PESADA|REFORÇADA"), Range(100, 399, 1)},
           "PC"},
          {"KIT REPARO %1 MOD %2",
           {Words("GRADE ARADORA|PLATAFORMA DE CORTE|SUPORTE DO MOTOR|EIXO TRASEIRO|CAIXA DE CÂMBIO|EMBREAGEM|"
                  "DIREÇÃO|FREIO|SUSPENSÃO|ARREFECIMENTO"),
            Range(100, 399, 1)},
           "KT"},
          {"GRADE ARADORA %1 DISCOS %2 POL %3",
           {Range(10, 36, 2), Words("22|24|26|28|30|32"), Words("LEVE|MÉDIA|PESADA|SUPERPESADA")},
           "PC"}}},
    };
}

// An item as the demo keeps it.
struct Item {
    QString code;
    QString description;
    QString commodity;
    QString unit;
    bool made;  // a finished product
};

// Carries the connection, the day, the row counter and the item list from one step to the next; it
// does not close the connection. catalogue() must run before itemRecords(), which works from
// `items`.
struct LookupDemo {
    sqlite3* db;
    QDate today;
    long long rows = 0;
    std::vector<Item> items;

    void catalogue();
    void itemRecords();
    void partners();
    void applications();
};

// Fills `items` in two parts, first what the demo already has, then the generated items, and
// checks the whole list before its first insert, so a pattern that breaks a limit stops the step
// with nothing written by it.
void LookupDemo::catalogue()
{
    const std::vector<Family> catalogue = Catalogue();
    // The demo's first items: their family by the code's first two digits, in the
    // order the demo made the families, and the unit of the family.
    QStringList families;
    // Row order gives the family number: the third name belongs to codes that begin with 03.
    for (const QStringList& row : SelectRows(db, "SELECT FAMILIA FROM VIEWDETALHEFMAT ORDER BY rowid"))
        families << row[0].trimmed();
    for (const QStringList& row : SelectRows(db, "SELECT COD_ITEM, DESCITEM FROM VIEWDETALHEITEM ORDER BY COD_ITEM")) {
        // toInt gives 0 for a prefix that is not a number, so the check below catches that as well
        // as a number beyond either list.
        const int family = row[0].left(2).toInt();
        if (family < 1 || family > families.size() || family > int(catalogue.size()))
            throw std::runtime_error("an item of an unknown family: " + row[0].toStdString());
        const QString commodity = families[family - 1];
        items.push_back({row[0].trimmed(), row[1], commodity, S(catalogue[size_t(family - 1)].patterns[0].unit),
                         commodity == u"PRODACAB"});
    }
    // Items before this index were read from VIEWDETALHEITEM; the loop below does not insert them
    // there a second time.
    const qsizetype known = qsizetype(items.size());

    int familyNumber = 0;
    for (const Family& family : catalogue) {
        ++familyNumber;
        // After the demo's first patterns: "01.101.0001" on, 9999 items to a pattern number.
        int patternNumber = 91;
        for (const Pattern& pattern : family.patterns) {
            // Steps of ten leave room for a pattern of more than 9999 items to run on into the
            // next number: the plastic bags make 11,172 and continue from 06.111.9999 to
            // 06.112.0001. Ten numbers hold 99,990 items.
            patternNumber += 10;
            long long count = 1;
            for (const QStringList& place : pattern.places)
                count *= place.size();
            for (long long n = 0; n < count; ++n) {
                // The last place varies fastest.
                std::vector<int> choice(pattern.places.size());
                // Reads n as a number with one digit for each place, last digit first. For the
                // GRADE ARADORA pattern with 14, 6 and 4 values, n = 30 gives 30 % 4 = 2, then 7 %
                // 6 = 1, then 1: 12 DISCOS 24 POL PESADA, item 08.121.0031.
                long long rest = n;
                for (size_t p = pattern.places.size(); p-- > 0;) {
                    choice[p] = int(rest % pattern.places[p].size());
                    rest /= pattern.places[p].size();
                }
                // Each arg call replaces the lowest marker left, which is why the places follow
                // the marker order. A value with a percent sign before a digit would be taken for
                // a marker; the resistor tolerances, such as 5%, fill the last place and meet no
                // further arg call.
                QString description = S(pattern.text);
                for (size_t p = 0; p < pattern.places.size(); ++p)
                    description = description.arg(pattern.places[p][choice[p]]);
                // The last part runs from 1 to 9999, so n = 9998 ends a pattern number and n =
                // 9999 starts the next one at 0001.
                items.push_back({QStringLiteral("%1.%2.%3")
                                     .arg(Number(familyNumber, 2), Number(patternNumber + n / 9999, 3),
                                          Number(n % 9999 + 1, 4)),
                                 description, S(family.commodity), S(pattern.unit), S(family.commodity) == u"PRODACAB"});
            }
        }
    }
    // The patterns alone make 101,680 items, so taking a few values out of a long list can bring
    // the total under this limit.
    if (items.size() < 100000)
        throw std::runtime_error("the demo catalogue holds fewer than 100,000 items");
    // The item table takes the description at a width of 55, and this also tests the texts read
    // from the demo's first items.
    for (const Item& it : items)
        if (it.description.size() > 55)
            throw std::runtime_error("a description wider than 55: " + it.description.toStdString());

    DemoStatement view(db, "INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES (?, ?)", rows);
    // The first items may be in the item tables already, from the stock parameters.
    DemoStatement item(db,
                   "INSERT OR IGNORE INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, "
                   "AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) VALUES (?, ?, ?, ?, ?)",
                   rows);
    DemoStatement unit(db,
                   "INSERT OR IGNORE INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) "
                   "VALUES (?, 'MATRIZ  ', ?, ?)",
                   rows);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const QString code = Pad(it.code, 16);
        if (qsizetype(i) >= known)
            view.run({code, it.description});
        // The first test that matches wins: i = 1 and 98 are OB, 2 and 91 BL, 3 EL and 4 IN.
        const QString status = i % 97 == 1 ? S("OB") : i % 89 == 2 ? S("BL") : i % 211 == 3 ? S("EL")
                             : i % 331 == 4 ? S("IN")
                                            : S("AT");
        item.run({code, Pad(it.description, 55), Pad(it.commodity, 10), Pad(it.unit, 3), status});
        const QString origin = it.made ? S("F") : i % 9 == 0 ? S("I") : S("C");
        // Every item in company 01, half of them in 02, a tenth in the trading company.
        unit.run({S("01"), code, origin});
        if (i % 2 == 0)
            unit.run({S("02"), code, origin});
        if (i % 10 == 0)
            unit.run({S("03"), code, origin});
    }
    // Items the stock parameters registered before keep their own data; give them a status.
    DemoStatement(db, "UPDATE ENGAITCD SET AITCD_STS_DOCUM = 'AT' WHERE AITCD_STS_DOCUM = ''", rows).run({});
}

// Walks the item list once and lets remainders of i decide which records an item gets, so the
// kinds overlap in a fixed way: i = 0 has a requisition, an order line in two companies and a
// receipt. Document numbers come from running counters, since i would leave gaps in them.
void LookupDemo::itemRecords()
{
    DemoStatement requisition(db,
                          "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, "
                          "ARCCD_APLICACAO, ARCCD_DATA_EMISS) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?)",
                          rows);
    DemoStatement orderLine(db,
                        "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, "
                        "AOCIT_ITEM, AOCIT_APLICACAO) VALUES (?, 'MATRIZ  ', 'N', ?, ?, ?, ?)",
                        rows);
    DemoStatement receipt(db,
                      "INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, "
                      "ANRMI_COD_ITEM, ANRMI_QTD_RECEBIDA) VALUES ('01', 'MATRIZ  ', ?, '001', ?, ?)",
                      rows);
    DemoStatement production(db,
                         "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                         "AOPSF_APLICACAO, AOPSF_DATA_INI) VALUES ('01', 'MATRIZ  ', ?, ?, 'PROD-SERIE     ', ?)",
                         rows);
    DemoStatement sale(db,
                   "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, "
                   "APEIT_APLICACAO) VALUES ('01', 'MATRIZ  ', ?, '001', ?, 'PROD-SERIE     ')",
                   rows);
    DemoStatement structure(db,
                        "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
                        "AESTE_SEQUENCIA, AESTE_QNT_UTIL) VALUES (?, '01', ?, '01', ?, ?)",
                        rows);
    DemoStatement routing(db, "INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_FO) VALUES (?, '01')", rows);
    DemoStatement virtualStock(db,
                           "INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, "
                           "RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS) "
                           "VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?)",
                           rows);
    const QStringList uses = Words("ALMOX-GERAL|MANUT-MAQ|FERRAMENTARIA|MANUT-PREDIAL|SEG-TRAB");
    std::vector<size_t> parts;  // items a product may be made of
    // Products are left out, so no product made here becomes a component of another or of itself.
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].made && i % 37 == 0)
            parts.push_back(i);
    long long requisitions = 0, orderLines = 0, receipts = 0, orders = 0, sales = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const QString code = Pad(it.code, 16);
        const QString use = Pad(uses[int(i % uses.size())], 15);
        // Set by order lines, production and sales, but not by requisitions; the virtual stock at
        // the end of the loop is written only for items that have it.
        bool moves = false;
        if (i % 7 == 0)
            requisition.run({Number(++requisitions, 10), code, use, Day(today.addDays(-int(i % 60)))});
        if (i % 5 == 0) {
            // Three lines to an order; one order in ten is of the other company too.
            ++orderLines;
            const QString order = Number(4000 + orderLines / 3, 10), line = Number(orderLines % 3 + 1, 2);
            orderLine.run({S("01"), order, line, code, use});
            if (i % 20 == 0)
                orderLine.run({S("02"), order, line, code, use});
            moves = true;
        }
        // `moves` needs no setting here: a multiple of ten is also a multiple of five, so the
        // order line above has set it.
        if (i % 10 == 0)
            receipt.run({Number(7000 + ++receipts, 10), code, double(10 + i % 90)});
        if (it.made) {
            if (i % 3 == 0) {
                production.run({Number(++orders, 10), code, Day(today.addDays(int(i % 45)))});
                moves = true;
            }
            if (i % 2 == 0) {
                sale.run({Number(++sales, 10), code});
                moves = true;
            }
            if (i % 4 == 0) {
                // Takes three entries of `parts` 13 places apart, with sequences 0010, 0020 and
                // 0030 and quantities 0.5, 1.0 and 1.5. The remainder needs a list that is not
                // empty, which the families before PRODACAB provide.
                for (int k = 0; k < 3; ++k)
                    structure.run({code, Pad(items[parts[(i * 7 + size_t(k) * 13) % parts.size()]].code, 16),
                                   Number(10 * (k + 1), 4), double(1 + k) * 0.5});
                routing.run({code});
            }
        }
        if (moves && i % 4 == 0) {
            // An item at i = 20 that is not a product gets 20 in stock, 20 to be received and 20
            // in purchases, dated 20 days ahead, while its production and sales stay at zero.
            const double stock = double(i % 500);
            virtualStock.run({code, Day(today.addDays(int(i % 30))), stock, double(i % 40), double(i % 25),
                              it.made ? double(i % 15) : 0.0, double(i % 10), it.made ? double(i % 20) : 0.0});
        }
    }
}

// Adds its own partners first and then gives a contact to the whole of SUPAEMPR, so partners from
// earlier steps get one too; those inserted after this step get none from it.
void LookupDemo::partners()
{
    DemoStatement partner(db,
                      "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                      "AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF) VALUES (?, ?, ?, ?, ?, ?, '')",
                      rows);
    const struct {
        const char* type;
        const char* code;
        const char* name;
        const char* shortName;
        const char* status;
        const char* cnpj;
    } more[] = {
        {"T", "00005", "Translog Cargas Especiais Ltda", "TRANSLOG", "BL", "12587634000171"},
        {"T", "00006", "Rodoviário Vale do Taquari Ltda", "ROD TAQUARI", "IN", "33908172000117"},
        {"R", "00003", "Sul Representações Técnicas Ltda", "SUL REPRES", "AT", "70112458000118"},
        {"C", "00007", "Cooperativa Tritícola Serrana", "COTRISERRA", "OB", "45300987000106"},
        {"O", "00001", "Prefeitura Municipal de Canoas", "PREF CANOAS", "AT", "81244390000147"},
        {"O", "00002", "Sindicato dos Metalúrgicos de Canoas", "SIND METALÚRGICOS", "AT", "27766051000185"},
    };
    for (const auto& p : more)
        partner.run({S(p.type), S(p.code), S(p.name), S(p.shortName), Pad(S(p.status), 2),
                     QStringLiteral("0") + S(p.cnpj)});

    // A first contact for every partner.
    DemoStatement contact(db,
                      "UPDATE SUPAEMPR SET AEMPR_NOME_CONT1 = ?, AEMPR_FONE_CONT1 = ?, AEMPR_TELEX_CONT1 = ?, "
                      "AEMPR_FAX_CONT1 = ? WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                      rows);
    const QStringList first = Words("Ana|Bruno|Carla|Daniel|Eduarda|Fábio|Gisele|Henrique|Isabel|João|Karina|Luís");
    const QStringList last = Words("Almeida|Barbosa|Cardoso|Dias|Esteves|Ferreira|Gomes|Haas|Isidoro|Jardim|Klein");
    const QStringList areas = Words("11|21|31|41|47|51|54|61");
    // Counts the partners from 1 in order of type and code, which makes the contacts repeatable; a
    // new partner shifts the contacts of those sorted after it.
    int n = 0;
    for (const QStringList& p : SelectRows(db, "SELECT AEMPR_TIPO, AEMPR_CODIGO FROM SUPAEMPR ORDER BY 1, 2")) {
        ++n;
        const QString area = areas[n % areas.size()];
        // The remainder is taken before the sum, so the first group lies between 200 and 999 and
        // has three digits: n = 1 gives 237, followed by 7919.
        const QString phone =
            QStringLiteral("(%1) 3%2-%3").arg(area, Number(200 + n * 37 % 800, 3), Number(n * 7919 % 10000, 4));
        // With 12 first and 11 last names, a pairing comes back only after 132 partners. Every
        // third partner has no fax number; for the others it is the phone with another last digit,
        // which is sure to differ because 9n and n + 1 are never both even or both odd.
        contact.run({first[n % first.size()] + u' ' + last[n * 5 % last.size()], phone,
                     QStringLiteral("(%1) 9%2-%3").arg(area, Number(8000 + n * 131 % 2000, 4), Number(n * 4421 % 10000, 4)),
                     n % 3 == 0 ? QString() : phone.left(phone.size() - 1) + QString::number((n + 1) % 10), p[0], p[1]});
    }
}

// Updates the applications that exist already, inserts the new ones and then writes the posting
// rules. The 14 codes of the second table are those of the first, so a code added to one belongs
// in the other too.
void LookupDemo::applications()
{
    // A negative count stands for no date and gives an empty text; 0 would be today.
    const auto when = [this](int daysAgo) { return daysAgo < 0 ? QString() : Day(today.addDays(-daysAgo)); };
    // Registered, started, last changed and closed (days ago, -1 for none), who closed
    // it, status, and the partner it is kept for.
    const struct {
        const char* code;
        // Null marks an application that is already in the table: its row is updated and its texts
        // are left alone. With a text here the row is inserted.
        const char* description;
        const char* shortDescription;
        int registered, started, changed, closed;
        const char* closedBy;
        const char* status;
        const char* partnerType;
        const char* partner;
    } kept[] = {
        {"ADMINISTRACAO", nullptr, nullptr, 2200, 2190, 40, -1, "", "A", "O", "90001"},
        {"ALMOX-GERAL", nullptr, nullptr, 2200, 2190, 15, -1, "", "A", "O", "90001"},
        {"FERRAMENTARIA", nullptr, nullptr, 1900, 1880, 120, -1, "", "A", "O", "90001"},
        {"INFORMATICA", nullptr, nullptr, 1500, 1490, 300, -1, "", "A", "O", "90001"},
        {"MANUT-MAQ", nullptr, nullptr, 2100, 2100, 8, -1, "", "A", "O", "90001"},
        {"MANUT-PREDIAL", nullptr, nullptr, 2100, 2090, 60, -1, "", "S", "O", "90001"},
        {"PROD-SERIE", nullptr, nullptr, 2200, 2200, 2, -1, "", "A", "O", "90001"},
        {"PROJ-EXP-001", nullptr, nullptr, 400, 380, 20, -1, "", "A", "C", "00003"},
        {"QUALIDADE", nullptr, nullptr, 1800, 1795, 90, -1, "", "A", "O", "90001"},
        {"SEG-TRAB", nullptr, nullptr, 1700, 1700, 200, -1, "", "A", "O", "00002"},
        {"PROJ-EXP-000", "Projeto de expansão da linha 2", "EXPANSÃO L2", 1300, 1250, 700, 700, "ADMIN", "E", "C",
         "00003"},
        {"OBRA-GALPAO-B", "Construção do galpão B", "GALPÃO B", 1000, 980, 520, 520, "PLANEJADOR", "E", "O", "90001"},
        {"PROJ-AUTOM-01", "Automação da linha de pintura", "AUTOMAÇÃO PINT.", 30, -1, 30, -1, "", "P", "O", "90001"},
        {"PED-ESP-MONTSUL", "Pedidos especiais Montadora Sul", "PED ESP MONTSUL", 250, 240, 5, -1, "", "A", "C",
         "00003"},
    };
    DemoStatement update(db,
                     "UPDATE GRLAAPLC SET AAPLC_DATA_CAD = ?, AAPLC_DATA_INI = ?, AAPLC_DATA_ATU = ?, AAPLC_DATA_ENC = ?, "
                     "AAPLC_MATR_ENC = ?, AAPLC_STATUS = ?, AAPLC_ENCERRADA = ?, AAPLC_TIPO_EMPR = ?, AAPLC_COD_EMPR = ? "
                     "WHERE AAPLC_CODIGO = ?",
                     rows);
    // The columns are listed so that the first ten values match those of the update, where the
    // code comes last for the WHERE.
    DemoStatement insert(db,
                     "INSERT INTO GRLAAPLC (AAPLC_DATA_CAD, AAPLC_DATA_INI, AAPLC_DATA_ATU, AAPLC_DATA_ENC, "
                     "AAPLC_MATR_ENC, AAPLC_STATUS, AAPLC_ENCERRADA, AAPLC_TIPO_EMPR, AAPLC_COD_EMPR, AAPLC_CODIGO, "
                     "AAPLC_DESCRICAO, AAPLC_ABREVIADA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     rows);
    for (const auto& a : kept) {
        // Taken from the closing date, not from `status`; the table keeps the two in step by hand,
        // its closed rows having status E.
        const QString closed = a.closed >= 0 ? S("S") : S("N");
        if (a.description)
            insert.run({when(a.registered), when(a.started), when(a.changed), when(a.closed), Pad(S(a.closedBy), 15),
                        S(a.status), closed, S(a.partnerType), S(a.partner), Pad(S(a.code), 15), S(a.description),
                        S(a.shortDescription)});
        else
            update.run({when(a.registered), when(a.started), when(a.changed), when(a.closed), Pad(S(a.closedBy), 15),
                        S(a.status), closed, S(a.partnerType), S(a.partner), Pad(S(a.code), 15)});
    }

    // The rules in each company's default unit: cost centre, entry and exit postings,
    // production orders.
    DemoStatement rule(db,
                   "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO, "
                   "AAPDT_PERMITE_ENT, AAPDT_PERMITE_SAI, AAPDT_PERMITE_OP) VALUES (?, 'MATRIZ  ', ?, ?, ?, ?, ?)",
                   rows);
    const struct {
        const char* code;
        const char* centre;
        const char* entries;
        const char* exits;
        const char* orders;
        // False leaves the rule out of company 02. Seven are true, so 14 rules in company 01 and 7
        // in 02 make 21 rows.
        bool secondCompany;
    } rules[] = {
        {"ADMINISTRACAO", "CC-1000", "S", "S", "N", true},   {"ALMOX-GERAL", "CC-1100", "S", "S", "N", true},
        {"FERRAMENTARIA", "CC-2100", "S", "S", "S", false},  {"INFORMATICA", "CC-1200", "S", "N", "N", true},
        {"MANUT-MAQ", "CC-2200", "S", "S", "S", true},       {"MANUT-PREDIAL", "CC-2300", "S", "S", "N", false},
        {"PROD-SERIE", "CC-3000", "N", "S", "S", true},      {"PROJ-EXP-001", "CC-3100", "N", "S", "S", false},
        {"QUALIDADE", "CC-4000", "S", "S", "N", true},       {"SEG-TRAB", "CC-1300", "N", "S", "N", false},
        {"PROJ-EXP-000", "CC-3100", "N", "S", "S", false},   {"OBRA-GALPAO-B", "CC-5100", "S", "N", "N", false},
        {"PROJ-AUTOM-01", "CC-3200", "N", "S", "S", false},  {"PED-ESP-MONTSUL", "CC-3000", "N", "S", "S", true},
    };
    for (const auto& r : rules) {
        for (const char* company : {"01", "02"}) {
            if (S(company) == u"02" && !r.secondCompany)
                continue;
            // The code is padded to 15 as in GRLAAPLC and in the item records, because SQLite's
            // default comparison treats texts that differ in trailing spaces as different.
            rule.run({S(company), Pad(S(r.code), 15), Pad(S(r.centre), 15), S(r.entries), S(r.exits), S(r.orders)});
        }
    }
}

}  // namespace

// Runs the four steps on one LookupDemo, whose counter adds up across them. Nothing is rolled back
// here: an exception part way leaves the rows written so far for the caller to undo.
long long FillLookupDemoData(sqlite3* db, const QDate& today)
{
    LookupDemo demo{db, today, 0, {}};
    demo.catalogue();
    demo.itemRecords();
    demo.partners();
    demo.applications();
    return demo.rows;
}
