#pragma once
// The maintenance screens whose saves and deletes meet the database's refusals, as the
// planner of company 01 meets them: one record of each, and what their key checks read
// (companies, users, functions, procedências, expense types, a manual freight document
// with a line and its carrier, a supplier's contact note with its text).
#include "purchasing/ui/frmCeiQXOcaAco.h"

#include "tests/stockparams/PermissionsFixture.h"

// The records, and what their key checks read, beside the planner's user row; the
// guarded writes of these records start from them too (test_guardpermutations.cpp).
inline void InsertRecordScreensRows(TestDb& db)
{
    db.exec(QStringLiteral(
        "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, MOEDA) VALUES "
        " ('01', 'MATRIZ  ', 'Metalúrgica Horizonte Indústria e Comércio Ltda', 'HORIZONTE', 'R$'),"
        " ('02', 'MATRIZ  ', 'Horizonte Componentes Automotivos S.A.', 'HORIZ COMPONENTES', 'R$');"
        "UPDATE GRLAMATR SET AMATR_STS_ATIVA = 'S' WHERE AMATR_MATRICULA = 'ANA';"
        "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, MATRATUAL) VALUES ('02', 'ANA', 'PAULO');"
        "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES "
        " ('212     ', 'Permissão de Procedências', 'frmGemQXPro', 'Estoque');"
        "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
        " ('01', 'ANA', '311     ', 'PAULO'), ('01', 'ANA', '312     ', 'PAULO');"
        "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES ('F', 'Fabricado');"
        "INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA, DESCRICAO, CODIGOMATRICULA) VALUES "
        " ('01', 'MATRIZ  ', 'F', 'Linha de montagem 1', 'PAULO');"
        // An expense type no line names.
        "INSERT INTO DespesasQX (Codigo, Nome, Inativa) VALUES ('01', 'FRETE PESO', 'N');"
        "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_VALOR_ITENS, "
        " ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR) VALUES "
        " ('01', 'MATRIZ  ', '0000001001', 300.00, '20240110', 'F', '00001');"
        "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
        " NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, "
        " OBSERVACAO, ANEXO) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', 'MANUAL-0001', '555', "
        " '098765432000110', 'Transportes Rapido Ltda', 'FRETE MANUAL', 30, 30, TO_DATE('05012024','DDMMYYYY'), "
        " 'PAULO', TO_DATE('06012024','DDMMYYYY'), '', '');"
        "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
        " VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', 'MANUAL-0001', 'PEDAGIO', 30);"
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_STATUS, "
        " AEMPR_CGC, AEMPR_CPF) VALUES ('T', '00010', 'Transportes Rapido Ltda', 'RAPIDO', 'AT', "
        " '098765432000110', '');"
        "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('AT', 'Ativo', 'N');"
        "INSERT INTO SUPAEMHC VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000', 'MARCOS', "
        " 'OC: 0000000100/01/01', 'ANA');"
        "INSERT INTO SUPAEMHO VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000', '01', "
        " 'Entrega confirmada');"));
}

class RecordScreens : public PermissionsFixture {
public:
    // What the tables' cases open and answer with.
    using SignedInFixture::open;
    using SignedInFixture::showOwned;
    void answerYes() { boxes.answer(Mb::Yes); }

    // The contact-note screen as the late-instalment detail hands it a new note at
    // `hhmmss` on 10/05/2024 (the stored note is at 09:30:00).
    QWidget* openContactNote(const QString& hhmmss)
    {
        ContactNoteHandOff h;
        h.responsible = UserId;
        h.responsibleName = QStringLiteral("Ana Lima");
        h.ddmmyyyy = QStringLiteral("10052024");
        h.hhmmss = hhmmss;
        h.subject = QStringLiteral("OC: 0000000100/01/01");
        h.supplierType = QStringLiteral("F");
        h.supplierCode = QStringLiteral("00015");
        return showOwned(new frmCeiQXOcaAco(h));
    }

protected:
    void SetUp() override
    {
        PermissionsFixture::SetUp();
        InsertRecordScreensRows(db);
    }
};
