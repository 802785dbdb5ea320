#pragma once
// The purchase requisition rows the purchasing screens' fixtures write, in company 01
// and unit MATRIZ.
#include "tests/support/TestDb.h"

#include <QString>

// An instalment `parcela` of requisition `rc`, needed on `needed` ("YYYYMMDD"), with the
// quantity requested and the quantity attended so far.
inline void InsertRequisitionInstalment(TestDb& db, const char* rc, const char* parcela, const char* needed,
                                        double requested, double attended)
{
    db.exec(QStringLiteral("INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA,"
                           " ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA) VALUES ('01', 'MATRIZ  ', '%1',"
                           " '%2', '%3', %4, %5)")
                .arg(QString::fromLatin1(rc).leftJustified(10), QString::fromLatin1(parcela),
                     QString::fromLatin1(needed))
                .arg(requested)
                .arg(attended));
}
