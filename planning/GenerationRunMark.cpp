#include "planning/GenerationRunMark.h"

#include "common/RecordGuards.h"
#include "common/ServerClock.h"
#include "common/SessionRegistry.h"
#include "common/SqlLiterals.h"
#include "planning/GenerationChecks.h"

#include <QUuid>

#include <optional>

const QString kRunTakenOverMessage =
    QStringLiteral("Geração de OP interrompida: esta execução ficou parada e o produto passou a outra geração. "
                   "As OPs já geradas foram mantidas.");

namespace GenerationRunMark {

const QString kBlankOrder(10, u' ');

QString MarkOfRun(const GenerationRun& run)
{
    return QStringLiteral(" WHERE CODIGOEMP = ") + SqlQuoted(run.request.company) +
           QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(run.request.unit) + QStringLiteral(" AND PRODUTO = ") +
           SqlQuoted(run.request.product) + QStringLiteral(" AND CODIGOMATRICULA = ") + SqlQuoted(run.request.user) +
           QStringLiteral(" AND SESSAO = ") + SqlQuoted(run.session);
}

void HoldRun(DbTransaction& t, const GenerationRun& run)
{
    const QString origin = run.runOrigin.isEmpty() ? QStringLiteral("OPORIGEM") : SqlQuoted(run.runOrigin);
    if (t.execute(QStringLiteral("UPDATE GERAOPSESSAO SET OPORIGEM = ") + origin + MarkOfRun(run)) == 0)
        throw RunTakenOver{};
}

void ReadRunStillHeld(GenerationRun& run)
{
    if (run.db.read(QStringLiteral("SELECT SESSAO FROM GERAOPSESSAO") + MarkOfRun(run)).eof())
        throw RunTakenOver{};
}

void RunWrite(GenerationRun& run, const QString& sql)
{
    DbTransaction t(run.db);
    HoldRun(t, run);
    t.execute(sql);
    t.commit();
}

QString UserRows(const GenerationRun& run)
{
    return QStringLiteral(" CODIGOEMP = ") + SqlQuoted(run.request.company) + QStringLiteral(" AND CODIGOUNIDADE = ") +
           SqlQuoted(run.request.unit) + QStringLiteral(" AND DATAATUAL = '00000000' AND CODIGOMATRICULA = ") +
           SqlQuoted(run.request.user);
}

QString ServerDay(DbConnection& db)
{
    return GetServerNow(db, db.dialect()).date().toString(QStringLiteral("yyyyMMdd"));
}

}  // namespace GenerationRunMark

QString GenerationRunOf(const QString& table)
{
    return QStringLiteral("GERAOPSESSAO.CODIGOEMP = ") + table + QStringLiteral(".CODIGOEMP AND GERAOPSESSAO.CODIGOUNIDADE = ") +
           table + QStringLiteral(".CODIGOUNIDADE AND GERAOPSESSAO.CODIGOMATRICULA = ") + table +
           QStringLiteral(".CODIGOMATRICULA AND GERAOPSESSAO.PRODUTO = ") + table + QStringLiteral(".PRODUTO");
}

QString GenerationRunSession()
{
    if (!SessionToken.isEmpty())
        return SessionToken;
    // Never a row of SESSAOQX: other copies take it for ended.
    static const QString own = QStringLiteral("SEM SESSAO ") + QUuid::createUuid().toString(QUuid::Id128).left(29);
    return own;
}

