/*
 * Writes departments, approvers, approval limits and a year of approved amounts for company 01,
 * unit MATRIZ, plus one department of company 02. The users COMPRADOR, ADMIN and PLANEJADOR must
 * already be in GRLAMATR, because they are only updated here. One array of approvers drives both
 * the limits and the monthly amounts, which are computed by formula from position and month, so
 * the same date gives the same rows.
 */
#include "schema/demo/DemoApprovalLimits.h"

#include "schema/demo/DemoRows.h"

long long FillApprovalLimitDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    DemoStatement department(db, "INSERT INTO GRLAORGS (AORGS_EMPRESA, AORGS_CODIGO, AORGS_DESCRICAO) VALUES (?, ?, ?)",
                             rows);
    department.run({S("01"), Pad(S("SUPRIM"), 8), S("Suprimentos")});
    department.run({S("01"), Pad(S("DIRET"), 8), S("Diretoria Industrial")});
    department.run({S("01"), Pad(S("QUALID"), 8), S("Garantia da Qualidade")});
    department.run({S("02"), Pad(S("SUPRIM"), 8), S("Suprimentos Componentes")});

    // Approvers of the demo's own users and three who only approve; "APR" is a
    // registration of three characters.
    DemoStatement approver(db, "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_STS_ATIVA, "
                               "AMATR_ORGAO) VALUES (?, ?, ?, 'S', ?)",
                           rows);
    approver.run({Pad(S("APR"), 15), S("Antônio Paulo Rezende"), S("ANTONIO"), Pad(S("SUPRIM"), 8)});
    approver.run({Pad(S("GERSUPRIM"), 15), S("Helena Cavalcanti Moura"), S("HELENA"), Pad(S("SUPRIM"), 8)});
    approver.run({Pad(S("DIRETOR"), 15), S("Marcos Vinícius Teixeira"), S("MARCOS"), Pad(S("DIRET"), 8)});
    // An UPDATE that matches no registration changes nothing and raises no error, so these users
    // have to be inserted earlier.
    DemoStatement moved(db, "UPDATE GRLAMATR SET AMATR_ORGAO = ? WHERE AMATR_MATRICULA = ?", rows);
    moved.run({Pad(S("SUPRIM"), 8), Pad(S("COMPRADOR"), 15)});
    moved.run({Pad(S("DIRET"), 8), Pad(S("ADMIN"), 15)});
    // The planner approves too, but holds no limit row: the report leaves him out.
    moved.run({Pad(S("QUALID"), 8), Pad(S("PLANEJADOR"), 15)});

    DemoStatement limit(db, "INSERT INTO GRLAMADT (AMADT_EMPRESA, AMADT_UNIDADE, AMADT_MATRICULA, AMADT_LIMITE_RC, "
                            "AMADT_LIMITE_OC) VALUES ('01', 'MATRIZ  ', ?, ?, ?)",
                        rows);
    // Order matters: the position, counted from 1, feeds the amounts below, and COMPRADOR must
    // stay first to get the overrun.
    const struct {
        const char* user;
        double limitRc, limitOc;
    } approvers[] = {{"COMPRADOR", 25000, 50000}, {"APR", 5000, 8000},     {"GERSUPRIM", 80000, 150000},
                     {"DIRETOR", 250000, 500000}, {"ADMIN", 120000, 200000}};
    for (const auto& a : approvers)
        limit.run({Pad(S(a.user), 15), a.limitRc, a.limitOc});

    DemoStatement month(db, "INSERT INTO SUPALIAP (ALIAP_EMPRESA, ALIAP_UNIDADE, ALIAP_MATRICULA, ALIAP_ANO, ALIAP_MES, "
                            "ALIAP_APROV_RC_01, ALIAP_APROV_OC_01) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?)",
                        rows);
    // Starts from day 1 so that adding months never lands on a shorter month's end. For 15 March
    // 2025 it gives 1 April 2024, and m = 11 is March 2025.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-11);
    int n = 0;
    for (const auto& a : approvers) {
        ++n;
        for (int m = 0; m < 12; ++m) {
            const QDate d = first.addMonths(m);
            // Amounts in cents that vary by approver and month; the buyer overran his
            // requisition limit three months ago.
            double rc = (a.limitRc * ((37 * n + 13 * m) % 90)) / 100.0 + (n * 17 + m * 3) % 100 / 100.0;
            // For COMPRADOR (n = 1) in month 0, rc is 25000 * 37 / 100 + 0.17 = 9250.17 and oc is
            // 50000 * 29 / 100 = 14500. The remainders cap oc at 84% of its limit and rc at 89%
            // plus less than 1.00.
            const double oc = (a.limitOc * ((29 * n + 11 * m) % 85)) / 100.0;
            // Month 8 is three before the current month 11; the amount becomes 25000 * 1.15 + 0.45
            // = 28750.45, above the limit of 25000.
            if (n == 1 && m == 8)
                rc = a.limitRc * 1.15 + 0.45;
            month.run({Pad(S(a.user), 15), QString::number(d.year()), QString::asprintf("%02d", d.month()), rc, oc});
        }
    }
    // Only the last three months, the current one included.
    for (int m = 9; m < 12; ++m) {
        const QDate d = first.addMonths(m);
        month.run({Pad(S("PLANEJADOR"), 15), QString::number(d.year()), QString::asprintf("%02d", d.month()), 1200.0, 0.0});
    }
    return rows;
}
