/*
 * Turns one request for an item into production orders, one for the item and, when asked to
 * explode, one for each manufactured component below it. The structure is first walked for loops,
 * then exploded into work rows in GERAOPMPS numbered by level, and orders are created from those
 * rows in level order, because a component's quantity and need date come from the allocations of
 * the orders one level up. The GenerationRun passed between the steps carries what they share: the
 * type X procedences, the grid of pass-through items, the run's origin, the orders created and the
 * boxes to show. Each order is committed in a transaction of its own, so a stop keeps the orders
 * before it. A last step tidies the work rows, and the functions at the end read the finished
 * orders back by origin.
 */
#include "planning/OrderGeneration.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SessionRegistry.h"
#include "common/SqlLiterals.h"
#include "planning/GenerationRunMark.h"
#include "planning/WorkingDays.h"
#include "platform/RowWalk.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// The order header's insert writes the same text into AOPSF_HORA_INI as a plain literal, so a
// change here must be made there too, or an order and its operations would start at different
// times.
const QString kStartTime = QStringLiteral("0001000000");
// This table name and the sequence name below identify the lock taken before a number is drawn.
// The same sequence name goes to the draw and to the advance, so the three must stay in step.
const QString kSequenceTable = QStringLiteral("GRLASEQS");
const QString kOrderSequence = QStringLiteral("OPS");
constexpr int kMaxAllocationLines = 999;

// Fills with spaces up to the width and also cuts what is longer: with width 2, "A" becomes "A "
// and "ABC" becomes "AB".
QString Padded(const QString& text, int width) { return text.leftJustified(width, u' ').left(width); }

// Numbers enter the number literals as plain decimal digits with exactly the literal's
// decimals, never as an exponent ("1e-05" would read as no number at all).
QString Number12Dec3(const Decimal& value, const QString& decimalSeparator)
{
    return DbNumber12Dec3(value.rounded(3).toText(), decimalSeparator);
}
QString Number13Dec2(const Decimal& value, const QString& decimalSeparator)
{
    return DbNumber13Dec2(value.rounded(2).toText(), decimalSeparator);
}
QString Number19Dec10(const Decimal& value, const QString& decimalSeparator)
{
    return DbNumber19Dec10(value.rounded(10).toText(), decimalSeparator);
}

// A value of an order too large for its column (a quantity of 100.000.000 or more): the
// run stops before that order and says which it is.
struct ValueTooLarge {
    QString component;  // the allocated item; empty for the order's own quantity
    QString what;       // how the message names the value
    Decimal value;
};

// Runs one of the three number formatters above and turns its type mismatch into a ValueTooLarge
// that names the component and the value. The formatter is passed as a function pointer, so one
// wrapper serves the three column sizes.
QString Literal(QString (*literal)(const Decimal&, const QString&), const QString& decimalSeparator,
                const Decimal& value, const QString& component, const QString& what)
{
    try {
        return literal(value, decimalSeparator);
    } catch (const AppError& e) {
        // Other errors keep their own number and text and travel on as AppError.
        if (e.number() != ErrNo::TypeMismatch)
            throw;
        // CreateProductionOrders is where this is caught; GenerateProductionOrders has no handler
        // for it. New calls to Literal or ReadAllocations therefore belong inside that function's
        // try block.
        throw ValueTooLarge{component, what, value};
    }
}

QString ValueTooLargeMessage(const QString& item, const ValueTooLarge& v)
{
    QString text = QStringLiteral("OP do item ") + item.trimmed() + QStringLiteral(" não gerada: ") + v.what;
    if (!v.component.trimmed().isEmpty())
        text += QStringLiteral(" do componente ") + v.component.trimmed();
    // The closing sentence about the earlier orders holds because each of them was committed
    // before this one was begun.
    return text + QStringLiteral(" de ") + FormatNumber(v.value, QStringLiteral("#,##0.000")) +
           QStringLiteral(" excede o limite de 99.999.999,999. As OPs geradas antes dela foram mantidas.");
}

// The pending work rows of this run: the user's rows of the run's item (a copy of the
// program on another workstation may be running the same user's run of another item).
QString RunRows(const GenerationRun& run)
{
    // Callers put this straight after WHERE without a space of their own and append further AND
    // conditions, so it must stay a plain chain of ANDs.
    return GenerationRunMark::UserRows(run) + QStringLiteral(" AND PRODUTO = ") + SqlQuoted(run.request.product);
}

// The components of a product's revision that the explosion follows: active, known
// in the unit and made from a structure of their own for their revision.
QString ExplodedComponentsSql(const QString& productCondition)
{
    // The caller's text starts at FROM and must bring in NOVOESTR, ENGAITDT and ENGAITCD, since
    // the conditions added here use those names. A component lacking its ENGAITCD or ENGAITDT row
    // drops out of the join, while a document status unknown to GRLASTDC counts as active.
    // ReadStructureLines takes the five columns by position.
    return QStringLiteral("SELECT NOVOESTR.AESTE_COD_PRODUTO, NOVOESTR.AESTE_REV_PRODUTO, NOVOESTR.AESTE_COD_COMP, "
                          "NOVOESTR.AESTE_REV_COMP, ENGAITDT.AITDT_PROCEDENCIA ") +
           productCondition +
           QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM = NOVOESTR.AESTE_COD_COMP"
                          " AND NOT EXISTS (SELECT * FROM GRLASTDC WHERE GRLASTDC.ASTDC_CODIGO = "
                          "ENGAITCD.AITCD_STS_DOCUM AND GRLASTDC.ASTDC_INATIVO = 'S')"
                          " AND EXISTS (SELECT * FROM ENGAESTE WHERE ENGAESTE.AESTE_COD_PRODUTO = "
                          "NOVOESTR.AESTE_COD_COMP AND ENGAESTE.AESTE_REV_PRODUTO = NOVOESTR.AESTE_REV_COMP)"
                          " AND ENGAITDT.AITDT_COD_ITEM = NOVOESTR.AESTE_COD_COMP");
}

// The direct components of one item and revision, in assembly sequence. The loop check and the
// pass-through walk use it; a whole level of work rows is read by ExplodeStructureLevel's own
// condition.
QString ComponentsOfItemSql(const GenerationRun& run, const QString& item, const QString& revision)
{
    return ExplodedComponentsSql(QStringLiteral("FROM ENGAESTE NOVOESTR, ENGAITDT, ENGAITCD WHERE "
                                                "NOVOESTR.AESTE_COD_PRODUTO = ") +
                                 SqlQuoted(item) + QStringLiteral(" AND NOVOESTR.AESTE_REV_PRODUTO = ") +
                                 SqlQuoted(revision) + QStringLiteral(" AND ENGAITDT.AITDT_EMPRESA = ") +
                                 SqlQuoted(run.request.company) + QStringLiteral(" AND ENGAITDT.AITDT_UNIDADE = ") +
                                 SqlQuoted(run.request.unit)) +
           QStringLiteral(" ORDER BY NOVOESTR.AESTE_SEQUENCIA, NOVOESTR.AESTE_COD_COMP");
}

// A structure line the explosion follows: the product and its component.
struct StructureLine {
    QString product;
    QString productRevision;
    QString item;
    QString revision;
    // Decides the line's treatment in the explosion: a type X code makes the component a
    // pass-through item, and other codes give it a work row.
    QString procedence;
};

// The lines are read whole before anything is written.
std::vector<StructureLine> ReadStructureLines(DbConnection& db, const QString& sql)
{
    std::vector<StructureLine> out;
    DbReader r = db.read(sql);
    for (; !r.eof(); r.moveNext())
        out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)});
    return out;
}

