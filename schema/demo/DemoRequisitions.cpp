/*
 * Fills the tables that requisition checks and approvals read, so that valid and deliberately
 * faulty cases sit side by side. Stocked items are picked first, and their positions in that list
 * decide everything after: positions 0 and 1 stay whole and carry the requisitions, while 2 to 7
 * each get one defect. Statements share one row counter, which becomes the result. Items,
 * statuses, locations and the trainee are only read or updated here, so their rows must exist
 * beforehand. Dates are offsets from the given day, which keeps the cases equally old whenever the
 * data is built.
 */
#include "schema/demo/DemoRequisitions.h"

#include "schema/SchemaBuilder.h"
#include "schema/demo/DemoRows.h"

#include <sqlite3.h>

#include <vector>

namespace {

// The first items of the head office's projected stock that have stock parameters:
// the items the analyses by family offer for a requisition.
std::vector<QString> AnalysedItems(sqlite3* db, int count)
{
    // The sort makes the choice repeatable: the same stock gives the same item at each position.
    // Fewer matches than asked for give a shorter list, so the caller has to check the size.
    std::vector<QString> items;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT DISTINCT v.COD_ITEM FROM VIEWQXESTQVIRT v, ADMAPEST a "
                       " WHERE v.CODIGOEMP = '01' AND v.CODIGOUNIDADE = 'MATRIZ  ' AND a.APEST_EMPRESA = '01' "
                       "   AND a.APEST_UNIDADE = 'MATRIZ  ' AND a.APEST_COD_ITEM = v.COD_ITEM ORDER BY 1 LIMIT ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, count);
    while (sqlite3_step(st) == SQLITE_ROW)
        items.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return items;
}

}  // namespace

