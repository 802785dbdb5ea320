/*
 * Builds and reads the two queries behind a cross table. SummaryColumnSql and ReadSummaryKeys come
 * first and settle the column keys; SummaryRowSql and ReadSummaryRows then fill the rows, placing
 * counts by looking up the key's text among those columns. Both queries take their conditions from
 * SummaryFilterSql and their key expression from KeyColumn, so that they cover the same orders and
 * their keys match. The chooser statements list the codes that can be picked for the filter
 * ranges.
 */
#include "purchasestats/PurchaseOrderSummary.h"

#include "common/SqlLiterals.h"
#include "platform/DbSession.h"

namespace {
// These two dialects join texts with +, the others are given ||.
bool PlusConcatenation(const QString& dialect) { return dialect == u"SQLSERVER" || dialect == u"SYBASESRV"; }

// Type and code joined into one text, "F" and "00120" making "F00120". The type must keep its
// one-character width, or the joined texts would no longer sort by type and then code.
QString PartnerKey(const QString& dialect)
{
    return PlusConcatenation(dialect) ? QStringLiteral("VIEWQXOCESTAT.TipoEmpresa+VIEWQXOCESTAT.CodigoEmpresa")
                                      : QStringLiteral("VIEWQXOCESTAT.TipoEmpresa||VIEWQXOCESTAT.CodigoEmpresa");
}

QString KeyColumn(const QString& dialect, SummaryKey key)
{
    switch (key) {
    case SummaryKey::OrderType: return QStringLiteral("VIEWQXOCESTAT.TIPOOC");
    case SummaryKey::Supplier: return PartnerKey(dialect);
    case SummaryKey::Application: return QStringLiteral("VIEWQXOCESTAT.APLICACAO");
    case SummaryKey::Buyer: return QStringLiteral("VIEWQXOCESTAT.COMPRADOR");
    }
    // Reached only by a value outside the four enumerators, since each of them returns above.
    return {};
}

// The grouping of the key; SYBASEANY groups the partner by the column's alias.
QString KeyGrouping(const QString& dialect, SummaryKey key, const QString& alias)
{
    // The alias must be the one the caller's SELECT gives the key, PARAMGRP or PEMPRESA. In the
    // other cases the key's expression is repeated.
    if (key == SummaryKey::Supplier && dialect == u"SYBASEANY")
        return alias;
    return KeyColumn(dialect, key);
}

}  // namespace

// The result starts with WHERE and ends with a blank, so callers append further conditions with
// AND. Both ends of a range are included. Only the two dates may be left out: a blank code bound
// is still compared, so the caller has to supply real limits.
QString SummaryFilterSql(const QString& dialect, const QString& company, const QString& unit, const SummaryFilters& f)
{
    // Typed filters lose their apostrophes to blanks before quoting; company and unit are quoted
    // as they are.
    const auto typed = [](const QString& text) { return QuotesToSpaces(text); };
    QString sql = QStringLiteral(" WHERE VIEWQXOCESTAT.EMPRESA  = ") + SqlQuoted(company) + QStringLiteral(" ") +
                  QStringLiteral("  AND  VIEWQXOCESTAT.UNIDADE  = ") + SqlQuoted(unit) + QStringLiteral(" ") +
                  QStringLiteral("  AND  VIEWQXOCESTAT.TIPOOC  >= ") + SqlQuoted(typed(f.orderTypeFrom)) +
                  QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXOCESTAT.TIPOOC  <= ") +
                  SqlQuoted(typed(f.orderTypeTo)) + QStringLiteral(" ");
    // The range runs over type and code together. From F00010 to J00005, the supplier F00020 is
    // inside, whereas a separate test of its code against 00005 would drop it.
    const QString partner = PartnerKey(dialect);
    sql += QStringLiteral("  AND  ") + partner + QStringLiteral(" >= ") +
           SqlQuoted(typed(f.partnerTypeFrom) + typed(f.partnerCodeFrom)) + QStringLiteral(" ") +
           QStringLiteral("  AND  ") + partner + QStringLiteral(" <= ") +
           SqlQuoted(typed(f.partnerTypeTo) + typed(f.partnerCodeTo)) + QStringLiteral(" ");
    sql += QStringLiteral("  AND  VIEWQXOCESTAT.APLICACAO >= ") + SqlQuoted(typed(f.applicationFrom)) +
           QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXOCESTAT.APLICACAO <= ") +
           SqlQuoted(typed(f.applicationTo)) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXOCESTAT.COMPRADOR >= ") + SqlQuoted(typed(f.buyerFrom)) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXOCESTAT.COMPRADOR <= ") + SqlQuoted(typed(f.buyerTo)) + QStringLiteral(" ");
    // A blank date leaves its side of the period open.
    if (!f.dateFrom.trimmed().isEmpty())
        sql +=
            QStringLiteral("  AND  VIEWQXOCESTAT.EMISSAO   >= ") + SqlQuoted(typed(f.dateFrom)) + QStringLiteral(" ");
    if (!f.dateTo.trimmed().isEmpty())
        sql += QStringLiteral("  AND  VIEWQXOCESTAT.EMISSAO   <= ") + SqlQuoted(typed(f.dateTo)) + QStringLiteral(" ");
    return sql;
}

