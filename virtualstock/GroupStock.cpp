/*
 * Builds the group-wide stock statement, runs it and filters its rows into the work vector.
 * GroupFamilyBound and GroupOriginBound prepare typed bounds, which travel in GroupStockFilters to
 * GroupStockSql, where they are quoted. ReadGroupStock runs that statement, rounds the figures and
 * asks KeepGroupBalance whether a row stays. Statement and reader share kGroupMovements, so column
 * aliases and positions in the row's values follow one list.
 */
#include "virtualstock/GroupStock.h"

#include "common/DbNumbers.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"

const QString kGroupDateFormat = QStringLiteral("Data inválida, formato incorreto.");
const QString kGroupBalanceNone =
    QStringLiteral("Pelo menos uma opção deverá ser selecionada. Verifique e corrija");

namespace {
// Each name is both a column of VIEWQXESTQVITA and the alias the reader looks up. The order fixes
// positions 0 to 5 of GroupStockRow::values; position 6 is the final balance.
const char* const kGroupMovements[6] = {"DISPONIVEL", "RECEBIMENTO", "COMPRAS", "PROD_PREV", "RESERVA_OP", "VENDAS"};

// A family bound as it enters the statement: an empty box is the blank family, which
// sorts first on every server (an empty literal would be NULL on the ERP's ORACLE
// server and select nothing there).
QString FamilyLiteral(const QString& bound) { return SqlQuoted(QuotesToSpaces(bound).leftJustified(10, u' ')); }
}  // namespace

QString GroupStockSql(const GroupStockFilters& f, const QString& userId, const QString& dialect)
{
    // A bare NULL movement would make the row's sums NULL, and its final balance would
    // lose the row's other movements.
    const bool bare = dialect == u"SQLSERVER" || dialect == u"ORACLE";
    // DISPONIVEL becomes COALESCE(VIEWQXESTQVITA.DISPONIVEL,0) on the two servers named above; any
    // other dialect text gets CONV_NULL around the column. The comparison is exact, including
    // case.
    const auto movement = [bare](const char* name) {
        const QString column = QStringLiteral("VIEWQXESTQVITA.") + QString::fromLatin1(name);
        return bare ? QStringLiteral("COALESCE(") + column + QStringLiteral(",0)")
                    : QStringLiteral("CONV_NULL(") + column + u')';
    };
    QString select = QStringLiteral(" SELECT VIEWQXITEMFAMILIA.FAMILIA AS FAMILIA, VIEWQXITEMFAMILIA.COD_ITEM AS COD_ITEM,"
                                    " VIEWQXITEMFAMILIA.PROCEDENCIA AS PROCEDENCIA, VIEWQXESTQVITA.CODIGOEMP AS CODIGOEMP,");
    // Collects the same wrapped expressions as the single sums, so the final balance treats a NULL
    // just as they do.
    QStringList total;
    for (const char* m : kGroupMovements) {
        select += QStringLiteral(" SUM(") + movement(m) + QStringLiteral(") AS ") + QString::fromLatin1(m) + u',';
        total << movement(m);
    }
    // Turns DDMMYYYY into YYYYMMDD by taking positions 4 to 7, then 2 to 3, then 0 to 1. With the
    // year first, comparing the texts follows the calendar.
    const QString limit = f.limit.mid(4, 4) + f.limit.mid(2, 2) + f.limit.left(2);
    // The family's short name and the item's description come with each row, read by
    // the server through their keys, rather than asked for one code at a time. A code
    // without a name gives NULL (no name); MIN takes one name should a view give two.
    const QString families = f.materials ? QStringLiteral("VIEWDETALHEFMAT") : QStringLiteral("VIEWDETALHEFVENDAS");
    // Both subselects depend only on FAMILIA and COD_ITEM, which are in the GROUP BY; a column
    // outside it could not be used here.
    select += QStringLiteral(" (SELECT MIN(") + families + QStringLiteral(".DESCABREVFAM) FROM ") + families +
              QStringLiteral(" WHERE ") + families +
              QStringLiteral(".FAMILIA = VIEWQXITEMFAMILIA.FAMILIA) AS DESCFAMILIA,"
                             " (SELECT MIN(VIEWDETALHEITEM.DESCITEM) FROM VIEWDETALHEITEM"
                             " WHERE VIEWDETALHEITEM.COD_ITEM = VIEWQXITEMFAMILIA.COD_ITEM) AS DESCITEM,");
    // ORDER BY 1,2,4 counts select columns: family, item, company. WalkGroupStockLines needs equal
    // families and items side by side, so a column inserted before these must change the numbers
    // too. The unit is joined but not grouped, which adds a company's units together.
    return select + QStringLiteral(" SUM(") + total.join(QStringLiteral(" + ")) +
           QStringLiteral(") AS SALDO_FINAL "
                          " FROM VIEWQXESTQVITA, VIEWQXITEMFAMILIA, PERMISSAQX "
                          " WHERE VIEWQXITEMFAMILIA.CODIGOEMP = VIEWQXESTQVITA.CODIGOEMP "
                          "  AND VIEWQXITEMFAMILIA.CODIGOUNIDADE = VIEWQXESTQVITA.CODIGOUNIDADE "
                          "  AND VIEWQXITEMFAMILIA.COD_ITEM = VIEWQXESTQVITA.COD_ITEM "
                          "  AND VIEWQXITEMFAMILIA.PROCEDENCIA >= ") +
           SqlQuoted(QuotesToSpaces(f.originFrom)) + QStringLiteral("  AND VIEWQXITEMFAMILIA.PROCEDENCIA <= ") +
           SqlQuoted(QuotesToSpaces(f.originTo)) +
           (f.materials ? QStringLiteral("  AND VIEWQXITEMFAMILIA.TIPO = 'M' ")
                        : QStringLiteral("  AND VIEWQXITEMFAMILIA.TIPO = 'V' ")) +
           QStringLiteral("  AND VIEWQXITEMFAMILIA.FAMILIA >= ") + FamilyLiteral(f.familyFrom) +
           QStringLiteral("  AND VIEWQXITEMFAMILIA.FAMILIA <= ") + FamilyLiteral(f.familyTo) +
           QStringLiteral("  AND VIEWQXITEMFAMILIA.CODIGOEMP = PERMISSAQX.CODIGOEMP "
                          "  AND PERMISSAQX.MATRICULA = ") +
           SqlQuoted(userId) + QStringLiteral("  AND VIEWQXESTQVITA.DATA <= ") +
           SqlQuoted(QuotesToSpaces(limit)) +
           QStringLiteral(" GROUP BY VIEWQXITEMFAMILIA.FAMILIA, VIEWQXITEMFAMILIA.COD_ITEM,"
                          " VIEWQXITEMFAMILIA.PROCEDENCIA, VIEWQXESTQVITA.CODIGOEMP "
                          "  ORDER BY 1,2,4 ");
}

