#pragma once
// "Encerra alterando a data contratual da OC?" as the buyer ANA of company 01 (buyer 01)
// meets it on 02/05/2024 (the server's clock and the user's own row are the fixture's to
// set): the open request on order N 0000000100, line 01, instalment 01 of supplier
// F/00015 (contractual date 01/05/2024, asked for 14/05/2024 by planner 02 PAULO; order
// revision "07", nothing received), planner 03 without an address, buyer 01 CARLA, the
// supplier's purchasing addresses; May 2024 with its weekends off.
#include "common/Format.h"
#include "common/SqlLiterals.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A change request on line 01, instalment 01 of order N `order`, asked by PLANEJ on
// 29/04/2024 and registered by COMPRADOR, open or concluded by OUTRO on 30/04/2024.
inline QString ChangeRequestRow(const char* order, const char* previous, const char* asked, const char* planner,
                                const QString& observation, bool concluded = false)
{
    return QStringLiteral("INSERT INTO REGALTOC (CODIGOEMP, CODIGOUNIDADE, TipoOC, OC, Linha, Parcela,"
                          " DataContAnt, DataContAtu, Planejador, Comprador, Observacao, DataSolicita,"
                          " MatriculaSol, DataRegistro, MatriculaReg, DataConclusao, MatriculaCon) VALUES"
                          " ('01', 'MATRIZ  ', 'N', '%1', '01', '01', '%2', '%3', '%4', '01', '%5',"
                          " TO_DATE('20240429090000', 'YYYYMMDDHH24MISS'), 'PLANEJ',"
                          " TO_DATE('20240429100000', 'YYYYMMDDHH24MISS'), 'COMPRADOR', %6, '%7');")
        .arg(QLatin1String(order), QLatin1String(previous), QLatin1String(asked), QLatin1String(planner),
             SqlText(observation),
             concluded ? QStringLiteral("TO_DATE('20240430110000', 'YYYYMMDDHH24MISS')") : QStringLiteral("NULL"),
             concluded ? QStringLiteral("OUTRO") : QString());
}

// The order, its instalment and the open request, as at the start, in place of any
// order, instalment and request there were.
inline QString ChangeRequestOrderRows()
{
    return QStringLiteral(
               "DELETE FROM SUPAOCCD; DELETE FROM SUPAOCPC; DELETE FROM REGALTOC;"
               "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN,"
               " AOCCD_FORN, AOCCD_COMPRADOR, AOCCD_DATA_EMISSAO, AOCCD_REVISAO, AOCCD_REVISOR, AOCCD_DATA_REV,"
               " AOCCD_DATA_AUTO, AOCCD_AUTORIZADOR) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', 'F', '00015',"
               " '01', '20240401', '07', 'PEDRO          ', '20240405', '20240406', 'DIRETOR        ');"
               "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC,"
               " AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_DATA_CONT, AOCPC_QNT_ENC, AOCPC_QNT_REC,"
               " AOCPC_QNT_ACEITA) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01', '20240501',"
               " '20240501', 1250.5, 0, 0);") +
           ChangeRequestRow("0000000100", "20240501", "20240514", "02", QString());
}

// The calendar of May, the planners, the buyer, the suppliers and their mail, the item,
// the order's line, then the order rows.
inline QString ChangeRequestClosingRows()
{
    QStringList days;
    for (int d = 1; d <= 31; ++d) {
        const QDate day(2024, 5, d);
        days << QStringLiteral("('%1', '%2', '%2')")
                    .arg(FormatDate(day, QStringLiteral("YYYYMMDD")),
                         day.dayOfWeek() >= 6 ? QStringLiteral("000") : QStringLiteral("001"));
    }
    return QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ") +
           days.join(u',') + u';' +
           QStringLiteral(
               "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES"
               " ('CMPR', '01', 'CARLA', 'carla.araujo@horizonte.com.br'),"
               " ('PLNJ', '02', 'PAULO', 'paulo.siqueira@horizonte.com.br'),"
               " ('PLNJ', '03', 'SEM EMAIL', '');"
               "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00015', 'AÇOS F15'),"
               " ('F', '00016', 'SEM EMAIL');"
               "INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_IDENTIFICA, AMAIL_E_MAIL_WWW) VALUES"
               " ('F', '00015', 'ORDEM-COMPRA-2', 'vendas@acos.com.br'),"
               " ('F', '00015', 'ORDEM-COMPRA-1', 'compras@acos.com.br'),"
               " ('F', '00015', 'ORDEM-COMPRA-3', ''),"
               " ('F', '00015', 'FINANCEIRO', 'financeiro@acos.com.br');"
               "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('01.001.0001', 'PARAFUSO SEXTAVADO');"
               "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC,"
               " AOCIT_ITEM) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01.001.0001');") +
           ChangeRequestOrderRows();
}
