/*
 * Copies the stock parameters of one origin item onto the existing parameter rows of a range of
 * items, logging each change. CheckCopyRange comes first, as it pads the bounds that the targets'
 * statement compares. CopyStockParameters then reads the origin, lists the targets, builds the
 * shared part of the UPDATE once and commits target by target, so a copy that stops midway keeps
 * what it has already changed. The only state held between calls is the seam, a callback run after
 * each changed target.
 */
#include "stockparams/StockParameterCopy.h"

#include "common/CodeLookups.h"
#include "common/CodeRanges.h"
#include "common/DbNumbers.h"
#include "common/Decimal.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "stockparams/StockParameters.h"

#include <QElapsedTimer>
#include <optional>
#include <vector>

namespace {
constexpr int kCommodityCodeWidth = 10;

// A function-local static, built on first use and returned by reference, so install and the copy
// work on the same object. It starts empty, and installing an empty function switches it off
// again.
std::function<void(const CopyTarget&)>& afterTargetSeam()
{
    static std::function<void(const CopyTarget&)> seam;
    return seam;
}

// Bounds are padded to the full code width so that they compare as the fixed-width texts they are
// checked against: a Commodity Code typed as "AB" gets eight blanks.
QString Bound(const QString& typed, int width) { return PadRight(QuotesToSpaces(typed), width); }

}  // namespace

void StockCopySeam::install(std::function<void(const CopyTarget&)> afterTarget)
{
    afterTargetSeam() = std::move(afterTarget);
}

// Writes the cleaned and padded bounds back into `range`, so the caller must pass on this same
// object to the copy.
Notice CheckCopyRange(CopyRange& range)
{
    const int width = range.commodityCodes ? kCommodityCodeWidth : kItemCodeWidth;
    range.first = Bound(range.first, width);
    range.last = Bound(range.last, width);
    const QString message =
        range.commodityCodes
            ? QStringLiteral("Commodity Code inicial deverá ser menor ou igual a final. Verifique e corrija.")
            : QStringLiteral("Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija.");
    return CheckCodeRanges({{range.first, range.last, message, {}}});
}

QString CopyOriginSelect(const QString& company, const QString& unit, const QString& origin)
{
    // ReadOrigin fetches these columns by name, and CopyUpdateHead writes the same set. A new
    // parameter has to be added in both, in CopiedParameters and here.
    return QStringLiteral(
               "SELECT APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, "
               "APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, "
               "APEST_CICLO_FAB, APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR, "
               "APEST_TEMPO_LT_ECO, APEST_TIPO_APLC FROM ADMAPEST WHERE ADMAPEST.APEST_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND ADMAPEST.APEST_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND ADMAPEST.APEST_COD_ITEM = ") + SqlQuoted(QuotesToSpaces(origin)) +
           QStringLiteral(" ORDER BY APEST_COD_ITEM");
}

QString CopyTargetsSelect(const QString& company, const QString& unit, const QString& origin, const CopyRange& range)
{
    const QString column = range.commodityCodes ? QStringLiteral("ENGAITCD.AITCD_COMMC_CODE")
                                                : QStringLiteral("ENGAITCD.AITCD_COD_ITEM");
    // The join with ADMAPEST limits the targets to items that already have a parameter row in this
    // company and unit; the copy updates rows and inserts none of them. The origin is left out
    // even when it lies inside the range. The order is by item code for a Commodity Code range as
    // well.
    return QStringLiteral(
               "SELECT AITCD_COD_ITEM as CodigoItem, AITCD_DESCRICAO as Descricao, AITDT_PROCEDENCIA as "
               "Procedencia, AITCD_UNID_MEDIDA as UnidMedida, AITCD_COMMC_CODE as CommodityCode "
               "FROM ADMAPEST, ENGAITDT, ENGAITCD WHERE ") +
           column + QStringLiteral(" >= ") + SqlQuoted(QuotesToSpaces(range.first)) + QStringLiteral(" AND ") + column +
           QStringLiteral(" <= ") + SqlQuoted(QuotesToSpaces(range.last)) +
           QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM <> ") + SqlQuoted(QuotesToSpaces(origin)) +
           QStringLiteral(" AND ENGAITDT.AITDT_EMPRESA = ") + SqlQuoted(company) +
           QStringLiteral(" AND ENGAITDT.AITDT_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(
               " AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
               " AND ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA"
               " AND ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"
               " AND ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM"
               " ORDER BY ENGAITCD.AITCD_COD_ITEM");
}