QString SummaryColumnSql(const QString& dialect, const QString& company, const QString& unit, const SummaryFilters& f,
                         SummaryKey key, SummaryOrder order)
{
    // SEQUENCIA = 5 is the value of kSummaryKeyRow and must change with it. A key with no record
    // in that statistics row gets no column, even if other rows count it. ORDER BY 2 is the summed
    // count, 1 the key.
    return QStringLiteral(" SELECT ") + KeyColumn(dialect, key) + QStringLiteral(" AS PARAMGRP, ") +
           QStringLiteral(" SUM(NROREGISTROS)       AS QUANTIDADE ") + QStringLiteral(" FROM VIEWQXOCESTAT ") +
           SummaryFilterSql(dialect, company, unit, f) + QStringLiteral("  AND  VIEWQXOCESTAT.SEQUENCIA = 5 ") +
           QStringLiteral(" GROUP BY ") + KeyGrouping(dialect, key, QStringLiteral("PARAMGRP")) + u' ' +
           // Keys with as many orders come by key: the columns, and which keys the limit
           // keeps, are then the same on every database.
           (order == SummaryOrder::MostOrders ? QStringLiteral(" ORDER BY 2 DESC, 1 ") : QStringLiteral(" ORDER BY 2 ASC, 1 "));
}

QString SummaryRowSql(const QString& dialect, const QString& company, const QString& unit, const SummaryFilters& f,
                      SummaryKey key)
{
    // PEMPRESA holds whichever key was chosen, not just a supplier. The order starts with
    // SEQUENCIA because ReadSummaryRows closes a grid row whenever that value changes; scattered
    // records would give the same row several times.
    return QStringLiteral(" SELECT ") + u' ' + KeyColumn(dialect, key) + QStringLiteral(" AS PEMPRESA, ") +
           QStringLiteral(" VIEWQXOCESTAT.SEQUENCIA AS xParam, ") + QStringLiteral(" VIEWQXOCESTAT.TITULO    AS xParam1, ") +
           QStringLiteral(" SUM(NROREGISTROS)       AS QUANTIDADE ") + QStringLiteral(" FROM VIEWQXOCESTAT ") +
           SummaryFilterSql(dialect, company, unit, f) + QStringLiteral(" GROUP BY ") +
           KeyGrouping(dialect, key, QStringLiteral("PEMPRESA")) + QStringLiteral(", ") +
           QStringLiteral("          VIEWQXOCESTAT.SEQUENCIA, ") + QStringLiteral("          VIEWQXOCESTAT.TITULO ") +
           // A row meeting a key under two titles is named by the last it reads: the titles
           // end the order.
           QStringLiteral(" ORDER BY 2,1,3 ");
}

