// Replacing the function authorisations of 1,000 users by one user's 57 functions,
// through the session on the embedded database: each target in its own transaction
// (its delete and insert together), against the same statements in one transaction.
#include "admin/FunctionAuthorisations.h"
#include "bench/Bench.h"
#include "common/SessionValues.h"

#include <cstdio>
#include <vector>

namespace {
// The codes are U and the number padded to four digits: 7 gives U0007 and 1000 gives U1000. Above
// 9999 the SUBSTR would drop the leading digit and codes would repeat.
constexpr int kUsers = 1000;
constexpr int kFunctions = 57;
}  // namespace

static Bench::Registrar authorisationcopy("authorisationcopy", [] {
    const QString path = Bench::scratchPath(QStringLiteral("authorisationcopy.db"));
    const QString rows = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) "
        "SELECT 'U' || SUBSTR('0000' || i, -4, 4), 'Usuário ' || i, 'S' FROM n;"
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES ('ORIGEM', 'Origem', 'S');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
        "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL) "
        "SELECT '01', 'ORIGEM', '' || (100 + i), 'observação ' || i, 2460000.5, 'ADMIN' FROM n;")
                             .arg(kUsers)
                             .arg(kFunctions);
    Bench::makeStockParameterDatabase(path, 0, rows);
    Bench::openSession(path);
    // The target range takes in U0001 to U1000, while the source ORIGEM sorts before U as text and
    // stays outside it. That is why exactly kUsers targets are expected below.
    AuthorisationCopy copy{QStringLiteral("ORIGEM"), QStringLiteral("U"), QStringLiteral("UZZZZ"), true,
                           QStringLiteral("TO_DATE('01012026','DDMMYYYY')"), CompanyCode, UserId};

    int done = 0;
    // Timed once, because only ORIGEM has authorisations at this point and a repeat would start
    // from the rows the first run had written.
    const double perTarget = Bench::time([&] { done = CopyAuthorisations(SessionDatabase(), copy).value.targets; }, 1);
    if (done != kUsers)
        std::printf("  copied to %d users, expected %d\n", done, kUsers);

    const double single = Bench::time(
        [&] {
            // Finding the targets is part of the measured time. The inner block ends the reader's
            // life before the transaction starts, and the codes are held in the vector meanwhile.
            std::vector<QString> targets;
            {
                DbReader r = SessionDatabase().read(CopyTargetsSql(copy));
                for (; !r.eof(); r.moveNext())
                    targets.push_back(r.text(u"CODIGO"));
            }
            DbTransaction t(SessionDatabase());
            for (const QString& target : targets)
                for (const QString& sql : CopyTargetSql(copy, target))
                    t.execute(sql);
            t.commit();
        },
        1);
    // Both variants count 1,000 x 57 = 57,000 rows. This one is the base, so it passes no
    // baseline, and its seconds become the baseline of the copy.
    Bench::report("same statements, one transaction", single, kUsers * kFunctions, 0);
    Bench::report("replace copy, one transaction per target", perTarget, kUsers * kFunctions, single);
    SessionDatabase().close();
});