namespace {
// The origin's parameters as stored.
struct CopiedParameters {
    // Quantities are held as exact decimals because they are formatted again for the UPDATE; the
    // fields below are texts and go back quoted as they were read.
    Decimal minimum, maximum, reorderPoint, residual, economicLot, maximumLot, orderMultiple;
    QString deliveryDays, cycleDays, anticipationDays, periodicity, planner, leadTime, orderKind;
};

// Everything of a target's update but its key, the same for every target.
QString CopyUpdateHead(const CopiedParameters& p, const QString& company, const QString& unit,
                       const QString& decimalSeparator)
{
    // Brings a quantity to three decimals before it becomes a literal, so 12.5 gets two more
    // zeros; the database's separator is applied by DbNumber18Dec3.
    const auto quantity = [&](const Decimal& v) {
        return DbNumber18Dec3(FormatNumber(v, QStringLiteral("0.000")), decimalSeparator);
    };
    // The text ends right after "APEST_COD_ITEM = ", so it is not a whole statement until the
    // caller appends a quoted item code.
    return QStringLiteral("UPDATE ADMAPEST SET APEST_ESTQ_MINIMO = ") + quantity(p.minimum) +
           QStringLiteral(", APEST_ESTQ_MAXIMO = ") + quantity(p.maximum) + QStringLiteral(", APEST_PONTO_RESSUP = ") +
           quantity(p.reorderPoint) + QStringLiteral(", APEST_IND_RES_ESTQ = ") +
           DbNumber13Dec2(FormatNumber(p.residual, QStringLiteral("0.00")), decimalSeparator) +
           QStringLiteral(", APEST_LT_ECONOMICO = ") + quantity(p.economicLot) +
           QStringLiteral(", APEST_LOTE_MAXIMO = ") + quantity(p.maximumLot) +
           QStringLiteral(", APEST_PED_MULTIPLO = ") + quantity(p.orderMultiple) +
           QStringLiteral(", APEST_PRZ_ENTREGA = ") + SqlQuoted(p.deliveryDays) +
           QStringLiteral(", APEST_CICLO_FAB = ") + SqlQuoted(p.cycleDays) + QStringLiteral(", APEST_ANTECIPACAO = ") +
           SqlQuoted(p.anticipationDays) + QStringLiteral(", APEST_PER_PEDIDOS = ") + SqlQuoted(p.periodicity) +
           QStringLiteral(", APEST_PLANEJADOR = ") + SqlQuoted(p.planner) + QStringLiteral(", APEST_TEMPO_LT_ECO = ") +
           SqlQuoted(p.leadTime) + QStringLiteral(", APEST_TIPO_APLC = ") + SqlQuoted(p.orderKind) +
           QStringLiteral(" WHERE ADMAPEST.APEST_EMPRESA = ") + SqlQuoted(company) +
           QStringLiteral(" AND ADMAPEST.APEST_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND ADMAPEST.APEST_COD_ITEM = ");
}

// Gives nothing when the origin has no parameter row, which ends the copy before the targets are
// read or anything is written.
std::optional<CopiedParameters> ReadOrigin(DbConnection& db, const QString& company, const QString& unit,
                                           const QString& origin)
{
    DbReader r = db.read(CopyOriginSelect(company, unit, origin));
    if (r.eof())
        return std::nullopt;
    const auto number = [&](const char16_t* column) { return DecimalAt(r, QStringView(column)); };
    const auto text = [&](const char16_t* column) { return r.text(QStringView(column)); };
    CopiedParameters p;
    p.minimum = number(u"APEST_ESTQ_MINIMO");
    p.maximum = number(u"APEST_ESTQ_MAXIMO");
    p.reorderPoint = number(u"APEST_PONTO_RESSUP");
    p.residual = DecimalAt(r, u"APEST_IND_RES_ESTQ").rounded(4);
    p.economicLot = number(u"APEST_LT_ECONOMICO");
    p.maximumLot = number(u"APEST_LOTE_MAXIMO");
    p.orderMultiple = number(u"APEST_PED_MULTIPLO");
    p.deliveryDays = text(u"APEST_PRZ_ENTREGA");
    p.cycleDays = text(u"APEST_CICLO_FAB");
    p.anticipationDays = text(u"APEST_ANTECIPACAO");
    p.periodicity = text(u"APEST_PER_PEDIDOS");
    p.planner = text(u"APEST_PLANEJADOR");
    p.leadTime = text(u"APEST_TEMPO_LT_ECO");
    p.orderKind = text(u"APEST_TIPO_APLC");
    return p;
}

// The targets are read whole before the first update, so the copy walks the list the
// range gave: a read left open on the embedded file would step on through the rows the
// updates are changing. A target list is small beside what it changes.
std::vector<CopyTarget> ReadTargets(DbConnection& db, const QString& company, const QString& unit, const QString& origin,
                                    const CopyRange& range)
{
    std::vector<CopyTarget> targets;
    DbReader r = db.read(CopyTargetsSelect(company, unit, origin, range));
    if (r.eof())
        return targets;
    // These names are the aliases given in CopyTargetsSelect and must change together with them.
    const int item = r.col(u"CodigoItem"), description = r.col(u"Descricao"), procedencia = r.col(u"Procedencia"),
              unitOfMeasure = r.col(u"UnidMedida"), commodity = r.col(u"CommodityCode");
    for (; !r.eof(); r.moveNext())
        targets.push_back({r.text(item), r.text(description), r.text(procedencia), r.text(unitOfMeasure), r.text(commodity)});
    return targets;
}
}  // namespace