void GiveUpEndedRuns(DbConnection& db, const QString& condition)
{
    const QString ended = QStringLiteral(" AND NOT ") +
                          LiveSessionCondition(QStringLiteral("GERAOPSESSAO.SESSAO"), SessionAliveSince(db));
    struct Mark {
        QString company, unit, user, product;
    };
    std::vector<Mark> marks;
    {
        DbReader r = db.read(QStringLiteral("SELECT CODIGOEMP, CODIGOUNIDADE, CODIGOMATRICULA, PRODUTO FROM "
                                            "GERAOPSESSAO WHERE (") +
                             condition + QStringLiteral(")") + ended);
        for (; !r.eof(); r.moveNext())
            marks.push_back({r.text(0), r.text(1), r.text(2), r.text(3)});
    }
    if (marks.empty())
        return;
    const QString today = GenerationRunMark::ServerDay(db);
    for (const Mark& m : marks) {
        const QString run = QStringLiteral(" CODIGOEMP = ") + SqlQuoted(m.company) +
                            QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(m.unit) +
                            QStringLiteral(" AND CODIGOMATRICULA = ") + SqlQuoted(m.user) +
                            QStringLiteral(" AND PRODUTO = ") + SqlQuoted(m.product);
        // A mark and its rows go together: in the caller's transaction, or in one of
        // their own.
        std::optional<DbTransaction> own;
        if (!db.inTransaction())
            own.emplace(db);
        // The mark's row first, then whether its copy ended, read in a statement of its
        // own: a copy that came back to life while this waited for its write of the
        // mark is seen alive. Taken by this delete, or by nobody: a mark that came back
        // to life, or that another copy gave up first, stays as it is with its rows.
        if (LockRows(db, QStringLiteral("GERAOPSESSAO"), QStringLiteral("SESSAO"), QStringLiteral(" WHERE") + run) == 0)
            continue;
        if (db.execute(QStringLiteral("DELETE FROM GERAOPSESSAO WHERE") + run + ended) == 0)
            continue;
        db.execute(QStringLiteral("UPDATE GERAOPMPS SET DATAATUAL = ") + SqlQuoted(today) + QStringLiteral(" WHERE") +
                   run + QStringLiteral(" AND DATAATUAL = '00000000' AND OP <> ") +
                   SqlQuoted(GenerationRunMark::kBlankOrder));
        db.execute(QStringLiteral("DELETE FROM GERAOPMPS WHERE") + run + QStringLiteral(" AND DATAATUAL = '00000000'"));
        if (own)
            own->commit();
    }
}

QString RunGeneratedBy(DbConnection& db, const QString& company, const QString& unit, const QString& origin)
{
    if (origin.trimmed().isEmpty())
        return QString();
    const QString marks = QStringLiteral("GERAOPSESSAO.CODIGOEMP = ") + SqlQuoted(company) +
                          QStringLiteral(" AND GERAOPSESSAO.CODIGOUNIDADE = ") + SqlQuoted(unit) +
                          QStringLiteral(" AND GERAOPSESSAO.OPORIGEM = ") + SqlQuoted(origin);
    GiveUpEndedRuns(db, marks);
    DbReader r = db.read(QStringLiteral("SELECT CODIGOMATRICULA FROM GERAOPSESSAO WHERE ") + marks);
    return r.eof() ? QString() : r.text(0);
}

