// A delete the database refuses because other rows still reference the record, on every
// screen whose delete gives its own refusal for associated rows: the referencing rows
// are held by a table whose foreign key the database enforces (no trigger standing in
// for it), on the embedded file through the program's own session as on the server.
// The screen shows its refusal, nothing of the record is deleted, and the screen goes
// on: once the referencing row is gone, the same delete goes through.
#include "admin/ui/frmTabQXFun.h"
#include "admin/ui/frmTabQXPer.h"
#include "admin/ui/frmTabQXPerEmp.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXTDesp.h"
#include "schema/SchemaBuilder.h"
#include "stockparams/ui/frmGemQXPro.h"

#include "RecordScreensFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

class RefusedDeletes : public RecordScreens {
protected:
    // A table of the ERP's that references `parent` by its key, made from the schema's
    // own form of its text (translated for the server as the schema's files are).
    void makeReferencingTable(const QString& name, const QString& columns, const QString& keyColumns,
                              const QString& parent)
    {
        const QString ddl = QStringLiteral("CREATE TABLE %1 (\n%2,\nFOREIGN KEY (%3)\nREFERENCES %4\n);\n")
                                .arg(name, columns, keyColumns, parent);
        if (!db.onServer()) {
            db.exec(ddl);
            return;
        }
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(name + QStringLiteral(".sql"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ddl.toUtf8());
        f.close();
        db.exec(Schema::serverDdl({file}));
    }

    QTemporaryDir dir;
};

struct RefusalCase {
    const char* screen;
    // The referencing table's key columns in the schema's form, their names, and the
    // parent's table and key they reference.
    const char* columns;
    const char* keyColumns;
    const char* parent;
    const char* referencingRow;
    // What must be left of the record, as one text, before the delete goes through.
    const char* kept;
    const char* keptBefore;
    const char* keptAfter;
    const char* refusal;
    // Opens the screen and brings the record to it, then presses the delete.
    std::function<QWidget*(RefusedDeletes&)> open;
    std::function<void(RefusedDeletes&, QWidget*)> remove;
};

template <typename S>
S* ScreenAs(QWidget* w)
{
    return static_cast<S*>(w);
}

TEST_F(RefusedDeletes, AReferencedRecordIsKeptWithTheScreensOwnRefusalAndTheScreenGoesOn)
{
    const RefusalCase cases[] = {
        {"frmGemQXPro",
         "C1 VARCHAR(2) COLLATE RTRIM NOT NULL, C2 VARCHAR(8) COLLATE RTRIM NOT NULL, "
         "C3 VARCHAR(1) COLLATE RTRIM NOT NULL",
         "C1, C2, C3", "PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA)", "'01', 'MATRIZ  ', 'F'",
         "SELECT COUNT(*) FROM PROCGERAOP WHERE PROCEDENCIA = 'F'", "1", "0",
         "Permissão da Procedência não pode ser excluída, há registros associados.",
         [](RefusedDeletes& t) -> QWidget* { return t.open<frmGemQXPro>(); },
         [](RefusedDeletes&, QWidget* w) {
             auto* s = ScreenAs<frmGemQXPro>(w);
             ::typeAndEnter(s->txtCodigo, QStringLiteral("F"));
             click(s->cmdExcluir);
         }},
        {"frmCeiQXTDesp", "C1 VARCHAR(2) COLLATE RTRIM NOT NULL", "C1", "DespesasQX (Codigo)", "'01'",
         "SELECT COUNT(*) FROM DespesasQX WHERE Codigo = '01'", "1", "0",
         "Despesa de frete não pode ser excluída, há registros associados a ela.",
         [](RefusedDeletes& t) -> QWidget* { return t.open<frmCeiQXTDesp>(); },
         [](RefusedDeletes&, QWidget* w) {
             auto* s = ScreenAs<frmCeiQXTDesp>(w);
             ::typeAndEnter(s->txtCodigo, QStringLiteral("01"));
             click(s->cmdExcluir);
         }},
        {"frmCeiQXFrD",
         "C1 VARCHAR(2) COLLATE RTRIM NOT NULL, C2 VARCHAR(8) COLLATE RTRIM NOT NULL, "
         "C3 VARCHAR(10) COLLATE RTRIM NOT NULL, C4 VARCHAR(1) COLLATE RTRIM NOT NULL, "
         "C5 VARCHAR(44) COLLATE RTRIM NOT NULL",
         "C1, C2, C3, C4, C5", "InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE)",
         "'01', 'MATRIZ  ', '0000001001', 'S', 'MANUAL-0001'",
         // The document and its expense line, which the delete removes first.
         "SELECT (SELECT COUNT(*) FROM InfoDadosNRMCTE) || '|' || (SELECT COUNT(*) FROM InfoDadosDespNRMCTE)",
         "1|1", "0|0", "Informações não podem ser excluídas, há registros associados a elas.",
         [](RefusedDeletes& t) -> QWidget* {
             auto* s = t.open<frmCeiQXFrD>();
             ::typeAndEnter(s->txtEmpresa, QStringLiteral("01"));
             ::typeAndEnter(s->txtUnidade, QStringLiteral("MATRIZ"));
             ::typeAndEnter(s->txtNF, QStringLiteral("1001"));
             return s;
         },
         [](RefusedDeletes& t, QWidget* w) {
             auto* s = ScreenAs<frmCeiQXFrD>(w);
             ::typeAndEnter(s->txtChaveDoc, QStringLiteral("MANUAL-0001"));
             t.answerYes();
             click(s->cmdExcluir);
         }},
        {"frmCeiQXOcaAco",
         "C1 VARCHAR(2) COLLATE RTRIM NOT NULL, C2 VARCHAR(8) COLLATE RTRIM NOT NULL, "
         "C3 VARCHAR(1) COLLATE RTRIM NOT NULL, C4 VARCHAR(5) COLLATE RTRIM NOT NULL, C5 VARCHAR(8) NOT NULL, "
         "C6 VARCHAR(10) NOT NULL",
         "C1, C2, C3, C4, C5, C6",
         "SUPAEMHC (AEMHC_EMPRESA, AEMHC_UNIDADE, AEMHC_TIPO, AEMHC_CODIGO, AEMHC_DATA, AEMHC_HORA)",
         "'01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000'",
         // The note and its line of text, which the delete removes first.
         "SELECT (SELECT COUNT(*) FROM SUPAEMHC) || '|' || (SELECT COUNT(*) FROM SUPAEMHO)", "1|1", "0|0",
         "Acompanhamento não pode ser excluido, há registros associados a ela",
         [](RefusedDeletes& t) -> QWidget* { return t.openContactNote(QStringLiteral("093000")); },
         [](RefusedDeletes&, QWidget* w) { click(ScreenAs<frmCeiQXOcaAco>(w)->cmdExcluir); }},
        {"frmTabQXFun", "C1 VARCHAR(8) COLLATE RTRIM NOT NULL", "C1", "ERPQXMENUSEL (FUNCAO)", "'212     '",
         "SELECT COUNT(*) FROM ERPQXMENUSEL", "1", "0", "Código não pode ser excluído, há registros associados a ele.",
         [](RefusedDeletes& t) -> QWidget* { return t.open<frmTabQXFun>(); },
         [](RefusedDeletes&, QWidget* w) {
             auto* s = ScreenAs<frmTabQXFun>(w);
             ::typeAndEnter(s->txtCodigo, QStringLiteral("212"));
             click(s->cmdExcluir);
         }},
        {"frmTabQXPer", "C1 VARCHAR(2) COLLATE RTRIM NOT NULL, C2 VARCHAR(15) COLLATE RTRIM NOT NULL, "
                        "C3 VARCHAR(8) COLLATE RTRIM NOT NULL",
         "C1, C2, C3", "AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO)", "'01', 'ANA', '311'",
         "SELECT COUNT(*) FROM AUTORIZAMATQX WHERE FUNCAO = '311'", "1", "0",
         "Registro não pode ser excluído, há registros associados a ele",
         [](RefusedDeletes& t) -> QWidget* { return t.open<frmTabQXPer>(); },
         [](RefusedDeletes&, QWidget* w) {
             auto* s = ScreenAs<frmTabQXPer>(w);
             ::typeAndEnter(s->txtMatricula, QStringLiteral("ANA"));
             ::typeAndEnter(s->txtFuncao, QStringLiteral("311"));
             click(s->cmdExcluir);
         }},
        {"frmTabQXPer \"&Excluir Todas\"",
         "C1 VARCHAR(2) COLLATE RTRIM NOT NULL, C2 VARCHAR(15) COLLATE RTRIM NOT NULL, "
         "C3 VARCHAR(8) COLLATE RTRIM NOT NULL",
         "C1, C2, C3", "AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO)", "'01', 'ANA', '312'",
         "SELECT COUNT(*) FROM AUTORIZAMATQX", "1", "0", "Registro não pode ser excluído, há registros associados a ele",
         [](RefusedDeletes& t) -> QWidget* { return t.open<frmTabQXPer>(); },
         [](RefusedDeletes& t, QWidget* w) {
             auto* s = ScreenAs<frmTabQXPer>(w);
             ::typeAndEnter(s->txtMatricula, QStringLiteral("ANA"));
             t.answerYes();
             click(s->cmdExcluirTodas);
         }},
        {"frmTabQXPerEmp", "C1 VARCHAR(2) COLLATE RTRIM NOT NULL, C2 VARCHAR(15) COLLATE RTRIM NOT NULL",
         "C1, C2", "PERMISSAQX (CODIGOEMP, MATRICULA)", "'02', 'ANA'",
         "SELECT COUNT(*) FROM PERMISSAQX WHERE CODIGOEMP = '02'", "1", "0",
         "Permissão não pode ser excluída, há registros associados a ela",
         [](RefusedDeletes& t) -> QWidget* { return t.open<frmTabQXPerEmp>(); },
         [](RefusedDeletes&, QWidget* w) {
             auto* s = ScreenAs<frmTabQXPerEmp>(w);
             ::typeAndEnter(s->txtMatricula, QStringLiteral("ANA"));
             ::typeAndEnter(s->txtCodigoEmpresa, QStringLiteral("02"));
             click(s->cmdExcluir);
         }},
    };
    int n = 0;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.screen);
        const QString table = QStringLiteral("ASSOCIADO%1").arg(++n);
        makeReferencingTable(table, QString::fromUtf8(c.columns), QString::fromLatin1(c.keyColumns),
                             QString::fromLatin1(c.parent));
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, QString::fromLatin1(c.keyColumns), QString::fromLatin1(c.referencingRow)));
        boxes.clear();
        QWidget* screen = c.open(*this);
        ASSERT_NE(screen, nullptr);
        c.remove(*this, screen);
        QStringList refusals;
        for (const ShownBox& box : boxes.shown())
            if (box.icon() == Mb::Exclamation && box.buttons() == Mb::OkOnly)
                refusals << box.text;
        EXPECT_EQ(refusals, QStringList(QString::fromUtf8(c.refusal)));
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.kept)), QLatin1String(c.keptBefore));
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(SessionDatabase().inTransaction());

        // With the reference gone, the same delete on the same screen goes through.
        db.exec(QStringLiteral("DELETE FROM ") + table);
        boxes.clear();
        c.remove(*this, screen);
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.kept)), QLatin1String(c.keptAfter));
        EXPECT_EQ(ends, 0);
    }
}

}  // namespace
