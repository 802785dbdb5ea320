#include "materialstats/ProductMovement.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "materialstats/MaterialHistory.h"
#include "materialstats/StatsCommon.h"
#include "platform/DbSession.h"

const QString kMovementPeriodNotLater = QStringLiteral("Período de comparação deve ser maior ao período de consulta.");

namespace {
const QString kMovementQuantity = QStringLiteral("##,###,##0.000");

}  // namespace

QString ProductMovementSql(const ProductMovementQuery& q)
{
    QString sql = QStringLiteral(" SELECT FAMILIAMAT AS FAMILIA, COD_ITEM, DESCRICAO AS DESCITEM, UNIDMED AS UNID_MEDIDA,"
                                 " PROCEDENCIA, ANOMES, ");
    if (q.lots)
        sql += QStringLiteral("LOTE, DOCUMENTO, SINAL, QUANTIDADE ");
    else
        sql += QStringLiteral("DOCUMENTO, SINAL, SUM(QUANTIDADE) AS QUANTIDADE ");
    sql += QStringLiteral(" FROM VIEWQXMOVESTP ");
    sql += QStringLiteral(" WHERE EMPRESA = ") + SqlQuoted(q.company);
    sql += QStringLiteral(" AND UNIDADE = ") + SqlQuoted(q.unit);
    sql += QStringLiteral(" AND FAMILIAMAT >= ") + SqlQuoted(q.familyFrom) + QStringLiteral(" AND FAMILIAMAT <= ") +
           SqlQuoted(q.familyTo);
    sql += QStringLiteral(" AND COD_ITEM >= ") + SqlQuoted(q.itemFrom) + QStringLiteral(" AND COD_ITEM <= ") +
           SqlQuoted(q.itemTo);
    sql += QStringLiteral(" AND DOCUMENTO >= ") + SqlQuoted(q.documentFrom) + QStringLiteral(" AND DOCUMENTO <= ") +
           SqlQuoted(q.documentTo);
    if (!q.monthFrom.trimmed().isEmpty())
        sql += QStringLiteral(" AND ANOMES >= ") + SqlQuoted(YearMonth(q.monthFrom));
    if (!q.monthTo.trimmed().isEmpty())
        sql += QStringLiteral(" AND ANOMES <= ") + SqlQuoted(YearMonth(q.monthTo));
    // The balance runs down the rows in this order, so rows the order leaves tied (two
    // movements of an item in one month, lot, sign and document) must come in the same
    // order on every database, or the balances between them differ: the rest of each
    // row ends the order. The view has no key of its own; rows alike in every column
    // give the same lines whichever comes first. A quantity the view leaves empty is
    // added as zero, and sorts as zero: databases put NULL at opposite ends.
    if (q.lots)
        return sql + QStringLiteral(" ORDER BY 1,2,6,7,9 DESC,8,3,4,5,COALESCE(QUANTIDADE,0) ");
    return sql + QStringLiteral(" GROUP BY FAMILIAMAT, COD_ITEM, DESCRICAO, UNIDMED, PROCEDENCIA, ANOMES, DOCUMENTO,"
                                " SINAL ORDER BY 1,2,6,8 DESC,7,3,4,5 ");
}

QString MovementPeriodChooserSql(const QString& dialect)
{
    const QString select = dialect == u"SQLSERVER" || dialect == u"SYBASESRV"
                               ? QStringLiteral(" SELECT DISTINCT SUBSTRING(ANOMES,1,4)+'/'+SUBSTRING(ANOMES,5,2)  AS "
                                                "CODIGO, ' ' AS NOME ")
                               : QStringLiteral(" SELECT DISTINCT SUBSTR(ANOMES,1,4)||'/'||SUBSTR(ANOMES,5,2)  AS "
                                                "CODIGO, ' ' AS NOME ");
    return select + QStringLiteral(" FROM VIEWQXMOVESTP ") + QStringLiteral(" ORDER BY 1 DESC");
}

QStringList MovementTitles(int titleRow, bool lots)
{
    if (titleRow == 0)
        return {QStringLiteral("Família"), QStringLiteral("Código do Item"), QStringLiteral("Proc."), QString(),
                QString(), QStringLiteral("U/M"), QString(), QString(), QStringLiteral("Descrição")};
    return {QString(), QString(), QStringLiteral("Mês/Ano"), lots ? QStringLiteral("Lote") : QString(),
            QStringLiteral("Doc."), QStringLiteral("Sinal"), QStringLiteral("Qtd."), QStringLiteral("Saldo no Período"),
            QString()};
}

long long ReadProductMovement(DbConnection& db, const ProductMovementQuery& q,
                              const std::function<void(const QStringList& cells, bool header)>& sink)
{
    const int lot = q.lots ? 6 : -1;
    const int document = q.lots ? 7 : 6;
    const int sign = document + 1;
    const int quantity = document + 2;
    long long read = 0;
    bool open = false;
    QString family, item;
    Decimal balance;
    QStringList cells(kMovementColumns);
    for (DbReader r = db.read(ProductMovementSql(q)); !r.eof(); r.moveNext()) {
        ++read;
        // The family and the item as a pair: joined into one text, "AB" + "C1" and
        // "ABC" + "1" would read as one item.
        const QString f = r.text(0), i = r.text(1);
        if (!open || f != family || i != item) {
            open = true;
            family = f;
            item = i;
            balance = Decimal();
            // Shown as written: a server reads the ERP's CHAR columns padded.
            QStringList header(kMovementColumns);
            header[0] = WithoutTrailingBlanks(f);
            header[1] = WithoutTrailingBlanks(i);
            header[2] = WithoutTrailingBlanks(r.text(4));
            header[5] = WithoutTrailingBlanks(r.text(3));
            header[8] = WithoutTrailingBlanks(r.text(2));
            sink(header, true);
        }
        const Decimal amount = AmountAt(r, quantity, 6);
        balance = balance + amount;
        const QString anomes = r.text(5);
        cells[2] = anomes.mid(4, 2) + u'/' + anomes.left(4);
        cells[3] = lot >= 0 ? WithoutTrailingBlanks(r.text(lot)) : QString();
        cells[4] = WithoutTrailingBlanks(r.text(document));
        cells[5] = r.text(sign);
        cells[6] = FormatNumber(amount, kMovementQuantity);
        cells[7] = FormatNumber(balance, kMovementQuantity);
        sink(cells, false);
    }
    return read;
}

Outcome<QString> CheckMovementPeriod(const QString& digits) { return CheckHistoryMonth(digits); }
