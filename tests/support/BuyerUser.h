#pragma once
// The signed-in user ANA made a buyer ("B1") with one change request of her own: the
// buyer's screen for closing change requests, which says so and closes at once for
// anyone else, then stands open like every other screen of the menu.
#include "tests/support/TestDb.h"

inline void MakeAnaABuyerWithAChangeRequest(TestDb& db)
{
    db.exec(QStringLiteral(
        "UPDATE GRLAMATR SET AMATR_CMPR = 'B1' WHERE AMATR_MATRICULA = 'ANA';"
        "INSERT INTO REGALTOC (CODIGOEMP, CODIGOUNIDADE, TipoOC, OC, Linha, Parcela, DataContAnt, DataContAtu, "
        " Comprador, DataSolicita, DataRegistro) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01', "
        " '20250310', '20250320', 'B1', TO_DATE('01032025','DDMMYYYY'), TO_DATE('01032025','DDMMYYYY'))"));
}