CopyEnd CopyStockParameters(DbConnection& db, const QString& dialect, const QString& decimalSeparator,
                            const QString& company, const QString& user,
                            const QString& unit, const QString& origin,
                            const CopyRange& range, const std::function<void(const CopyTarget&)>& changed)
{
    // Both early returns come before the first write, so OriginMissing and NoTargets mean that no
    // row was touched.
    const std::optional<CopiedParameters> parameters = ReadOrigin(db, company, unit, origin);
    if (!parameters)
        return CopyEnd::OriginMissing;
    const std::vector<CopyTarget> targets = ReadTargets(db, company, unit, origin, range);
    if (targets.empty())
        return CopyEnd::NoTargets;

    const QString head = CopyUpdateHead(*parameters, company, unit, decimalSeparator);
    // The log rows carry the server's time of each change: its clock is read once and
    // followed by the workstation's elapsed time, not asked again for every target.
    const QDateTime start = GetServerNow(db, dialect);
    // Started right after the clock is read: with a start of 10:00:00.000, a target handled 1500
    // ms later is logged at 10:00:01.500.
    QElapsedTimer elapsed;
    elapsed.start();
    for (const CopyTarget& target : targets) {
        try {
            // One transaction per target: the update and its log row are committed together, and
            // no lock is held over the whole list.
            DbTransaction t(db);
            if (t.execute(head + SqlQuoted(target.item)) == 0)
                continue;  // deleted since it was read: nothing to change or log
            // Logged only after the update has found its row, so a target that has vanished leaves
            // no log entry; the `continue` also skips `changed`, and it is not reported.
            t.execute(ItemOperationLogInsert(company, user, unit, target.item, QStringLiteral("A"),
                                             start.addMSecs(elapsed.elapsed())));
            t.commit();
        } catch (const AppError& e) {
            // A lock is an expected end, not an error: if the third of five targets is locked, the
            // first two stay changed and the last two are not tried. Other errors go on to the
            // caller, again with the earlier targets committed.
            if (e.isLock())
                return CopyEnd::Locked;
            throw;
        }
        // Called after the commit and outside the try, so a reported target is already stored and
        // an error thrown by the callback is not taken for a lock.
        changed(target);
        if (afterTargetSeam())
            afterTargetSeam()(target);
    }
    return CopyEnd::Finished;
}

QString CopyStoppedContext(const QString& lastItem)
{
    // A blank code means that no target was completed. Codes can carry padding, so "AB12" followed
    // by blanks is shown as "após o item AB12,".
    if (lastItem.trimmed().isEmpty())
        return QStringLiteral("Cópia interrompida antes do primeiro item, nenhum item foi alterado");
    return QStringLiteral("Cópia interrompida após o item ") + lastItem.trimmed() +
           QStringLiteral(", os itens listados foram alterados");
}

QString CommodityCodeChooserSql()
{
    // The codes offered are the material families of VIEWDETALHEFMAT, sorted by code through the
    // column's position.
    return QStringLiteral("SELECT VIEWDETALHEFMAT.FAMILIA as Codigo, VIEWDETALHEFMAT.DESCFAMILIA as Nome "
                          "FROM VIEWDETALHEFMAT ORDER BY 1 ");
}