QString OrderTypeChooserSql(const QString& company, const QString& unit)
{
    // Order types have no name joined here, so NOME is a blank that keeps the two-column shape of
    // the other choosers.
    return QStringLiteral("SELECT DISTINCT VIEWQXOCESTAT.TIPOOC AS CODIGO, ' ' AS NOME ") +
           QStringLiteral(" FROM VIEWQXOCESTAT ") + QStringLiteral(" WHERE VIEWQXOCESTAT.EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXOCESTAT.UNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(" ") + QStringLiteral(" ORDER BY 1 ");
}

QString SummarySupplierChooserSql(const QString& company, const QString& unit)
{
    // The join is on type and code, so a supplier without a SUPAEMPR record is not listed. The
    // type is not shown: one code under two types appears twice if the names differ.
    return QStringLiteral(
               " SELECT DISTINCT VIEWQXOCESTAT.CODIGOEMPRESA AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME ") +
           QStringLiteral(" FROM VIEWQXOCESTAT, SUPAEMPR ") + QStringLiteral(" WHERE VIEWQXOCESTAT.EMPRESA       = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXOCESTAT.UNIDADE       = ") +
           SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXOCESTAT.TIPOEMPRESA   = SUPAEMPR.AEMPR_TIPO ") +
           QStringLiteral("  AND  VIEWQXOCESTAT.CODIGOEMPRESA = SUPAEMPR.AEMPR_CODIGO ") +
           QStringLiteral(" ORDER BY 1 ");
}

QString SummaryApplicationChooserSql(const QString& company, const QString& unit)
{
    // Applications that have no GRLAAPLC record drop out through the join.
    return QStringLiteral(" SELECT DISTINCT VIEWQXOCESTAT.APLICACAO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME ") +
           QStringLiteral(" FROM VIEWQXOCESTAT, GRLAAPLC ") + QStringLiteral(" WHERE VIEWQXOCESTAT.EMPRESA   = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXOCESTAT.UNIDADE   = ") +
           SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXOCESTAT.APLICACAO = GRLAAPLC.AAPLC_CODIGO ") + QStringLiteral(" ORDER BY 1 ");
}

QString SummaryBuyerChooserSql(const QString& company, const QString& unit)
{
    // TIPO = 'CMPR' keeps the names to one kind of entry; a code also held under another type
    // would otherwise bring in that entry's name too.
    return QStringLiteral(" SELECT DISTINCT VIEWQXOCESTAT.COMPRADOR AS CODIGO, VIEWQXDETMATR.NOMEABREV AS NOME ") +
           QStringLiteral(" FROM VIEWQXOCESTAT, VIEWQXDETMATR ") + QStringLiteral(" WHERE VIEWQXOCESTAT.EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXOCESTAT.UNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXDETMATR.TIPO    = 'CMPR' ") +
           QStringLiteral("  AND  VIEWQXOCESTAT.COMPRADOR = VIEWQXDETMATR.CODIGO ") + QStringLiteral(" ORDER BY 1 ");
}

std::vector<QString> ReadSummaryKeys(DbConnection& db, const QString& sql)
{
    std::vector<QString> keys;
    DbReader record = db.read(sql);
    if (record.eof())
        return keys;
    const int cKey = record.col(u"PARAMGRP");
    // The statement's order decides which keys fall within the limit, so the most or fewest orders
    // are kept as asked.
    for (; !record.eof() && int(keys.size()) < kMaxSummaryKeys; record.moveNext()) {
        // A NULL key ends the list; keys after it get no column.
        if (record.isNull(cKey))
            break;
        keys.push_back(record.text(cKey));
    }
    return keys;
}

// Works by control break: counts gather in one row until SEQUENCIA changes, then the row goes to
// rowOut and is zeroed for the next.
bool ReadSummaryRows(DbConnection& db, const QString& sql, const std::vector<QString>& keys,
                     const std::function<void(const SummaryRow&)>& rowOut)
{
    DbReader record = db.read(sql);
    if (record.eof())
        return false;
    // Each record finds its column by its key; an equal key listed twice keeps the first.
    QHash<QString, int> column;
    column.reserve(qsizetype(keys.size()));
    // Walked backwards because insert replaces: for A, B, A the entry for A is first 2, then 0, so
    // the first column wins.
    for (size_t k = keys.size(); k-- > 0;)
        column.insert(keys[k], int(k));
    const int cKey = record.col(u"PEMPRESA"), cRow = record.col(u"xParam"), cTitle = record.col(u"xParam1"),
              cCount = record.col(u"QUANTIDADE");
    SummaryRow row;
    row.counts.assign(keys.size(), 0.0);
    QString current;
    bool open = false;
    // The same row object is reused after the call, so a receiver that keeps it must copy it. The
    // title needs no reset, as each record sets it.
    const auto flush = [&] {
        rowOut(row);
        row.counts.assign(keys.size(), 0.0);
        row.total = 0;
    };
    for (; !record.eof(); record.moveNext()) {
        const QString sequence = record.text(cRow);
        // `open` holds back the flush on the first record, when nothing has been gathered yet.
        if (open && sequence != current)
            flush();
        current = sequence;
        open = true;
        // Set before the key is looked up, so a statistics row whose keys are all unlisted still
        // goes out with its title and zeros.
        row.title = record.text(cTitle);
        const auto found = column.constFind(record.text(cKey));
        if (found == column.constEnd())
            continue;
        // One row may meet a key under two titles: the cell adds both, as the total does.
        const double count = ToNumberDb(record.number(cCount));
        row.counts[size_t(*found)] += count;
        row.total += count;
    }
    // No change of sequence follows the last row. At least one record was read by now, so this row
    // is a real one.
    flush();
    return true;
}

// A 15-character application gets 5 blanks in front; a 25-character text loses its first 5.
QString SummaryKeyTitle(const QString& text) { return (QString(20, u' ') + text).right(20); }