// Order matters: applications and accounts come first, then item data with its defects,
// requisitions, and finally the stock and totals that depend on the requisitions' quantities and
// dates.
long long FillRequisitionDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    // Eight is the highest position used below plus one. With fewer items the function leaves
    // before its first write and returns 0, so there is never a half-built set of cases.
    const std::vector<QString> items = AnalysedItems(db, 8);
    if (items.size() < 8)
        return rows;

    // The requisition defaults of the units: the head office charges its requisitions
    // to a stock application that closes in four months, the second company to one
    // closed without a date, and the branch's application takes no requisition.
    DemoStatement application(db, "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA, "
                                  "AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES (?, ?, ?, ?, ?)",
                              rows);
    // The closed flag is 'S' although the date still lies ahead, so a reader has to look at both
    // columns. addMonths keeps to valid days: 31 October plus four months gives the last day of
    // February.
    application.run({Pad(S("ESTOQUE-MATRIZ"), 15), S("Estoque da matriz"), S("EST. MATRIZ"), S("S"),
                     Day(today.addMonths(4))});
    application.run({Pad(S("ESTOQUE-CIA02"), 15), S("Estoque da companhia 02"), S("EST. CIA02"), S("S"),
                     S("00000000")});
    application.run({Pad(S("ESTOQUE-FILIAL"), 15), S("Estoque da filial"), S("EST. FILIAL"), S("N"), S("")});
    DemoStatement unitApplication(db, "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, "
                                      "AAPDT_PERMITE_ENT, AAPDT_PERMITE_SAI, AAPDT_PERMITE_RC) VALUES (?, ?, ?, 'S', "
                                      "'S', ?)",
                                  rows);
    // The last value is the only flag that differs between the units; the other two are fixed at
    // 'S' in the statement.
    unitApplication.run({S("01"), Pad(S("MATRIZ"), 8), Pad(S("ESTOQUE-MATRIZ"), 15), S("S")});
    unitApplication.run({S("02"), Pad(S("MATRIZ"), 8), Pad(S("ESTOQUE-CIA02"), 15), S("S")});
    unitApplication.run({S("01"), Pad(S("FILIAL"), 8), Pad(S("ESTOQUE-FILIAL"), 15), S("N")});
    // The application codes must match those inserted above, with the same padding to 15. The
    // branch thus gets as its default the very application that takes no requisition.
    DemoStatement defaults(db, "INSERT INTO GRLAPPLN (EMPRESA, UNIDADE, APLICACAO_ESTQ, REQUISITANTE) VALUES (?, ?, ?, ?)",
                           rows);
    defaults.run({S("01"), Pad(S("MATRIZ"), 8), Pad(S("ESTOQUE-MATRIZ"), 15), Pad(S("SUPRIM"), 8)});
    defaults.run({S("02"), Pad(S("MATRIZ"), 8), Pad(S("ESTOQUE-CIA02"), 15), Pad(S("SUPRIM"), 8)});
    defaults.run({S("01"), Pad(S("FILIAL"), 8), Pad(S("ESTOQUE-FILIAL"), 15), Pad(S("SUPRIM"), 8)});

    // Accounts and fiscal classifications; the trainee belongs to a department the
    // company does not know, so his requisitions are refused.
    DemoStatement account(db, "INSERT INTO GRLAPLCO (APLCO_EMPRESA, APLCO_CODIGO, APLCO_DESCRICAO) VALUES (?, ?, ?)",
                          rows);
    // This code is the one written to the items and requisition headers below, so a change here
    // has to be made there too.
    account.run({S("01"), Pad(S("1.1.3.01.001"), 20), S("Estoque de materiais")});
    account.run({S("02"), Pad(S("1.1.3.01.001"), 20), S("Estoque de materiais")});
    DemoStatement fiscal(db, "INSERT INTO GRLACLFI (ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL, ACLFI_DESCRICAO) "
                             "VALUES (?, ?, ?, ?)",
                         rows);
    fiscal.run({S("01"), Pad(S("MATRIZ"), 8), Pad(S("84137080"), 10), S("Bombas centrífugas")});
    fiscal.run({S("01"), Pad(S("MATRIZ"), 8), Pad(S("73181500"), 10), S("Parafusos")});
    DemoStatement(db, "UPDATE GRLAMATR SET AMATR_ORGAO = 'ALMOX   ' WHERE AMATR_MATRICULA = 'ESTAGIARIO'", rows).run({});

    // Every offered item has its fiscal and accounting data, a revision and a buyer;
    // then one item per check loses what that check looks for.
    DemoStatement itemData(db, "INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_DESTINO, "
                               "ADCIT_CONTA_REC, ADCIT_CLASS_FISCAL) VALUES ('01', 'MATRIZ  ', ?, 'ES', ?, ?) "
                               "ON CONFLICT DO UPDATE SET ADCIT_DESTINO = excluded.ADCIT_DESTINO, "
                               "ADCIT_CONTA_REC = excluded.ADCIT_CONTA_REC, "
                               "ADCIT_CLASS_FISCAL = excluded.ADCIT_CLASS_FISCAL",
                           rows);
    DemoStatement unitItem(db, "UPDATE ENGAITDT SET AITDT_COMPRADOR = '01', AITDT_REV_DESC = '01' "
                               "WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ' AND AITDT_COD_ITEM = ?",
                           rows);
    // Takes the lowest status code not marked inactive, so no particular code is assumed to exist.
    DemoStatement activeItem(db, "UPDATE ENGAITCD SET AITCD_STS_DOCUM = (SELECT MIN(ASTDC_CODIGO) FROM GRLASTDC "
                                 "WHERE ASTDC_INATIVO = 'N') WHERE AITCD_COD_ITEM = ?",
                             rows);
    // This must run before the statements that follow, because it would repair the defects they
    // plant.
    for (const QString& item : items) {
        itemData.run({item, Pad(S("1.1.3.01.001"), 20), Pad(S("84137080"), 10)});
        unitItem.run({item});
        activeItem.run({item});
    }
    // Position 2 loses its whole row, while positions 4, 6 and 7 keep theirs with one wrong value
    // each. That separates missing data from invalid data.
    DemoStatement(db, "DELETE FROM CSTADCIT WHERE ADCIT_EMPRESA = '01' AND ADCIT_UNIDADE = 'MATRIZ' AND "
                      "ADCIT_COD_ITEM = ?",
                  rows)
        .run({items[2]});
    // Position 3 gets the lowest inactive status, the mirror image of the loop's update.
    DemoStatement(db, "UPDATE ENGAITCD SET AITCD_STS_DOCUM = (SELECT MIN(ASTDC_CODIGO) FROM GRLASTDC "
                      "WHERE ASTDC_INATIVO = 'S') WHERE AITCD_COD_ITEM = ?",
                  rows)
        .run({items[3]});
    // The filter is the item code alone, so rows of this item in other companies or units change
    // as well. The same holds for the three updates that follow.
    DemoStatement(db, "UPDATE CSTADCIT SET ADCIT_DESTINO = 'XX' WHERE ADCIT_COD_ITEM = ?", rows).run({items[4]});
    DemoStatement(db, "UPDATE ENGAITDT SET AITDT_COMPRADOR = '99' WHERE AITDT_COD_ITEM = ?", rows).run({items[5]});
    DemoStatement(db, "UPDATE CSTADCIT SET ADCIT_CONTA_REC = '9.9.9.99.999' WHERE ADCIT_COD_ITEM = ?", rows)
        .run({items[6]});
    DemoStatement(db, "UPDATE CSTADCIT SET ADCIT_CLASS_FISCAL = '00000000' WHERE ADCIT_COD_ITEM = ?", rows)
        .run({items[7]});

    // Requisitions of the first two items: open, approved, fully attended, ordered and
    // quoted ones.
    int next = 0;
    {
        // Numbering continues after the highest number the unit already has. An empty table yields
        // 0 through COALESCE, so the first new number is then 1.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(CAST(ARCCD_RC AS INTEGER)), 0) FROM SUPARCCD "
                               "WHERE ARCCD_EMPRESA = '01' AND ARCCD_UNIDADE = 'MATRIZ'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            next = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // Selecting from the item table supplies the unit of measure, which is why the item is bound
    // twice: once as a value and once as the filter. An item missing there would produce no
    // header.
    DemoStatement header(db, "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_REVISAO, "
                             "ARCCD_COD_ITEM, ARCCD_REV_DESC, ARCCD_CONT_CONTAB, ARCCD_MATR_EMISS, ARCCD_DATA_EMISS, "
                             "ARCCD_MATR_EFET, ARCCD_DATA_EFET, ARCCD_DATA_IMP, ARCCD_APLICACAO, ARCCD_DESTINO, "
                             "ARCCD_UM, ARCCD_REQUISITANTE, ARCCD_COMPRADOR, ARCCD_NRO_PARCELAS) "
                             "SELECT '01', 'MATRIZ  ', ?, '00', ?, '01', '1.1.3.01.001        ', 'PLANEJADOR     ', ?, "
                             "?, ?, '00000000', 'ESTOQUE-MATRIZ ', 'ES', AITCD_UNID_MEDIDA, 'SUPRIM  ', '01', ? "
                             "FROM ENGAITCD WHERE AITCD_COD_ITEM = ?",
                         rows);
    DemoStatement instalment(db, "INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, "
                                 "ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA, ARCPC_COD_PROJETO) "
                                 "VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?)",
                             rows);
    const QString noProject(50, u' ');
    // Fifteen blanks, the width approvers are padded to, stand for "not yet approved".
    const QString unapproved(15, u' ');
    // Increments before formatting, so with 41 as the highest existing number the next is
    // 0000000042.
    const auto number = [&next] { return QStringLiteral("%1").arg(++next, 10, 10, QLatin1Char('0')); };
    const QString issued = Day(today.addDays(-20));
    struct Instalment {
        const char* parcela;
        int days;
        double requested, attended;
    };
    // Writes one header and its instalments under a fresh number, and returns that number so an
    // order or quotation can refer to it. An empty approver gives blanks and a zero date;
    // otherwise approval falls two days after issue. The instalment count comes from the list, so
    // two parts give "02".
    const auto requisition = [&](const QString& item, const QString& approver, std::initializer_list<Instalment> parts) {
        const QString rc = number();
        header.run({rc, item, issued, approver.isEmpty() ? unapproved : Pad(approver, 15),
                    approver.isEmpty() ? S("00000000") : Day(today.addDays(-18)),
                    QStringLiteral("%1").arg(int(parts.size()), 2, 10, QLatin1Char('0')), item});
        for (const Instalment& p : parts)
            instalment.run({rc, S(p.parcela), Day(today.addDays(p.days)), p.requested, p.attended, noProject});
        return rc;
    };
    // Nothing is attended yet: 30 pieces are due in 20 days and 30 more in 50.
    requisition(items[0], QString(), {{"01", 20, 30, 0}, {"02", 50, 30, 0}});
    // Partly attended: 5 of 20 pieces, leaving 15 open. The 40 days and 20 pieces are used again
    // for the manager's totals at the end.
    requisition(items[0], S("GERSUPRIM"), {{"01", 40, 20, 5}});
    requisition(items[0], QString(), {{"01", 10, 10, 10}});
    const QString ordered = requisition(items[0], S("GERSUPRIM"), {{"01", 25, 15, 0}});
    const QString quoted = requisition(items[0], QString(), {{"01", 30, 12, 0}});
    requisition(items[1], S("APR"), {{"01", 45, 10, 0}});
    // The order line is what makes this requisition an ordered one; its header and instalment look
    // like those of any approved requisition.
    DemoStatement(db, "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, "
                      "AOCIT_ITEM, AOCIT_APLICACAO, AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', 'RC00000001', '01', ?, "
                      "'ESTOQUE-MATRIZ ', ?)",
                  rows)
        .run({items[0], ordered});
    DemoStatement(db, "INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC) VALUES ('01', 'MATRIZ  ', ?)", rows)
        .run({quoted});

    // The monthly counters of the head office's buyer 01 and department SUPRIM for the
    // month of the first open instalment only.
    DemoStatement counter(db, "INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, "
                              "ARCEC_COMPRADOR, ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO, ARCEC_EMITIDO, "
                              "ARCEC_ATENDIDO, ARCEC_EFET_CANC, ARCEC_N_EFET_CANC, ARCEC_TMP_ABERTO, "
                              "ARCEC_TMP_ATENDIDO) SELECT '01', 'MATRIZ  ', ?, ?, '01', 'SUPRIM  ', AITCD_COMMC_CODE, "
                              "'ESTOQUE-MATRIZ ', ?, 0, 0, 0, ?, 0 FROM ENGAITCD WHERE AITCD_COD_ITEM = ?",
                          rows);
    // The 20 days repeat the offset of the first requisition's first instalment; the two must
    // change together or the counter lands in another month.
    const QDate month = today.addDays(20);
    counter.run({QString::number(month.year()), QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0')), 3.0,
                 1.0, items[0]});

    // Stock in an active and in an inactive location, and the stock values of the
    // three value sets: the unit costs are 50, 30 and 10 in every set order.
    Schema::exec(db, QStringLiteral("UPDATE GRLALOCA SET ALOCA_STATUS = 'I' WHERE ALOCA_EMPRESA = '01' AND "
                                    "ALOCA_UNIDADE = 'MATRIZ' AND ALOCA_LOCALIZACAO = (SELECT MAX(ALOCA_LOCALIZACAO) "
                                    "FROM GRLALOCA WHERE ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ')"));
    // Picks the lowest location with the wanted status. The update above marks the highest one
    // inactive, so a unit needs at least two locations, one still active, for both kinds of stock.
    // That update does not go through the row counter.
    DemoStatement stock(db, "INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, "
                            "AESTQ_QTD_ESTOQUE) SELECT '01', 'MATRIZ  ', ?, ALOCA_LOCALIZACAO, ? FROM GRLALOCA "
                            "WHERE ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ' AND ALOCA_LOCALIZACAO = "
                            "(SELECT MIN(ALOCA_LOCALIZACAO) FROM GRLALOCA WHERE ALOCA_EMPRESA = '01' AND "
                            "ALOCA_UNIDADE = 'MATRIZ' AND ALOCA_STATUS = ?) ",
                        rows);
    // The sets add up to 2000, 1200 and 400, which over the 40 active pieces give 50, 30 and 10.
    // On conflict the first set's other components are zeroed, so old values cannot raise its sum.
    DemoStatement values(db, "INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, ACITM_VALOR_MAP_01, "
                             "ACITM_VALOR_MOD_01, ACITM_VALOR_MAP_02, ACITM_VALOR_MOD_02, ACITM_VALOR_MAP_03, "
                             "ACITM_VALOR_DBD_03) VALUES ('01', 'MATRIZ  ', ?, 1600, 400, 1000, 200, 350, 50) "
                             "ON CONFLICT DO UPDATE SET ACITM_VALOR_MAP_01 = 1600, ACITM_VALOR_MOD_01 = 400, "
                             "ACITM_VALOR_CIF_01 = 0, ACITM_VALOR_BEN_01 = 0, ACITM_VALOR_CEP_01 = 0, "
                             "ACITM_VALOR_CEI_01 = 0, ACITM_VALOR_CGQ_01 = 0, ACITM_VALOR_DBD_01 = 0, "
                             "ACITM_VALOR_MAP_02 = 1000, ACITM_VALOR_MOD_02 = 200, ACITM_VALOR_MAP_03 = 350, "
                             "ACITM_VALOR_DBD_03 = 50",
                         rows);
    for (int i = 0; i < 2; ++i) {
        stock.run({items[i], 40.0, S("A")});
        // The inactive 100 pieces expose a wrong divisor: counting them would turn 2000 / 40 = 50
        // into 2000 / 140, about 14.29.
        stock.run({items[i], 100.0, S("I")});
        values.run({items[i]});
    }

    // The approvers' totals of the approved requisitions' need months: the manager's
    // first total lies above the change's amount (1.000,00 for 20 pieces), the second
    // below and the third equal to it; the buyer's only second total lies above.
    DemoStatement totals(db, "INSERT INTO SUPALIAP (ALIAP_EMPRESA, ALIAP_UNIDADE, ALIAP_MATRICULA, ALIAP_ANO, "
                             "ALIAP_MES, ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03, ALIAP_APROV_OC_01) "
                             "VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?, ?, 0) ON CONFLICT DO UPDATE SET "
                             "ALIAP_APROV_RC_01 = excluded.ALIAP_APROV_RC_01, "
                             "ALIAP_APROV_RC_02 = excluded.ALIAP_APROV_RC_02, "
                             "ALIAP_APROV_RC_03 = excluded.ALIAP_APROV_RC_03",
                         rows);
    // Year and month both come from the shifted date, so a year's end is handled: 1 December plus
    // 40 days gives month "01" of the next year.
    const auto monthOf = [&today](int days) {
        const QDate d = today.addDays(days);
        return std::pair{QString::number(d.year()), QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'))};
    };
    const auto [managerYear, managerMonth] = monthOf(40);
    // Twenty pieces cost 1000, 600 and 200 at the three unit costs, so 5000 is above, 300 below
    // and 200 exactly equal, which covers the boundary.
    totals.run({Pad(S("GERSUPRIM"), 15), managerYear, managerMonth, 5000.0, 300.0, 200.0});
    const auto [buyerYear, buyerMonth] = monthOf(45);
    // The 45 days match the requisition approved by APR. Against the same amounts, 100 and 50 fall
    // short and only 800 exceeds its 600.
    totals.run({Pad(S("APR"), 15), buyerYear, buyerMonth, 100.0, 800.0, 50.0});
    return rows;
}