// Keeps the end of a long text: "ABCDEFGHIJKL" gives "CDEFGHIJKL". A shorter one stays unpadded
// here, since FamilyLiteral adds the blanks.
QString GroupFamilyBound(const QString& typed) { return QuotesToSpaces(typed).right(10); }

QString GroupOriginBound(const QString& typed)
{
    const QString text = QuotesToSpaces(typed).left(1);
    // An empty literal is NULL on Oracle, and a comparison with it would select nothing.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

bool KeepGroupBalance(const Decimal& balance, bool negative, bool positive)
{
    if (negative && positive)
        return true;
    // Rounding decides the side: -0.0004 counts as zero and belongs to the positive choice, while
    // -0.0005 becomes -0.001 and is negative. With neither choice set the result is false for any
    // balance.
    const bool below = balance.rounded(3).isNegative();
    return negative ? below : positive && !below;
}

// Rows are appended and `work` is not cleared, so the caller passes an empty vector for a fresh
// result. True can come with nothing added, when the sign selection drops each row read.
bool ReadGroupStock(DbConnection& db, const GroupStockFilters& filters, const QString& userId, const QString& dialect,
                    std::vector<GroupStockRow>& work)
{
    DbReader rows = db.read(GroupStockSql(filters, userId, dialect));
    if (rows.eof())
        return false;
    const int family = rows.col(u"FAMILIA"), item = rows.col(u"COD_ITEM"), origin = rows.col(u"PROCEDENCIA"),
              company = rows.col(u"CODIGOEMP"), final_ = rows.col(u"SALDO_FINAL"),
              familyName = rows.col(u"DESCFAMILIA"), description = rows.col(u"DESCITEM");
    int movements[6];
    for (int i = 0; i < 6; ++i)
        movements[i] = rows.col(QString::fromLatin1(kGroupMovements[i]));
    for (; !rows.eof(); rows.moveNext()) {
        // A sum that comes back NULL reads as 0.
        GroupStockRow row;
        for (int i = 0; i < 6; ++i)
            row.values[i] = DecimalAt(rows, movements[i]).rounded(4);
        // The server's own total is used; adding the six rounded sums could differ in the last
        // decimal.
        row.values[6] = DecimalAt(rows, final_).rounded(4);
        if (!KeepGroupBalance(row.values[6], filters.negative, filters.positive))
            continue;
        // Texts keep their trailing blanks, because the layout compares families and items as read
        // and trims only for display.
        row.family = rows.text(family);
        row.familyName = rows.text(familyName);
        row.item = rows.text(item);
        row.description = rows.text(description);
        row.company = rows.text(company);
        row.origin = rows.text(origin);
        work.push_back(std::move(row));
    }
    return true;
}

// Both choosers name their columns CODIGO and NOME, so either result can be read the same way.
QString GroupFamilyChooserSql(bool materials)
{
    return QStringLiteral(" SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME ") +
           (materials ? QStringLiteral(" FROM VIEWDETALHEFMAT ") : QStringLiteral(" FROM VIEWDETALHEFVENDAS ")) +
           QStringLiteral(" ORDER BY 1 ");
}

QString GroupOriginChooserSql()
{
    return QStringLiteral("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1 ");
}