// Trimming lets a code padded by the database match an unpadded one. The separator keeps the two
// parts apart: without it, item "AB" with revision "C" and item "A" with revision "BC" would give
// the same key.
QString Key(const QString& item, const QString& revision) { return item.trimmed() + u'\x1f' + revision.trimmed(); }

// Has to run before the explosion and before allocations are read. With the set still empty,
// IsTypeX would answer no for each procedence and pass-through items would get orders of their
// own.
void ReadTypeXProcedences(GenerationRun& run)
{
    run.typeXProcedences.clear();
    DbReader r = run.db.read(QStringLiteral("SELECT APROC_CODIGO FROM GRLAPROC WHERE APROC_TIPO = 'X'"));
    for (; !r.eof(); r.moveNext())
        run.typeXProcedences.insert(r.text(0).trimmed());
}

bool IsTypeX(const GenerationRun& run, const QString& procedence)
{
    return run.typeXProcedences.contains(procedence.trimmed());
}

// The new row starts at status X, which the current pass does not read, and ExplodeStructure later
// moves it to P for the next pass. The zero date and the blank order mark it as pending:
// ReadPendingWorkRows looks for that date, and the clean-up deletes rows that still have either.
void InsertComponentRow(GenerationRun& run, const QString& item, const QString& revision)
{
    GenerationRunMark::RunWrite(
        run, QStringLiteral("INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, "
                            "OPORIGEM, OP, STATUS, DATAATUAL, CODIGOMATRICULA) VALUES (") +
                 SqlQuoted(run.request.company) + QStringLiteral(", ") + SqlQuoted(run.request.unit) +
                 QStringLiteral(", ") + SqlQuoted(run.request.product) + QStringLiteral(", ") + SqlQuoted(item) +
                 QStringLiteral(", ") + SqlQuoted(revision) + QStringLiteral(", ") +
                 SqlQuoted(GenerationRunMark::kBlankOrder) + QStringLiteral(", ") +
                 SqlQuoted(GenerationRunMark::kBlankOrder) + QStringLiteral(", 'X', '00000000', ") +
                 SqlQuoted(run.request.user) + QStringLiteral(")"));
}

// Shows a failed statement the way the run reports it.
BoxMessage RunErrorBox(const AppError& e) { return e.isLock() ? LockMessage() : ErrorMessage(e); }

// Where a run the connection's loss stopped ended: after its last order, or before any.
QString RunStoppedContext(const GenerationRun& run)
{
    if (run.ordersCreated.isEmpty())
        return QStringLiteral("Geração de OPs interrompida antes da primeira OP, nenhuma OP foi gerada");
    return QStringLiteral("Geração de OPs interrompida após a OP ") + run.ordersCreated.last().trimmed() +
           QStringLiteral(", as OPs geradas (") + QString::number(run.ordersCreated.size()) +
           QStringLiteral(") foram mantidas");
}

}  // namespace

QString ItemsWithoutAllocationMessage(const QStringList& items)
{
    return QStringLiteral("Componentes sem alocação nas OPs do nível superior, OP não gerada: ") +
           items.join(QStringLiteral(", "));
}

QString StructureLoopMessage(const QString& item)
{
    return QStringLiteral("Estrutura do item ") + item.trimmed() +
           QStringLiteral(" contém o próprio item. Corrija a estrutura e tente novamente.");
}

// Returns the item that closes a loop, or an empty text when there is none. ExplodeStructure stops
// when a pass finds no components, so with A containing B and B containing A it would go on
// without end; here that structure returns A. It reads only, and runs before the run claims the
// item.
QString FindStructureLoop(GenerationRun& run)
{
    // A depth-first walk over the components the explosion follows, pass-through
    // items included; an item met again on its own path closes a loop.
    QHash<QString, std::vector<StructureLine>> children;
    // The set `onPath` holds the items between the root and the current one, and `done` those
    // whose whole subtree has been walked. Only a hit in `onPath` is a loop: when A contains B and
    // C and both contain D, D is in `done` at the second meeting and is passed over.
    QSet<QString> done, onPath;
    struct Frame {
        QString item, revision;
        // Index of the next component to visit, so a frame carries on where it was when the walk
        // returns to it.
        size_t next = 0;
    };
    std::vector<Frame> path{{run.request.product, run.request.releasedRevision}};
    onPath.insert(Key(run.request.product, run.request.releasedRevision));
    while (!path.empty()) {
        Frame& top = path.back();
        const QString key = Key(top.item, top.revision);
        // Each structure is read once. The walk comes back to a frame after every child it
        // descends into, and would otherwise repeat the query each time.
        if (!children.contains(key))
            children.insert(key, ReadStructureLines(run.db, ComponentsOfItemSql(run, top.item, top.revision)));
        const std::vector<StructureLine>& list = children[key];
        if (top.next >= list.size()) {
            // All components are walked: the item leaves the path, so meeting it again under
            // another parent is no loop, and joins the finished ones.
            onPath.remove(key);
            done.insert(key);
            path.pop_back();
            continue;
        }
        // The line is copied and the index advanced before anything is pushed. The push below may
        // move the frames in memory, after which `top` must not be used any more.
        const StructureLine c = list[top.next++];
        const QString childKey = Key(c.item, c.revision);
        // The key includes the revision, so an item that contains another revision of itself is
        // not reported here.
        if (onPath.contains(childKey))
            return c.item;
        if (!done.contains(childKey)) {
            onPath.insert(childKey);
            path.push_back({c.item, c.revision});
        }
    }
    return QString();
}

// Tells whether the run already has a work row for the component and revision, whatever its
// status, and so also from earlier passes. ExplodeStructureLevel asks this for the contents of
// pass-through items; direct components are compared only with those added in the same pass.
bool IsComponentPending(GenerationRun& run, const QString& component, const QString& revision)
{
    try {
        DbReader r = run.db.read(QStringLiteral("SELECT * FROM GERAOPMPS WHERE") + RunRows(run) +
                                 QStringLiteral(" AND CODIGOITEM = ") + SqlQuoted(component) +
                                 QStringLiteral(" AND REVISAO = ") + SqlQuoted(revision));
        return !r.eof();
    } catch (const AppError& e) {
        // A lost connection has to reach GenerateProductionOrders, which then skips the clean-up.
        // Reported here as a box, it would let the explosion go on to its next statement.
        if (e.isConnectionLost())
            throw;
        if (e.number() != ErrNo::NoCurrentRecord)
            run.notice << ErrorMessage(e, QStringLiteral("Erro na verificação de componente duplicado na explosão"));
        // A failed check counts as not pending, so the component still gets its row and its order;
        // the box added above tells the user.
        return false;
    }
}

