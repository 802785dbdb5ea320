#pragma once
// The six-month statistics as the planner ANA of company 01 meets them on 15/05/2024
// (the server's clock): receipts, stock and cost rows of the items of the default
// unit MATRIZ, stock document types and locations with their monthly buckets, and
// helpers to drive the receipts screen and the two transaction screens.
#include "HistoryFixture.h"

#include "materialstats/StockStatistics.h"
#include "materialstats/ui/StockTransactionsScreen.h"
#include "materialstats/ui/frmGemQXEstRec.h"

class StockStatisticsFixture : public HistoryFixture {
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        CompanyCurrency = QStringLiteral("R$   ");
    }

    // Receipts "180D|150D|120D|90D|60D|30D|0D|expected" of an item of MATRIZ; NULL allowed.
    void received(const QString& code, const char* buckets)
    {
        const QStringList v = QString::fromUtf8(buckets).split(u'|');
        db.exec(QStringLiteral("INSERT INTO VIEWQXRECEBIMENTOSS (EMPRESA, UNIDADE, COD_ITEM, ENTRADAS180D,"
                               " ENTRADAS150D, ENTRADAS120D, ENTRADAS90D, ENTRADAS60D, ENTRADAS30D, ENTRADAS0D,"
                               " ENTRADASPRV) VALUES ('01', 'MATRIZ', '%1', %2)")
                    .arg(code, v.join(u',')));
    }
    // The item's cost row: the eight parts of period 01 sum to `value` (the first holds
    // it, the others 0 but the last, 0.01 of it taken from the first).
    void cost(const QString& code, double value)
    {
        db.exec(QStringLiteral("INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, ACITM_VALOR_MAP_01,"
                               " ACITM_VALOR_DBD_01) VALUES ('01', 'MATRIZ', '%1', %2, 0.01)")
                    .arg(code)
                    .arg(value - 0.01, 0, 'f', 4));
    }
    // An item of family ACO with receipts, stock and a cost row.
    void receivedItem(const QString& code, const char* buckets, const QString& available = QStringLiteral("0"),
                      double value = 1, const QString& family = QStringLiteral("ACO"),
                      const QString& origin = QStringLiteral("C"))
    {
        item(code, family, origin);
        received(code, buckets);
        stock(code, available);
        cost(code, value);
    }

    // A document type of MATRIZ ('C', 'E', 'D') and a location ('S', 'P', 'E').
    void documentType(const QString& code, const QString& kind, const QString& name = QString())
    {
        db.exec(QStringLiteral("INSERT INTO GRLADOCU (ADOCU_EMPRESA, ADOCU_UNIDADE, ADOCU_CODIGO, ADOCU_DESCRICAO,"
                               " ADOCU_ESTATISTICA) VALUES ('01', 'MATRIZ', '%1', '%2', '%3')")
                    .arg(code, name.isEmpty() ? QStringLiteral("Documento ") + code : name, kind));
    }
    void location(const QString& code, const QString& use, const QString& name = QString())
    {
        db.exec(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO,"
                               " ALOCA_GENERICO) VALUES ('01', 'MATRIZ', '%1', '%2', '%3')")
                    .arg(code, name.isEmpty() ? QStringLiteral("Local ") + code : name, use));
    }
    // Movement "180D|150D|120D|90D|60D|30D|0D" of a document type or location.
    void moved(const QString& code, const char* buckets, const char* view = "VIEWQXESTDOC",
               const char* key = "DOCUMENTO", const QString& unit = QStringLiteral("MATRIZ"))
    {
        const QStringList v = QString::fromUtf8(buckets).split(u'|');
        db.exec(QStringLiteral("INSERT INTO %1 (EMPRESA, UNIDADE, %2, MOVIMENTO180D, MOVIMENTO150D, MOVIMENTO120D,"
                               " MOVIMENTO90D, MOVIMENTO60D, MOVIMENTO30D, MOVIMENTO0D) VALUES ('01', '%3', '%4', %5)")
                    .arg(QString::fromLatin1(view), QString::fromLatin1(key), unit, code, v.join(u',')));
    }
    void movedAt(const QString& location, const char* buckets) { moved(location, buckets, "VIEWQXESTLOC", "LOCALIZACAO"); }

    frmGemQXEstRec* openReceipts()
    {
        r = open<frmGemQXEstRec>();
        return r;
    }
    template <typename S>
    S* openTransactions()
    {
        auto* screen = open<S>();
        t = screen;
        return screen;
    }

    frmGemQXEstRec* r = nullptr;
    StockTransactionsScreen* t = nullptr;
};
