#pragma once
// ANA and BRUNO's function authorisations, on a small catalogue of the menu: ANA in
// company 01 with the headings 1 and 11 and the functions 111 and 114, in company 02
// with 12; BRUNO in 01 with 111 and a code 999 the catalogue lacks. The catalogue also
// holds the materials menu (2, 21, 211, 23), which nobody is authorised for, and a
// heading of another program.
#include "AdminFixture.h"

class AuthorisationsReportFixture : public AdminFixture {
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES "
            " ('1', '1-. &Tabelas', 'mnuTabQX', 'ERP/QX Logística'),"
            " ('11', '1.1-. &Permissões', 'MnuTabQXUtl   ', 'ERP/QX Logística'),"
            " ('111', '1.1.1-. Funções', 'mnuTabQXFun', 'ERP/QX Logística'),"
            " ('114', '1.1.4-. Consulta Permissões a Funções', 'mnuTabQXConPer', 'ERP/QX Logística'),"
            " ('12', '1.2-. Parâmetros para Impressão', 'mnuTabQXImp', 'ERP/QX Logística'),"
            " ('2', '2-. Gestão de &Materiais', 'mnuGemQX', 'ERP/QX Logística'),"
            " ('21', '2.1-. &Tabelas', 'mnuGemQXTab', 'ERP/QX Logística'),"
            " ('211', '2.1.1-. Parâmetros de Estoque', 'mnuGemQXItem', 'ERP/QX Logística'),"
            " ('23', '2.3-. Cobertura de Estoque', 'mnuGemQXCob', 'ERP/QX Logística'),"
            " ('9', '9-. &Custos', 'mnuCusQX', 'ERP/CX Custos');"
            "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL) VALUES "
            " ('01', 'ANA', '1', '', TO_DATE('02012025','DDMMYYYY'), 'ADMIN'),"
            " ('01', 'ANA', '11', '', TO_DATE('02012025','DDMMYYYY'), 'ADMIN'),"
            " ('01', 'ANA', '111', 'Só consulta', TO_DATE('03012025','DDMMYYYY'), 'ADMIN'),"
            " ('01', 'ANA', '114', '', NULL, 'ADMIN'),"
            " ('02', 'ANA', '12', '', TO_DATE('04012025','DDMMYYYY'), 'ADMIN'),"
            " ('01', 'BRUNO', '111', '', TO_DATE('05012025','DDMMYYYY'), 'ANA'),"
            " ('01', 'BRUNO', '999', 'Outro módulo', TO_DATE('06012025','DDMMYYYY'), 'ANA');"
            // Registrations as the system writes them, blank-padded to 15.
            "UPDATE AUTORIZAMATQX SET MATRICULA = SUBSTR(MATRICULA || '               ', 1, 15)"));
    }
};