// One pass of the explosion: reads the components of all work rows at status P with one query,
// writes the manufactured ones as new rows at status X and notes the type X ones in the work grid.
// The status changes between passes belong to ExplodeStructure.
void ExplodeStructureLevel(GenerationRun& run)
{
    const std::vector<StructureLine> found = ReadStructureLines(
        run.db,
        ExplodedComponentsSql(
            QStringLiteral("FROM GERAOPMPS NOVOGERA, ENGAESTE NOVOESTR, ENGAITDT, ENGAITCD WHERE "
                           "NOVOGERA.CODIGOEMP = ") +
            SqlQuoted(run.request.company) + QStringLiteral(" AND NOVOGERA.CODIGOUNIDADE = ") +
            SqlQuoted(run.request.unit) +
            QStringLiteral(" AND NOVOGERA.STATUS = 'P' AND NOVOGERA.DATAATUAL = '00000000' AND "
                           "NOVOGERA.CODIGOMATRICULA = ") +
            SqlQuoted(run.request.user) + QStringLiteral(" AND NOVOGERA.PRODUTO = ") + SqlQuoted(run.request.product) +
            QStringLiteral(" AND NOVOESTR.AESTE_COD_PRODUTO = NOVOGERA.CODIGOITEM AND "
                           "NOVOESTR.AESTE_REV_PRODUTO = NOVOGERA.REVISAO"
                           " AND ENGAITDT.AITDT_EMPRESA = NOVOGERA.CODIGOEMP AND ENGAITDT.AITDT_UNIDADE = "
                           "NOVOGERA.CODIGOUNIDADE")) +
            QStringLiteral(" ORDER BY NOVOESTR.AESTE_COD_PRODUTO, NOVOESTR.AESTE_SEQUENCIA, NOVOESTR.AESTE_COD_COMP"));
    if (found.empty()) {
        // The rows at P have no components left to follow, which is the normal end of the
        // explosion. ExplodeStructure still gives them their level afterwards.
        run.explosionStop = true;
        return;
    }
    // A component two parents reach in one pass gets one work row: its order then
    // takes the sum of both parents' allocations.
    QSet<QString> addedThisPass;
    // Adds a work row unless this pass already wrote one for the same item and revision, which
    // also covers a component listed on two lines of one structure.
    const auto addComponent = [&](const QString& item, const QString& revision) {
        const QString key = Key(item, revision);
        if (addedThisPass.contains(key))
            return;
        InsertComponentRow(run, item, revision);
        addedThisPass.insert(key);
    };
    bool passThroughMet = false;
    for (const StructureLine& line : found) {
        // A pass-through item gets no work row and so no order. It lives in the grid only, paired
        // with the parent whose order will receive its components.
        if (IsTypeX(run, line.procedence)) {
            // Recorded under every parent that contains it, so that each parent's order
            // receives its contents.
            const bool known = std::any_of(run.workGrid.begin(), run.workGrid.end(), [&](const WorkGridRow& w) {
                return Key(w.parent, w.parentRevision) == Key(line.product, line.productRevision) &&
                       Key(w.item, w.revision) == Key(line.item, line.revision);
            });
            // The pair may already be there from an earlier pass, since a parent used at two
            // levels is exploded at both. Adding it again would allocate its contents twice in one
            // order.
            if (!known)
                run.workGrid.push_back(
                    {line.product, line.productRevision, line.item, line.revision, QStringLiteral("TRT")});
            passThroughMet = true;
        } else {
            addComponent(line.item, line.revision);
        }
    }
    if (!passThroughMet)
        return;

    // Pass-through items are followed to their components until none is left to read;
    // a pass-through item inside another gets a row of its own under the same parent.
    for (;;) {
        bool treated = false;
        // The size is read afresh on each turn, so rows appended inside the loop are treated in
        // the same scan. The outer loop makes one more scan, finds nothing at TRT and ends.
        for (size_t r = 0; r < run.workGrid.size(); ++r) {
            if (run.workGrid[r].state != u"TRT")
                continue;
            treated = true;
            // A copy, not a reference: the rows pushed below can move the grid's storage.
            const WorkGridRow row = run.workGrid[r];
            const std::vector<StructureLine> components =
                ReadStructureLines(run.db, ComponentsOfItemSql(run, row.item, row.revision));
            bool manufactured = false;
            for (const StructureLine& c : components) {
                if (IsTypeX(run, c.procedence)) {
                    const bool known =
                        std::any_of(run.workGrid.begin(), run.workGrid.end(), [&](const WorkGridRow& w) {
                            return Key(w.parent, w.parentRevision) == Key(row.parent, row.parentRevision) &&
                                   Key(w.item, w.revision) == Key(c.item, c.revision);
                        });
                    if (!known)
                        run.workGrid.push_back({row.parent, row.parentRevision, c.item, c.revision,
                                                QStringLiteral("TRT")});
                } else {
                    manufactured = true;
                    // The set is asked first because it spares a query. The database check then
                    // finds rows that earlier passes wrote, which the set does not know.
                    if (!addedThisPass.contains(Key(c.item, c.revision)) &&
                        !IsComponentPending(run, c.item, c.revision))
                        addComponent(c.item, c.revision);
                }
            }
            // Either state takes the row out of the scan. FAB says that at least one direct
            // component was not of type X, ULT that none was; CreateProductionOrders accepts both.
            // The row is addressed by index again because the pushes may have moved the grid.
            run.workGrid[r].state = manufactured ? QStringLiteral("FAB") : QStringLiteral("ULT");
        }
        if (!treated)
            break;
    }
}

// Runs the passes and numbers the levels. The first pass turns the rows at P into level 1 and the
// rows it added from X into P, the second turns those into level 2, and so on until a pass finds
// no components.
void ExplodeStructure(GenerationRun& run)
{
    run.explosionStop = false;
    int level = 1;
    while (!run.explosionStop) {
        RefreshSession(run.db, run.request.dialect);
        try {
            ExplodeStructureLevel(run);
        } catch (const AppError& e) {
            if (!e.isLock()) {
                // Any other error of a pass ends the program, as an unexpected error of
                // a screen does; the run's rows are cleaned up first.
                run.notice.closeMainWindow = true;
                throw;
            }
            // The orders are created from the rows written so far.
            run.notice << LockMessage();
            run.explosionStop = true;
        }
        // This update must come before the one from X to P; swapped, the new components would take
        // their parents' level. It also runs after the last, empty pass, so the deepest rows get
        // their number too.
        GenerationRunMark::RunWrite(run, QStringLiteral("UPDATE GERAOPMPS SET STATUS = ") +
                                             SqlQuoted(QString::number(level)) + QStringLiteral(" WHERE") +
                                             RunRows(run) + QStringLiteral(" AND STATUS = 'P'"));
        ++level;
        GenerationRunMark::RunWrite(run, QStringLiteral("UPDATE GERAOPMPS SET STATUS = 'P' WHERE") + RunRows(run) +
                                             QStringLiteral(" AND STATUS = 'X'"));
    }
}

// Reads the rows not yet given an order, which still carry the zero date, and returns them parents
// first. CreateProductionOrders depends on that order, as it looks up a component's allocations in
// orders made earlier in the same list.
std::vector<WorkRow> ReadPendingWorkRows(DbConnection& db, const QString& company, const QString& unit,
                                         const QString& user, const QString& product)
{
    std::vector<WorkRow> rows;
    {
        DbReader r = db.read(QStringLiteral("SELECT PRODUTO, CODIGOITEM, REVISAO, STATUS FROM GERAOPMPS WHERE "
                                            "CODIGOEMP = ") +
                             SqlQuoted(company) + QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(unit) +
                             QStringLiteral(" AND DATAATUAL = '00000000' AND CODIGOMATRICULA = ") + SqlQuoted(user) +
                             QStringLiteral(" AND PRODUTO = ") + SqlQuoted(product));
        for (; !r.eof(); r.moveNext()) {
            WorkRow w{r.text(0), r.text(1), r.text(2), r.text(3).trimmed()};
            bool ok = false;
            // A status that is not a number gives level 0. In a run without explosion the row was
            // never numbered, and level 0, like level 1, takes the quantity and date typed in the
            // request.
            w.level = w.status.toInt(&ok);
            if (!ok)
                w.level = 0;
            rows.push_back(w);
        }
    }
    // Sorted here by number rather than by the status text, under which level "10" would come
    // before level "2" and its orders would look for parents that do not exist yet.
    std::stable_sort(rows.begin(), rows.end(), [](const WorkRow& a, const WorkRow& b) {
        if (a.level != b.level)
            return a.level < b.level;
        return a.item < b.item;
    });
    return rows;
}