bool PrepareGenerationRun(GenerationRun& run)
{
    run.workGrid.clear();
    run.explosionStop = false;
    run.runOrigin.clear();
    run.ordersCreated.clear();
    run.itemsWithoutAllocation.clear();
    run.session = GenerationRunSession();
    run.claimed = false;
    RefreshSession(run.db, run.request.dialect, true);
    const GenerationRequest& req = run.request;
    const QString here = QStringLiteral("GERAOPSESSAO.CODIGOEMP = ") + SqlQuoted(req.company) +
                         QStringLiteral(" AND GERAOPSESSAO.CODIGOUNIDADE = ") + SqlQuoted(req.unit);
    const QString unmarked = QStringLiteral(" AND NOT EXISTS (SELECT * FROM GERAOPSESSAO WHERE ") +
                             GenerationRunOf(QStringLiteral("GERAOPMPS")) + QStringLiteral(")");
    // Refused by the key only while the holder's mark is there: a mark gone by the time
    // it is read (its run just ended) leaves the item free, and the claim is tried again.
    constexpr int kClaims = 3;
    ProductHold hold = ProductHold::OtherUser;
    for (int claim = 0; claim < kClaims; ++claim) {
        {
            DbTransaction t(run.db);
            // A mark of this copy that an earlier run of it left (its clean-up failed).
            t.execute(QStringLiteral("DELETE FROM GERAOPSESSAO WHERE CODIGOEMP = ") + SqlQuoted(req.company) +
                      QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(req.unit) +
                      QStringLiteral(" AND CODIGOMATRICULA = ") + SqlQuoted(req.user) +
                      QStringLiteral(" AND SESSAO = ") + SqlQuoted(run.session));
            // What copies that ended left: runs of this item, whoever's, and the user's own.
            GiveUpEndedRuns(run.db,
                            here + QStringLiteral(" AND (GERAOPSESSAO.PRODUTO = ") + SqlQuoted(req.product) +
                                QStringLiteral(" OR GERAOPSESSAO.CODIGOMATRICULA = ") + SqlQuoted(req.user) +
                                QStringLiteral(")"));
            // The user's pending rows that no live copy runs: rows that already got their
            // order keep it and take today as their run date, so the order stays in its
            // run; the rest go.
            t.execute(QStringLiteral("UPDATE GERAOPMPS SET DATAATUAL = ") +
                      SqlQuoted(GenerationRunMark::ServerDay(run.db)) + QStringLiteral(" WHERE") +
                      GenerationRunMark::UserRows(run) + QStringLiteral(" AND OP <> ") +
                      SqlQuoted(GenerationRunMark::kBlankOrder) + unmarked);
            t.execute(QStringLiteral("DELETE FROM GERAOPMPS WHERE") + GenerationRunMark::UserRows(run) + unmarked);
            bool claimed = true;
            try {
                t.execute(QStringLiteral("INSERT INTO GERAOPSESSAO (CODIGOEMP, CODIGOUNIDADE, CODIGOMATRICULA, "
                                         "PRODUTO, SESSAO, OPORIGEM) VALUES (") +
                          SqlQuoted(req.company) + QStringLiteral(", ") + SqlQuoted(req.unit) + QStringLiteral(", ") +
                          SqlQuoted(req.user) + QStringLiteral(", ") + SqlQuoted(req.product) + QStringLiteral(", ") +
                          SqlQuoted(run.session) + QStringLiteral(", ") + SqlQuoted(GenerationRunMark::kBlankOrder) +
                          QStringLiteral(")"));
            } catch (const AppError& e) {
                if (!e.isDuplicateKey())
                    throw;
                claimed = false;
            }
            if (claimed) {
                // Another user's pending rows of the item that no copy of this program
                // marks hold it as the ERP's rule has it.
                bool unmarkedRun = false;
                {
                    DbReader r = run.db.read(
                        QStringLiteral("SELECT CODIGOMATRICULA FROM GERAOPMPS WHERE CODIGOEMP = ") +
                        SqlQuoted(req.company) + QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(req.unit) +
                        QStringLiteral(" AND PRODUTO = ") + SqlQuoted(req.product) +
                        QStringLiteral(" AND DATAATUAL = '00000000' AND CODIGOMATRICULA <> ") + SqlQuoted(req.user) +
                        unmarked);
                    unmarkedRun = !r.eof();
                }
                if (unmarkedRun) {
                    run.notice << ProductInUseNotice(ProductHold::OtherUser);
                    return false;
                }
                t.execute(QStringLiteral("INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, "
                                         "REVISAO, OPORIGEM, OP, STATUS, DATAATUAL, CODIGOMATRICULA) VALUES (") +
                          SqlQuoted(req.company) + QStringLiteral(", ") + SqlQuoted(req.unit) + QStringLiteral(", ") +
                          SqlQuoted(req.product) + QStringLiteral(", ") + SqlQuoted(req.product) +
                          QStringLiteral(", ") + SqlQuoted(req.releasedRevision) + QStringLiteral(", ") +
                          SqlQuoted(GenerationRunMark::kBlankOrder) + QStringLiteral(", ") +
                          SqlQuoted(GenerationRunMark::kBlankOrder) +
                          QStringLiteral(", ") + SqlQuoted(req.explode ? QStringLiteral("P") : QStringLiteral("0")) +
                          QStringLiteral(", '00000000', ") + SqlQuoted(req.user) + QStringLiteral(")"));
                t.commit();
                run.claimed = true;
                return true;
            }
        }
        // Refused by the key: whose run holds the item.
        DbReader r = run.db.read(QStringLiteral("SELECT CODIGOMATRICULA FROM GERAOPSESSAO WHERE CODIGOEMP = ") +
                                 SqlQuoted(req.company) + QStringLiteral(" AND CODIGOUNIDADE = ") +
                                 SqlQuoted(req.unit) + QStringLiteral(" AND PRODUTO = ") + SqlQuoted(req.product));
        if (r.eof())
            continue;
        hold = r.text(0).trimmed() == req.user.trimmed() ? ProductHold::OwnOtherRun : ProductHold::OtherUser;
        break;
    }
    run.notice << ProductInUseNotice(hold);
    return false;
}
