#pragma once
// Open purchase requisitions: the requisitions of a company's unit that no purchase-
// order line names yet, one row per requisition with its earliest need date and the
// sums of its requested and attended quantities, within an issue-date range, material
// families and applications, by effectiveness ("A Efetivar", "Efetivadas"), lateness
// (only the instalments needed before today and not fully attended take part) and the
// existence of quotation requests. A requisition whose buyer is not a registered buyer
// (GRLVCMPR) never lists. The statement is the same text for every dialect.
#include <QString>
#include <QStringView>
#include <functional>

class DbConnection;

// The filters of one query as they passed their checks: dates as "DDMMYYYY" (empty
// when not given), codes cleared of apostrophes and padded to their widths.
struct OpenRequisitionFilters {
    QString issueFrom;
    QString issueTo;
    QString familyFrom = QString(10, u' ');
    QString familyTo = QString(10, u'Z');
    QString applicationFrom = QString(15, u' ');
    QString applicationTo = QString(15, u'Z');
    bool toEffect = true;   // "A Efetivar"
    bool effected = true;   // "Efetivadas"
    bool late = false;      // "Em Atraso"
    bool quoted = false;    // "Com Cotação"
};

// The list, ordered by requisition: RC, COD_ITEM, DESCITEM, ITEMUM, ITEMPROC, ITEMCC,
// APLICACAO, DATA_EMISS, MATR_EMISS, NRO_PARCELAS, REQUISITANTE, DESCCMPR, NECESSIDADE,
// RCUM, QTDREQUERIDA, QTDATENDIDA. `today` is "YYYYMMDD".
QString OpenRequisitionsSql(const QString& company, const QString& unit, const QString& today,
                            const OpenRequisitionFilters& filters);

// One requisition of the list as its row shows it, valid while it is handed on: the text
// columns as read; the issue and need dates shown ("DD/MM/YYYY", a stored value shorter
// than 8 as it stands) and as stored; the number of instalments (a blank counts as none)
// and the requested and attended quantities with their balance, shown ("###,###,##0",
// "###,###,##0.000") and as their sort keys ("########0", "########0.000").
struct OpenRequisitionRow {
    QStringView requisition, item, description, unitOfMeasure, origin, costCentre, application, issuer, requester,
        buyer, requisitionUnit;
    QStringView issuedShown, issued, neededShown, needed;
    QStringView parcels, requested, attended, balance;
    QStringView parcelsKey, requestedKey, attendedKey, balanceKey;
};
// The list's rows as they come. True when any came.
bool ReadOpenRequisitions(DbConnection& db, const QString& company, const QString& unit, const QString& today,
                          const OpenRequisitionFilters& filters,
                          const std::function<void(const OpenRequisitionRow&)>& row);

// The choosers (CODIGO, NOME): every material family; the applications that occur in
// the unit's requisitions, highest first.
QString RequisitionFamilyChooserSql();
QString RequisitionApplicationChooserSql(const QString& company, const QString& unit);

// The report's title line and its issue-date filter.
QString OpenRequisitionsReportTitle(const OpenRequisitionFilters& filters);
QString IssueDateFilterText(const QString& from, const QString& to);
