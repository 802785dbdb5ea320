#include "schema/demo/DemoAdmin.h"

#include "app/Passwords.h"
#include "common/MenuTree.h"
#include "platform/AppInfo.h"
#include "schema/demo/DemoRows.h"

#include <vector>

long long FillAdminDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;

    // The catalogue as the about box fills it from the menu: the code, the caption
    // (menu headings keep their access-key "&"), the item's name and the program's
    // title, each blank-padded.
    DemoStatement catalogue(db, "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES (?, ?, ?, ?)",
                            rows);
    for (const MenuEntry& item : NumberedMenu())
        catalogue.run({FunctionCode(item.code), Pad(QString::fromUtf16(item.caption).trimmed(), 80),
                       Pad(QString::fromUtf16(item.name), 80), Pad(AppInfo::title(), 80)});

    // Two further users of USERS.md: an auditor with access to companies 01 (granted
    // before the date was recorded) and 02, and to a company 99 the view no longer
    // holds; an intern with access to company 01 only, for the administrator to grant
    // more.
    DemoStatement people(db, "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_EMAIL, "
                             "AMATR_SENHA, AMATR_RENOVA, AMATR_STS_ATIVA) VALUES (?, ?, ?, ?, ?, ?, 'S')",
                         rows);
    const QString renewed = Day(today);
    people.run({Pad(S("AUDITOR"), 15), S("Beatriz Fonseca Queiroz"), S("BEATRIZ"), S("beatriz.queiroz@horizonte.com.br"),
                Pad(ScramblePassword(S("AUDIT1"), QStringLiteral("1")), 8), renewed});
    people.run({Pad(S("ESTAGIARIO"), 15), S("Rafael D'Ávila Nunes"), S("RAFAEL"), S("rafael.nunes@horizonte.com.br"),
                Pad(ScramblePassword(S("ESTAG1"), QStringLiteral("1")), 8), renewed});
    DemoStatement undated(db, "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, MATRATUAL) VALUES (?, ?, ?)", rows);
    undated.run({S("01"), Pad(S("AUDITOR"), 15), Pad(S("ADMIN"), 15)});
    DemoStatement access(db, "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, DATAATUAL, MATRATUAL) VALUES (?, ?, ?, ?)",
                         rows);
    access.run({S("02"), Pad(S("AUDITOR"), 15), JulianDay(today.addDays(-45)), Pad(S("ADMIN"), 15)});
    access.run({S("99"), Pad(S("AUDITOR"), 15), JulianDay(today.addDays(-400)), Pad(S("ADMIN"), 15)});
    access.run({S("01"), Pad(S("ESTAGIARIO"), 15), JulianDay(today.addDays(-3)), Pad(S("ADMIN"), 15)});

    // An authorisation whose code the catalogue does not hold: a function of another
    // module, kept for the buyer in company 02.
    DemoStatement outside(db, "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                              "MATRATUAL) VALUES ('02', ?, ?, ?, ?, ?)",
                          rows);
    outside.run({Pad(S("COMPRADOR"), 15), Pad(S("999"), 8), Pad(S("Função de outro módulo"), 30),
                 JulianDay(today.addDays(-10)), Pad(S("ADMIN"), 15)});

    // A stockroom clerk restricted in company 01 to a few functions, with the
    // administrator's notes; one code is not in the catalogue. Between the clerk and
    // the other users, the inactive DESLIGADO sits inside any range a copy is given.
    people.run({Pad(S("ALMOXARIFE"), 15), S("Jorge Almeida Santos"), S("JORGE"), S("jorge.santos@horizonte.com.br"),
                Pad(ScramblePassword(S("ALMOX1"), QStringLiteral("1")), 8), renewed});
    access.run({S("01"), Pad(S("ALMOXARIFE"), 15), JulianDay(today.addDays(-20)), Pad(S("ADMIN"), 15)});
    DemoStatement clerk(db, "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                            "MATRATUAL) VALUES ('01', ?, ?, ?, ?, ?)",
                        rows);
    clerk.run({Pad(S("ALMOXARIFE"), 15), Pad(S("2"), 8), Pad(S("Menu de materiais"), 30),
               JulianDay(today.addDays(-20)), Pad(S("ADMIN"), 15)});
    clerk.run({Pad(S("ALMOXARIFE"), 15), Pad(S("23"), 8), Pad(S("Consulta de estoque"), 30),
               JulianDay(today.addDays(-5)), Pad(S("ADMIN"), 15)});
    clerk.run({Pad(S("ALMOXARIFE"), 15), Pad(S("998"), 8), Pad(S("Coletor de dados"), 30),
               JulianDay(today.addDays(-1)), Pad(S("PLANEJADOR"), 15)});

    // Rows left behind by a contractor the ERP no longer knows: the authorisation
    // report leaves them out.
    DemoStatement leftover(db, "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                               "MATRATUAL) VALUES ('01', ?, ?, ?, ?, ?)",
                           rows);
    for (const char* code : {"2", "25", "251"})
        leftover.run({Pad(S("TERCEIRO01"), 15), Pad(S(code), 8), Pad(S("Contrato encerrado"), 30),
                      JulianDay(today.addDays(-400)), Pad(S("ADMIN"), 15)});

    // Who has the system open: the planner in two programs, a registration the ERP no
    // longer knows. The main window writes the signed-in user's own row.
    DemoStatement connections(db, "INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES "
                                  "(?, ?, ?, ?)",
                              rows);
    const auto at = [&today](int daysBack, int hour, int minute) {
        return JulianDay(today.addDays(-daysBack)) + (hour * 60 + minute) / 1440.0;
    };
    connections.run({Pad(S("PLANEJADOR"), 15), Pad(S("ERP/QX"), 15), Pad(S("10.20.1.15"), 15), at(0, 8, 5)});
    connections.run({Pad(S("PLANEJADOR"), 15), Pad(S("DOVRA"), 15), Pad(S("10.20.1.15"), 15), at(0, 9, 40)});
    connections.run({Pad(S("COMPRADOR"), 15), Pad(S("ERP/QX"), 15), Pad(S("10.20.3.7"), 15), at(1, 16, 12)});
    connections.run({Pad(S("AUDITOR"), 15), Pad(S("ERP/QX"), 15), Pad(S("10.20.9.201"), 15), at(0, 7, 58)});
    connections.run({Pad(S("TERCEIRO01"), 15), Pad(S("ERP/QX"), 15), Pad(S("192.168.40.3"), 15), at(2, 11, 30)});

    // Notifications for most users, some with blanks around them; the intern has none.
    DemoStatement notices(db, "INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES (?, ?)", rows);
    notices.run({Pad(S("COMPRADOR"), 15), S("Confirme as datas contratuais das ordens em atraso.    ")});
    notices.run({Pad(S("COMPRADOR"), 15), S("   - fornecedor 00045: nova tabela de preços")});
    notices.run({Pad(S("NOVATO"), 15), S("Bem-vinda! Troque a senha no primeiro acesso.")});
    notices.run({Pad(S("AUDITOR"), 15), S("Auditoria de acessos marcada para o fim do mês.  ")});
    return rows;
}
