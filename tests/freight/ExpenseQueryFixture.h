#pragma once
// What the tests of the freight-expense queries by receiving note and by carrier start
// from: ANA of company 01, who may enter companies 01 and 02, and one CT-e "C1" number
// 1234 of carrier 11.222.333/0001-81 (partner T 00010), received on 15/01/2024, whose
// freight of 100.00 went 75.00 to note 101 (supplier F 00001 of SANTA BARBARA D'OESTE,
// SP, transport condition RODOVIARIO) and 25.00 to note 102 (supplier F 00002 of PORTO
// ALEGRE, RS, condition AEREO), with the lines FRETE PESO 60.00 and PEDAGIO 15.00 on
// 101, FRETE PESO 20.00 and PEDAGIO 5.00 on 102.
#include "common/SessionValues.h"
#include "platform/Shell.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class ExpenseQueryFixture : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA'), ('02', 'ANA');"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_STATUS, "
            "AEMPR_CGC, AEMPR_ESTADO, AEMPR_CIDADE, AEMPR_BAIRRO_DIST) VALUES "
            "('F', '00001', 'Usinagem Santa Barbara Ltda', 'USINAGEM STA BARBARA', 'AT', '041122334000155', 'SP', "
            "'SANTA BARBARA D''OESTE', 'JARDIM PEROLA'), "
            "('F', '00002', 'Fundicao Porto Ltda', 'FUNDICAO PORTO', 'AT', '042233445000166', 'RS', 'PORTO ALEGRE', "
            "'CENTRO'), "
            "('T', '00010', 'Transportes Onze Ltda', 'ONZE', 'AT', '011222333000181', 'RS', 'CANOAS', '');"
            "INSERT INTO GRLACTOC (ACTOC_CODIGO, ACTOC_ABREVIADA) VALUES "
            "('001', 'RODOVIARIO PARCIAL'), ('002', 'AEREO EXPRESSO');"));
        note("01", "101", "00001", "001", "20240110");
        note("01", "102", "00002", "002", "20240112");
        document("01", "101", "N", "C1", "1234", "011222333000181", "Transportes Onze Ltda", 75, "15012024",
                 {{"FRETE PESO", "60"}, {"PEDAGIO", "15"}});
        document("01", "102", "N", "C1", "1234", "011222333000181", "Transportes Onze Ltda", 25, "15012024",
                 {{"FRETE PESO", "20"}, {"PEDAGIO", "5"}});
        Shell::install([this](const QString& program, const QStringList& arguments) {
            started << program + u' ' + arguments.join(u' ');
            return true;
        });
    }
    void TearDown() override
    {
        Shell::install({});
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // A receiving note of unit MATRIZ, issued on `issue` ("YYYYMMDD").
    void note(const char* company, const char* number, const char* supplier, const char* condition,
              const char* issue)
    {
        db.exec(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_DATA_EMISSAO, "
                               "ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_COND_TRANSP) VALUES ('%1', 'MATRIZ  ', '%2', '%3', "
                               "'F', '%4', '%5')")
                    .arg(QString::fromUtf8(company), QString::fromUtf8(number).rightJustified(10, u'0'),
                         QString::fromUtf8(issue), QString::fromUtf8(supplier), QString::fromUtf8(condition)));
    }
    // A document of unit MATRIZ with its lines, received on `received` ("DDMMYYYY").
    void document(const char* company, const char* number, const char* manual, const char* key, const char* cte,
                  const char* carrier, const char* carrierName, double freight, const char* received,
                  std::initializer_list<std::pair<const char*, const char*>> lines, const QString& attachment = {})
    {
        const QString noteNumber = QString::fromUtf8(number).rightJustified(10, u'0');
        const QString paddedKey = QString::fromUtf8(key).leftJustified(44, u' ');
        db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                               "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, "
                               "OBSERVACAO, ANEXO) VALUES ('%1', 'MATRIZ  ', '%2', '%3', '%4', '%5', '%6', '%7', "
                               "'PRESTACAO DE SERVICO', %8, %8, TO_DATE('%9','DDMMYYYY'), 'Obs %4', '%10')")
                    .arg(QString::fromUtf8(company), noteNumber, QString::fromUtf8(manual), paddedKey,
                         QString::fromUtf8(cte).leftJustified(10, u' '), QString::fromUtf8(carrier),
                         QString::fromUtf8(carrierName))
                    .arg(freight)
                    .arg(QString::fromUtf8(received), attachment));
        for (const auto& [type, value] : lines)
            db.exec(QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                                   "TIPO_DESPESA, VALOR_DESPESA) VALUES ('%1', 'MATRIZ  ', '%2', '%3', '%4', '%5', %6)")
                        .arg(QString::fromUtf8(company), noteNumber, QString::fromUtf8(manual), paddedKey,
                             QString::fromUtf8(type).leftJustified(50, u' '), QString::fromUtf8(value)));
    }

    // The printer answers at 10:45 of 15/03/2024: a landscape PDF printer unless asked
    // otherwise; with a file the pages are also painted into it.
    void answerPrinter(const QString& pdf = QString(), int orientation = PrintOrientation::Landscape)
    {
        answerPrinterAt(QDateTime(QDate(2024, 3, 15), QTime(10, 45)), pdf, orientation);
    }

    // The row's cells, trimmed, joined by "|".
    static QString rowText(const FlexGrid& grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(row, c).trimmed();
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        return cells.join(u'|');
    }

    QStringList started;
};