namespace {

// An allocation line of the order, its literals made before anything is written.
struct Allocation {
    QString procedence, item, revision, project, operation, sequence;
    // Ready number literals that go into the insert without quotes; the texts above are quoted
    // there.
    QString required, usage, pieces, length, width;
};

// Builds the allocation lines of an item's structure for a quantity: a usage of 0.5 for 10 pieces
// requires 5. Components of inactive status, or whose procedence is set to make no allocation, are
// left out. Unlike the explosion, it does not ask for a structure of the component's own, so an
// item that gets no order can still be allocated.
std::vector<Allocation> ReadAllocations(GenerationRun& run, const QString& item, const QString& revision,
                                        const Decimal& quantity)
{
    std::vector<Allocation> out;
    DbReader r = run.db.read(
        QStringLiteral("SELECT AITDT_PROCEDENCIA, AESTE_COD_COMP, AESTE_REV_COMP, AESTE_COD_PROJETO, AESTE_OPERACAO, "
                       "AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_NRO_PECAS, AESTE_COMPRIMENTO, AESTE_LARGURA "
                       "FROM ENGAESTE, ENGAITDT, ENGAITCD WHERE AESTE_COD_PRODUTO = ") +
        SqlQuoted(item) + QStringLiteral(" AND AESTE_REV_PRODUTO = ") + SqlQuoted(revision) +
        QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM = AESTE_COD_COMP AND AITDT_EMPRESA = ") +
        SqlQuoted(run.request.company) + QStringLiteral(" AND AITDT_UNIDADE = ") + SqlQuoted(run.request.unit) +
        QStringLiteral(" AND AITDT_COD_ITEM = AESTE_COD_COMP"
                       " AND NOT EXISTS (SELECT * FROM GRLAPROC WHERE APROC_CODIGO = AITDT_PROCEDENCIA AND "
                       "APROC_GERA_ALO = 'N')"
                       " AND NOT EXISTS (SELECT * FROM GRLASTDC WHERE ASTDC_CODIGO = AITCD_STS_DOCUM AND "
                       "ASTDC_INATIVO = 'S')"
                       " ORDER BY AESTE_SEQUENCIA, AESTE_COD_COMP"));
    for (; !r.eof(); r.moveNext()) {
        // A pass-through item is not allocated itself. CreateProductionOrders calls this function
        // again for its contents, through the work grid.
        if (IsTypeX(run, r.text(0)))
            continue;
        const QString& separator = run.request.decimalSeparator;
        const Decimal usage = DecimalOfDbText(r.textView(6), separator);
        Allocation a;
        a.procedence = r.text(0);
        a.item = r.text(1);
        a.revision = r.text(2);
        a.project = r.text(3);
        a.operation = r.text(4);
        a.sequence = r.text(5);
        // A value too large for its column stops the run before any row of the order is
        // written.
        a.required =
            Literal(Number12Dec3, separator, usage * quantity, a.item, QStringLiteral("a quantidade requerida"));
        a.usage = Literal(Number19Dec10, separator, usage, a.item, QStringLiteral("a quantidade de utilização"));
        a.pieces = Literal(Number13Dec2, separator, DecimalOfDbText(r.textView(7), separator), a.item,
                           QStringLiteral("o número de peças"));
        a.length = Literal(Number12Dec3, separator, DecimalOfDbText(r.textView(8), separator), a.item,
                           QStringLiteral("o comprimento"));
        a.width = Literal(Number12Dec3, separator, DecimalOfDbText(r.textView(9), separator), a.item,
                          QStringLiteral("a largura"));
        out.push_back(a);
    }
    return out;
}

QString AllocationInsert(const QString& company, const QString& unit, const QString& order, int line,
                         const Allocation& a)
{
    // Pads to three digits: 7 becomes "007" and 42 becomes "042".
    const QString lineText = (QStringLiteral("000") + QString::number(line)).right(3);
    return QStringLiteral("INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, "
                          "AALOC_LINHA, AALOC_COMPL, AALOC_COD_ITEM, AALOC_REVISAO, AALOC_COD_PROJETO, "
                          "AALOC_OPERACAO, AALOC_SEQ_MONTAGEM, AALOC_NUM_ULT_PARC, AALOC_QTD_REQ, "
                          "AALOC_QTD_ATENDIDA, AALOC_QTD_UTL_PRO, AALOC_NUM_ULT_DEV, AALOC_ORIGEM, AALOC_NRO_PECAS, "
                          "AALOC_COMPRIMENTO, AALOC_LARGURA) VALUES (") +
           SqlQuoted(company) + QStringLiteral(", ") + SqlQuoted(unit) + QStringLiteral(", ") + SqlQuoted(order) +
           QStringLiteral(", ") + SqlQuoted(a.procedence) + QStringLiteral(", ") + SqlQuoted(lineText) +
           QStringLiteral(", '00', ") + SqlQuoted(a.item) + QStringLiteral(", ") + SqlQuoted(a.revision) +
           QStringLiteral(", ") + SqlQuoted(a.project) + QStringLiteral(", ") + SqlQuoted(a.operation) +
           QStringLiteral(", ") + SqlQuoted(a.sequence) + QStringLiteral(", '00', ") + a.required +
           QStringLiteral(", 0, ") + a.usage + QStringLiteral(", '00', 'P', ") + a.pieces + QStringLiteral(", ") +
           a.length + QStringLiteral(", ") + a.width + QStringLiteral(")");
}

// The quantity and need date of a component's order from its allocations in the run's
// orders of the level above; nothing when it has none.
std::optional<std::pair<Decimal, QString>> ParentAllocation(GenerationRun& run, const WorkRow& row)
{
    // Reached through the work rows of the level above, which carry their order number and the
    // run's origin from the transaction that created the order. If two parent orders require 5 and
    // 3, starting on 20240610 and 20240612, the total is 8 and the date is worked out from
    // 20240610.
    Decimal total;
    QString earliest;
    bool any = false;
    {
        DbReader r = run.db.read(
            QStringLiteral("SELECT ADMAALOC.AALOC_QTD_REQ, CPRAOPSF.AOPSF_DATA_INI FROM GERAOPMPS, ADMAALOC, CPRAOPSF "
                           "WHERE GERAOPMPS.CODIGOEMP = ") +
            SqlQuoted(run.request.company) + QStringLiteral(" AND GERAOPMPS.CODIGOUNIDADE = ") +
            SqlQuoted(run.request.unit) + QStringLiteral(" AND GERAOPMPS.OPORIGEM = ") + SqlQuoted(run.runOrigin) +
            QStringLiteral(" AND GERAOPMPS.CODIGOMATRICULA = ") + SqlQuoted(run.request.user) +
            QStringLiteral(" AND GERAOPMPS.PRODUTO = ") + SqlQuoted(run.request.product) +
            QStringLiteral(" AND GERAOPMPS.STATUS = ") + SqlQuoted(QString::number(row.level - 1)) +
            QStringLiteral(" AND ADMAALOC.AALOC_EMPRESA = GERAOPMPS.CODIGOEMP AND ADMAALOC.AALOC_UNIDADE = "
                           "GERAOPMPS.CODIGOUNIDADE AND ADMAALOC.AALOC_NUM_OP = GERAOPMPS.OP"
                           " AND ADMAALOC.AALOC_COD_ITEM = ") +
            SqlQuoted(row.item) + QStringLiteral(" AND ADMAALOC.AALOC_REVISAO = ") + SqlQuoted(row.revision) +
            QStringLiteral(" AND CPRAOPSF.AOPSF_EMPRESA = ADMAALOC.AALOC_EMPRESA AND CPRAOPSF.AOPSF_UNIDADE = "
                           "ADMAALOC.AALOC_UNIDADE AND CPRAOPSF.AOPSF_NUM_OP = ADMAALOC.AALOC_NUM_OP"));
        for (; !r.eof(); r.moveNext()) {
            // A line without a required quantity adds nothing and does not count as an allocation,
            // nor does its order's start date.
            if (r.isNull(0))
                continue;
            total += DecimalOfDbText(r.textView(0), run.request.decimalSeparator);
            const QString start = r.text(1).trimmed();
            // Dates in year, month, day order compare correctly as text. The first line is taken
            // as it is, because `earliest` is still empty.
            if (!any || start < earliest)
                earliest = start;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    // The day before the parent starts, moved on to a production working day.
    const QDate start = QDate::fromString(earliest, QStringLiteral("yyyyMMdd"));
    // A start that is no valid date is used unchanged instead of failing the run.
    const QString dayBefore = start.isValid() ? start.addDays(-1).toString(QStringLiteral("yyyyMMdd")) : earliest;
    // Takes the first calendar day from that day onwards whose production sequence is not "000".
    // If the day before the parent's start is not a working day, the result can be the parent's
    // start day itself. Without a calendar row the day before is kept.
    DbReader c = run.db.read(QStringLiteral("SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA >= ") +
                             SqlQuoted(dayBefore) + QStringLiteral(" AND ACALE_SEQ_PROD <> '000' ORDER BY ACALE_DATA"));
    const QString need = c.eof() ? dayBefore : c.text(0).trimmed();
    c.close();
    return std::make_pair(total, need);
}

// Looks up the routing revision for the item and revision, with the names of who registered and
// who effected it. Without a routing the run's user stands in both names, and the order is created
// without operations.
OrderRouting ReadRouting(GenerationRun& run, const WorkRow& row)
{
    OrderRouting out;
    out.registeredBy = Padded(run.request.user, 15);
    out.effectedBy = Padded(run.request.user, 15);
    DbReader r = run.db.read(QStringLiteral(" SELECT AIREF_REV_FO,AFORV_MATR_CAD,AFORV_MATR_EFE FROM ENGAIREF, "
                                            "ENGAFORV WHERE AIREF_COD_ITEM = ") +
                             SqlQuoted(row.item) + QStringLiteral(" AND AIREF_REV_ITEM = ") + SqlQuoted(row.revision) +
                             QStringLiteral(" AND AFORV_PRODUTO = AIREF_COD_ITEM AND AFORV_RV = AIREF_REV_ITEM AND "
                                            "AFORV_RV_FO = AIREF_REV_FO"));
    if (!r.eof()) {
        out.revision = Padded(r.text(0), 2);
        out.registeredBy = Padded(r.text(1), 15);
        out.effectedBy = Padded(r.text(2), 15);
    }
    return out;
}

QString Concat(const QStringList& parts, const QString& dialect)
{
    // SQL Server and Sybase join texts with a plus sign, while the other dialects get the standard
    // double bar.
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    return parts.join(plus ? QStringLiteral(" + ") : QStringLiteral(" || "));
}
}  // namespace

// Returns the statements that copy the item's routing into the order, to be run in this order
// inside the order's transaction: the second reads the operations the first has just written, and
// the third corrects rows of the second.
QStringList RoutingCopies(const QString& company, const QString& unit, const QString& order, const WorkRow& row,
                          const OrderRouting& routing, const QString& startDate, const QString& dialect)
{
    const QString key =
        SqlQuoted(company) + QStringLiteral(", ") + SqlQuoted(unit) + QStringLiteral(", ") + SqlQuoted(order);
    // The column prefix changes with the source table. The priority column is passed whole because
    // ENGAMAOB names it differently, and only rows of priority "00" are copied.
    const auto where = [&](const QString& prefix, const QString& priority) {
        return QStringLiteral(" WHERE ") + prefix + QStringLiteral("_COD_ITEM = ") + SqlQuoted(row.item) +
               QStringLiteral(" AND ") + prefix + QStringLiteral("_REV_ITEM = ") + SqlQuoted(row.revision) +
               QStringLiteral(" AND ") + prefix + QStringLiteral("_REV_FO = ") + SqlQuoted(routing.revision) +
               QStringLiteral(" AND ") + priority + QStringLiteral(" = '00'");
    };
    QStringList s;
    s << QStringLiteral(
             "INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, "
             "AOPFO_PRIO_SCT, AOPFO_SUBCENTRO, AOPFO_QUALIFICACAO, AOPFO_PREPARACAO, AOPFO_EXECUCAO, "
             "AOPFO_LOT_PRODUCAO, AOPFO_QUANTIDADE, AOPFO_PERC, AOPFO_DATA_INI, AOPFO_HORA_INI, "
             "AOPFO_NRO_OPERADOR) SELECT ") +
             key +
             QStringLiteral(
                 ", AFOSC_OPERACAO, AFOSC_PRIO_SCT, AFOSC_SUBCENTRO, AFOSC_QUALIFICACAO, "
                 "AFOSC_PREPARACAO, AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_QUANTIDADE, AFOSC_PERC, ") +
             SqlQuoted(startDate) + QStringLiteral(", ") + SqlQuoted(kStartTime) +
             QStringLiteral(", AFOSC_NRO_OPERADOR FROM ENGAFOSC") +
             where(QStringLiteral("AFOSC"), QStringLiteral("AFOSC_PRIO_SCT"));
    // Every operation takes its start as its limit; the first operation has none.
    s << QStringLiteral("INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE, "
                        "HORALIMITE) SELECT AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, "
                        "AOPFO_PRIO_SCT, AOPFO_DATA_INI, AOPFO_HORA_INI FROM CPRAOPFO WHERE AOPFO_EMPRESA = ") +
             SqlQuoted(company) + QStringLiteral(" AND AOPFO_UNIDADE = ") + SqlQuoted(unit) +
             QStringLiteral(" AND AOPFO_NUM_OP = ") + SqlQuoted(order);
    // The key columns are joined into one text because the comparison takes a single value.
    // Company, unit and order are equal within the order, so the smallest text is the lowest
    // operation, then the lowest priority: of operations "010" and "020", the row of "010" loses
    // its limit.
    s << QStringLiteral("UPDATE INFOOPFO SET DATALIMITE = '00000000', HORALIMITE = '0000000000' WHERE CODIGOEMP = ") +
             SqlQuoted(company) + QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(unit) +
             QStringLiteral(" AND OP = ") + SqlQuoted(order) + QStringLiteral(" AND ") +
             Concat({QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE"), QStringLiteral("OP"),
                     QStringLiteral("OPERACAO"), QStringLiteral("PRIORIDADE")},
                    dialect) +
             QStringLiteral(" = (SELECT MIN(") +
             Concat({QStringLiteral("NOVOINFO.CODIGOEMP"), QStringLiteral("NOVOINFO.CODIGOUNIDADE"),
                     QStringLiteral("NOVOINFO.OP"), QStringLiteral("NOVOINFO.OPERACAO"),
                     QStringLiteral("NOVOINFO.PRIORIDADE")},
                    dialect) +
             QStringLiteral(") FROM INFOOPFO NOVOINFO WHERE NOVOINFO.CODIGOEMP = INFOOPFO.CODIGOEMP AND "
                            "NOVOINFO.CODIGOUNIDADE = INFOOPFO.CODIGOUNIDADE AND NOVOINFO.OP = INFOOPFO.OP "
                            "GROUP BY NOVOINFO.CODIGOEMP, NOVOINFO.CODIGOUNIDADE, NOVOINFO.OP)");
    // From here on the statements copy straight from the engineering tables and do not depend on
    // one another, only on the order's key and the routing revision.
    s << QStringLiteral("INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, "
                        "AOPMA_PRIO_SCT, AOPMA_COD_MATERIAL, AOPMA_REV_MATERIAL, AOPMA_UNICO, AOPMA_QTD_USADA, "
                        "AOPMA_UN_PROJETO, AOPMA_FASE, AOPMA_RECURSO, AOPMA_QTD_CONJUNTO) SELECT ") +
             key +
             QStringLiteral(", AFOMA_OPERACAO, AFOMA_PRIO_SCT, AFOMA_COD_MATERIAL, AFOMA_REV_MATERIAL, AFOMA_UNICO, "
                            "AFOMA_QTD_USADA, AFOMA_UN_PROJETO, AFOMA_FASE, AFOMA_RECURSO, AFOMA_QTD_CONJUNTO FROM "
                            "ENGAFOMA") +
             where(QStringLiteral("AFOMA"), QStringLiteral("AFOMA_PRIO_SCT"));
    s << QStringLiteral("INSERT INTO CPRAOPOP (AOPOP_EMPRESA, AOPOP_UNIDADE, AOPOP_NUM_OP, AOPOP_OPERACAO, "
                        "AOPOP_PRIO_SCT, AOPOP_OPER_PRECEDE) SELECT ") +
             key + QStringLiteral(", AFOOP_OPERACAO, AFOOP_PRIO_SCT, AFOOP_OPER_PRE FROM ENGAFOOP") +
             where(QStringLiteral("AFOOP"), QStringLiteral("AFOOP_PRIO_SCT"));
    s << QStringLiteral("INSERT INTO CPRAOPDT (AOPDT_EMPRESA, AOPDT_UNIDADE, AOPDT_NUM_OP, AOPDT_OPERACAO, "
                        "AOPDT_PRIO_SCT, AOPDT_FASE, AOPDT_LINHA, AOPDT_DESCRICAO, AOPDT_DOCUMENTO) SELECT ") +
             key +
             QStringLiteral(", AFODT_OPERACAO, AFODT_PRIO_SCT, AFODT_FASE, AFODT_LINHA, AFODT_DESCRICAO, "
                            "AFODT_DOCUMENTO FROM ENGAFODT") +
             where(QStringLiteral("AFODT"), QStringLiteral("AFODT_PRIO_SCT"));
    s << QStringLiteral("INSERT INTO CPRAOPMO (AOPMO_EMPRESA, AOPMO_UNIDADE, AOPMO_NUM_OP, AOPMO_OPERACAO, "
                        "AOPMO_PRIO_SCT, AOPMO_COD_MATERIAL, AOPMO_REV_MATERIAL, AOPMO_LINHA, AOPMO_DESCRICAO) "
                        "SELECT ") +
             key +
             QStringLiteral(", AMAOB_OPERACAO, AMAOB_PRIORIDADE_S, AMAOB_COD_MATERIAL, AMAOB_REV_MATERIAL, "
                            "AMAOB_LINHA, AMAOB_DESCRICAO FROM ENGAMAOB") +
             where(QStringLiteral("AMAOB"), QStringLiteral("AMAOB_PRIORIDADE_S"));
    return s;
}

// Creates one order per work row, parents first. For each row it works out quantity and date,
// prepares the allocation lines, draws a number, and writes the order with all its rows in one
// transaction. Values that could stop the run are checked before the number is drawn, so such a
// stop uses none up.
void CreateProductionOrders(GenerationRun& run)
{
    const GenerationRequest& req = run.request;
    const std::vector<WorkRow> rows = ReadPendingWorkRows(run.db, req.company, req.unit, req.user, req.product);
    run.runOrigin.clear();
    // The database server's date, read once, so all orders of the run carry the same issue date
    // even if the run goes past midnight or a workstation's clock is off.
    const QDate today = GetServerNow(run.db, req.dialect).date();
    const QString runDate = today.toString(QStringLiteral("yyyyMMdd"));
    QSet<QString> marked;
    for (const WorkRow& row : rows) {
        // The level is part of the key: an item used at levels 2 and 3 gets an order for each,
        // while a second row of the same item, revision and level is passed over.
        const QString rowKey = Key(row.item, row.revision) + u'\x1f' + row.status;
        if (marked.contains(rowKey))
            continue;

        // Quantity and need date: the typed ones for the root, the level above's
        // allocations for a component.
        Decimal quantity = DecimalOfDbText(DbNumber12Dec3(req.quantity, req.decimalSeparator), req.decimalSeparator);
        QString needDate = req.needDate;
        // Levels 0 and 1 keep the quantity and need date of the request; deeper rows replace both
        // with what their parents' orders ask for.
        if (row.level > 1) {
            const auto parent = ParentAllocation(run, row);
            if (!parent) {
                // The run's hold on the item is checked before the component is reported, because
                // the rows may have gone to another run, which would also leave nothing to find.
                GenerationRunMark::ReadRunStillHeld(run);
                // The component is left out and the run goes on. Its work row keeps a blank order,
                // so items below that are needed only by it find no allocation either and are
                // listed with it. This can happen when the component's procedence makes no
                // allocation, which the explosion does not look at.
                run.itemsWithoutAllocation << row.item.trimmed();
                continue;
            }
            quantity = parent->first;
            needDate = parent->second;
        }
        QString quantityLiteral;
        std::vector<Allocation> allocations;
        std::vector<size_t> passThroughRows;
        try {
            quantityLiteral = Literal(Number12Dec3, req.decimalSeparator, quantity, QString(),
                                      QStringLiteral("a quantidade a fabricar"));
            // Every line is read and its literals made before anything of the order is
            // written, so a value too large for its column stops the run here.
            allocations = ReadAllocations(run, row.item, row.revision, quantity);
            for (size_t g = 0; g < run.workGrid.size(); ++g) {
                const WorkGridRow& w = run.workGrid[g];
                if (Key(w.parent, w.parentRevision) != Key(row.item, row.revision) ||
                    (w.state != u"ULT" && w.state != u"FAB"))
                    continue;
                std::vector<Allocation> contents = ReadAllocations(run, w.item, w.revision, quantity);
                if (!contents.empty())
                    passThroughRows.push_back(g);
                // The contents follow the item's own lines in one list and one numbering: after 4
                // lines of its own, the first line from a pass-through item is number 5.
                allocations.insert(allocations.end(), contents.begin(), contents.end());
            }
        } catch (const ValueTooLarge& v) {
            run.notice << BoxMessage{ValueTooLargeMessage(row.item, v), Mb::Exclamation};
            // Work rows still without an order are deleted by the clean-up that follows in
            // GenerateProductionOrders.
            return;
        }
        // Stored as the order's start date, which ParentAllocation later reads to date the
        // components one level down. This is why a parent must be scheduled and committed before
        // them.
        const QString start = BackScheduleByCycle(run.db, req.company, req.unit, Padded(row.item, 16), needDate);
        const OrderRouting routing = ReadRouting(run, row);
        if (allocations.size() > size_t(kMaxAllocationLines))
            throw AppError(ErrNo::OutOfMemory,
                           QStringLiteral("Ordem de Produção com mais de 999 linhas de alocação: ") + row.item.trimmed(),
                           QStringLiteral(QX_TITLE));

        // The number, drawn under the lock on the sequence, which is advanced at once.
        RefreshSession(run.db, run.request.dialect);
        // Without the lock the run ends here and the orders already made stay. The lock is held
        // until the end of this turn, past the order's commit and its lot, and an error in between
        // leaves its release to the clean-up.
        if (!TakeWaitingLock(run.db, req.dialect, req.user, kSequenceTable, kOrderSequence, kLockProgramProductionOrders, run.wait))
            return;
        const QString order = NextDocumentNumber(run.db, req.decimalSeparator, kOrderSequence, req.company, req.unit);
        // The first order's number names the whole run. It is written into the work row of each
        // order, and ParentAllocation and the lists of generated orders search by it.
        if (run.runOrigin.isEmpty())
            run.runOrigin = order;
        // Done before the order's transaction opens, so an order that then fails leaves a gap in
        // the numbers and its number is not handed out again.
        AdvanceSequence(run.db, req.decimalSeparator, kOrderSequence, req.company, req.unit, order);

        {
            DbTransaction t(run.db);
            // The order goes in only while the run holds the item; its mark takes the
            // run's origin with the first order.
            GenerationRunMark::HoldRun(t, run);
            t.execute(
                QStringLiteral("INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                               "AOPSF_REVISAO, AOPSF_APLICACAO, AOPSF_COD_PROJETO, AOPSF_LOTE, AOPSF_MATR_EMISSAO, "
                               "AOPSF_DATA_EMISSAO, AOPSF_DATA_EFET, AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_DATA_ENC, "
                               "AOPSF_DATA_TER, AOPSF_HORA_EFET, AOPSF_HORA_INI, AOPSF_NUM_ULT_PARC, "
                               "AOPSF_QTD_FABRICAR, AOPSF_QTD_FABRICAD, AOPSF_REV_FO, AOPSF_MATR_CAD, AOPSF_MATR_EFE, "
                               "AOPSF_TIPO_OP, AOPSF_NRO_IMPRESSAO) VALUES (") +
                SqlQuoted(req.company) + QStringLiteral(", ") + SqlQuoted(req.unit) + QStringLiteral(", ") +
                SqlQuoted(order) + QStringLiteral(", ") + SqlQuoted(row.item) + QStringLiteral(", ") +
                SqlQuoted(row.revision) + QStringLiteral(", ") + SqlQuoted(Padded(req.application, 15)) +
                QStringLiteral(", ") + SqlQuoted(QString(50, u' ')) + QStringLiteral(", ") +
                SqlQuoted(QString(15, u' ')) + QStringLiteral(", ") + SqlQuoted(req.user) + QStringLiteral(", ") +
                SqlQuoted(today.toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral(", '00000000', ") +
                SqlQuoted(start) + QStringLiteral(", ") + SqlQuoted(needDate) +
                QStringLiteral(", '00000000', '00000000', '0000000000', '0001000000', '00', ") + quantityLiteral +
                QStringLiteral(", 0, ") + SqlQuoted(routing.revision) + QStringLiteral(", ") +
                SqlQuoted(routing.registeredBy) + QStringLiteral(", ") + SqlQuoted(routing.effectedBy) +
                QStringLiteral(", 'P', '00')"));
            // The work row takes its order, the run's origin and the run date with the
            // order itself: whatever becomes of the run afterwards (an error, a kill, the
            // user's next run), the order stays in its run. A row that is gone (deleted
            // by a run of the same user elsewhere) is written again.
            if (t.execute(QStringLiteral("UPDATE GERAOPMPS SET OPORIGEM = ") + SqlQuoted(run.runOrigin) +
                          QStringLiteral(", OP = ") + SqlQuoted(order) + QStringLiteral(", DATAATUAL = ") +
                          SqlQuoted(runDate) + QStringLiteral(" WHERE") + RunRows(run) +
                          QStringLiteral(" AND CODIGOITEM = ") + SqlQuoted(row.item) +
                          QStringLiteral(" AND REVISAO = ") + SqlQuoted(row.revision) +
                          QStringLiteral(" AND STATUS = ") + SqlQuoted(row.status) +
                          QStringLiteral(" AND OPORIGEM = ") + SqlQuoted(GenerationRunMark::kBlankOrder) +
                          QStringLiteral(" AND OP = ") + SqlQuoted(GenerationRunMark::kBlankOrder)) == 0)
                t.execute(QStringLiteral("INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, "
                                         "REVISAO, OPORIGEM, OP, STATUS, DATAATUAL, CODIGOMATRICULA) VALUES (") +
                          SqlQuoted(req.company) + QStringLiteral(", ") + SqlQuoted(req.unit) + QStringLiteral(", ") +
                          SqlQuoted(row.product) + QStringLiteral(", ") + SqlQuoted(row.item) + QStringLiteral(", ") +
                          SqlQuoted(row.revision) + QStringLiteral(", ") + SqlQuoted(run.runOrigin) +
                          QStringLiteral(", ") + SqlQuoted(order) + QStringLiteral(", ") + SqlQuoted(row.status) +
                          QStringLiteral(", ") + SqlQuoted(runDate) + QStringLiteral(", ") + SqlQuoted(req.user) +
                          QStringLiteral(")"));
            // Copied with a select, so an item that has no requirements row simply adds nothing.
            t.execute(QStringLiteral("INSERT INTO CPRAOPRQ (AOPRQ_EMPRESA, AOPRQ_UNIDADE, AOPRQ_NUM_OP, "
                                     "AOPRQ_REQUISITOS) SELECT ") +
                      SqlQuoted(req.company) + QStringLiteral(", ") + SqlQuoted(req.unit) + QStringLiteral(", ") +
                      SqlQuoted(order) + QStringLiteral(", AITRQ_REQUISITOS FROM ENGAITRQ WHERE AITRQ_COD_ITEM = ") +
                      SqlQuoted(row.item));
            for (size_t i = 0; i < allocations.size(); ++i)
                t.execute(AllocationInsert(req.company, req.unit, order, int(i) + 1, allocations[i]));
            // A blank revision means ReadRouting found no routing, so there are no operations,
            // materials or limits to copy.
            if (!routing.revision.trimmed().isEmpty()) {
                for (const QString& statement :
                     RoutingCopies(req.company, req.unit, order, row, routing, start, req.dialect))
                    t.execute(statement);
            }
            t.commit();
        }
        marked.insert(rowKey);
        run.ordersCreated << order;
        for (size_t g : passThroughRows)
            run.workGrid[g].state = QStringLiteral("ALO");

        if (req.qualityLots) {
            // The order is already committed at this point, so whatever the lot generation
            // reports, the order stays. It works under the same lock program, hence the release
            // only after it.
            const Outcome<QString> lot =
                GenerateNextLot(run.db, req.lotSettings, req.company, req.unit, req.user, req.dialect,
                                req.decimalSeparator, row.item, order, kLockProgramProductionOrders, run.wait);
            // The order takes its lot with the lot's own row.
            run.notice << lot.notice;
        }
        ReleaseLocksOfProgram(run.db, req.user, kLockProgramProductionOrders);
    }
}

// Tidies the work rows after a run, whether it finished or failed, and gives up its mark. Errors
// become boxes and are not thrown on; after one the whole step is tried once more, then left.
void CleanUpGenerationRun(GenerationRun& run)
{
    if (run.session.isEmpty())
        run.session = GenerationRunSession();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Comes first because an error between drawing a number and the end of that order's
            // turn leaves the sequence locked, which would keep other users waiting.
            ReleaseLocksOfProgram(run.db, run.request.user, kLockProgramProductionOrders);
            const QString today = GenerationRunMark::ServerDay(run.db);
            DbTransaction t(run.db);
            // The run's rows are its own to tidy only while it holds its mark: a run
            // given up meanwhile was tidied by the copy that gave it up, and the item's
            // rows may be another run's by now.
            const bool held =
                t.execute(QStringLiteral("DELETE FROM GERAOPSESSAO") + GenerationRunMark::MarkOfRun(run)) > 0;
            // Given up after its last write, the run says so as one given up before does.
            if (!held && run.claimed &&
                std::none_of(run.notice.boxes.begin(), run.notice.boxes.end(),
                             [](const BoxMessage& b) { return b.text == kRunTakenOverMessage; }))
                run.notice << BoxMessage{kRunTakenOverMessage, Mb::Exclamation};
            // Cleared so that a second attempt does not take the run for one that was just taken
            // over.
            run.claimed = false;
            if (held) {
                // Must come before the delete. Rows that have an order get today's date here, and
                // one still carrying the zero date would otherwise be deleted and its order would
                // drop out of the run.
                t.execute(QStringLiteral("UPDATE GERAOPMPS SET DATAATUAL = ") + SqlQuoted(today) +
                          QStringLiteral(" WHERE") + RunRows(run) + QStringLiteral(" AND OP <> ") +
                          SqlQuoted(GenerationRunMark::kBlankOrder));
                // Removes what never became an order: components without allocation and the rows
                // after a stop. Dated rows with an order, also those of earlier runs of the same
                // item, do not match and stay.
                t.execute(QStringLiteral("DELETE FROM GERAOPMPS WHERE CODIGOEMP = ") + SqlQuoted(run.request.company) +
                          QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(run.request.unit) +
                          QStringLiteral(" AND CODIGOMATRICULA = ") + SqlQuoted(run.request.user) +
                          QStringLiteral(" AND PRODUTO = ") + SqlQuoted(run.request.product) +
                          QStringLiteral(" AND (DATAATUAL = '00000000' OR OP = ") +
                          SqlQuoted(GenerationRunMark::kBlankOrder) + QStringLiteral(")"));
            }
            t.commit();
            return;
        } catch (const AppError& e) {
            run.notice << RunErrorBox(e);
        }
    }
}

// The entry point of a run. Results and failures are left in the run itself, mainly in its notice
// and its list of orders. The loop check comes before the run claims the item, so a faulty
// structure is refused with nothing written and nothing to clean up.
void GenerateProductionOrders(GenerationRun& run)
{
    try {
        ReadTypeXProcedences(run);
        if (run.request.explode) {
            const QString loop = FindStructureLoop(run);
            if (!loop.isEmpty()) {
                run.notice << BoxMessage{StructureLoopMessage(loop), Mb::Exclamation};
                return;
            }
        }
        // Refused, the item is another run's: nothing of this run to tidy.
        if (!PrepareGenerationRun(run))
            return;
        // Without explosion no components are added, and orders come only from the rows the
        // preparation left.
        if (run.request.explode)
            ExplodeStructure(run);
        CreateProductionOrders(run);
        if (!run.itemsWithoutAllocation.isEmpty())
            run.notice << BoxMessage{ItemsWithoutAllocationMessage(run.itemsWithoutAllocation), Mb::Exclamation};
    } catch (const GenerationRunMark::RunTakenOver&) {
        run.notice << BoxMessage{kRunTakenOverMessage, Mb::Exclamation};
    } catch (const AppError& e) {
        if (e.isConnectionLost()) {
            // Nothing more can be written: the orders committed stay in their run (the
            // user's next run cleans up the rest) and the one box says where it stopped.
            run.notice << ErrorMessage(e, RunStoppedContext(run));
            run.notice.closeMainWindow = true;
            // Returns past the clean-up, which would only fail again and add more boxes.
            return;
        }
        // This error is passed over without a box, but the clean-up still runs.
        if (e.number() != ErrNo::NoCurrentRecord)
            run.notice << RunErrorBox(e);
    }
    // Reached after a complete run, after a takeover and after errors other than a lost
    // connection. For a run taken over, the clean-up finds no mark and leaves the work rows alone.
    CleanUpGenerationRun(run);
}

// Joins the run's work rows to their order headers. Rows still at the zero date are left out, and
// a deleted order disappears from the list because its header no longer joins. LoadGeneratedOrders
// reads the columns by position, so their sequence must not change.
QString GeneratedOrdersSql(const QString& company, const QString& unit, const QString& user, const QString& origin)
{
    return QStringLiteral(
               "SELECT CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, CPRAOPSF.AOPSF_DATA_INI "
               "AS DATA_INI, CPRAOPSF.AOPSF_HORA_INI AS HORA_INI, CPRAOPSF.AOPSF_DATA_NEC AS DATA_NEC, "
               "CPRAOPSF.AOPSF_QTD_FABRICAR AS QTD_FABRICAR, CPRAOPSF.AOPSF_REVISAO AS REVISAO, "
               "CPRAOPSF.AOPSF_APLICACAO AS APLICACAO FROM CPRAOPSF, GERAOPMPS WHERE GERAOPMPS.OPORIGEM = ") +
           SqlQuoted(origin) + QStringLiteral(" AND GERAOPMPS.CODIGOEMP = ") + SqlQuoted(company) +
           QStringLiteral(" AND GERAOPMPS.CODIGOUNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND GERAOPMPS.DATAATUAL <> '00000000' AND GERAOPMPS.CODIGOMATRICULA = ") + SqlQuoted(user) +
           QStringLiteral(" AND CPRAOPSF.AOPSF_EMPRESA = GERAOPMPS.CODIGOEMP AND CPRAOPSF.AOPSF_UNIDADE = "
                          "GERAOPMPS.CODIGOUNIDADE AND CPRAOPSF.AOPSF_NUM_OP = GERAOPMPS.OP ORDER BY "
                          "CPRAOPSF.AOPSF_NUM_OP");
}

std::vector<GeneratedOrder> LoadGeneratedOrders(DbConnection& db, const QString& company, const QString& unit,
                                                const QString& user, const QString& origin)
{
    std::vector<GeneratedOrder> out;
    // A run that created no order has an empty origin, and work rows without an order carry a
    // blank one, so there is nothing to look up.
    if (origin.trimmed().isEmpty())
        return out;
    DbReader r = db.read(GeneratedOrdersSql(company, unit, user, origin));
    for (; !r.eof(); r.moveNext())
        out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7)});
    return out;
}

// The same orders as LoadGeneratedOrders gives, but converted to list rows with the decimal
// separator and handed to `row` through WalkRows instead of being gathered in a vector here.
bool ReadGeneratedOrderList(DbConnection& db, const QString& company, const QString& unit, const QString& user,
                            const QString& origin, const QString& decimalSeparator,
                            const std::function<void(const ProductionOrderListRow&)>& row)
{
    return WalkRows<ProductionOrderListRow>(
        db, GeneratedOrdersSql(company, unit, user, origin),
        [&decimalSeparator](const DbReader& r, ProductionOrderListRow& to) {
            ReadProductionOrderListRow(r, decimalSeparator, true, to);
        },
        row);
}
