#include "freight/ExpenseTypes.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"
#include "platform/DbSession.h"

const QString kTypeInUse = QStringLiteral("Despesa de frete não pode ser excluída, há registros associados a ela.");
const QString kTypeNameInUse =
    QStringLiteral("Descrição já cadastrada para outra Despesa de frete, verifique e corrija");
const QString kInvalidLineValue = QStringLiteral("Valor inválido. Verifique e corrija");

namespace {
QString Quoted(const QString& value) { return u'\'' + SqlText(value) + u'\''; }

QString LineKeyConditions(const FreightDocumentKey& key)
{
    return QStringLiteral(" WHERE EMPRESA    = ") + Quoted(key.company) + QStringLiteral(" AND  UNIDADE    = ") +
           Quoted(key.unit) + QStringLiteral(" AND  NUM_NRM    = ") + Quoted(key.note) +
           QStringLiteral(" AND  MANUAL     = 'S' ") + QStringLiteral(" AND  CHAVE_CTE  = ") + Quoted(key.key) + u' ';
}

QString ValueLiteral(const QString& value)
{
    const auto number = ReadTypedValue(value);
    return DbNumber13Dec2(number ? number->rounded(2).toText(u',') : QString());
}
}  // namespace

QString ExpenseTypeCode(const QString& typed) { return (QuotesToSpaces(typed) + QStringLiteral("  ")).left(2); }

QString ExpenseTypeNavigationCode(const QString& typed)
{
    return (QStringLiteral("00") + QuotesToSpaces(typed)).right(2);
}

QString ExpenseTypeName(const QString& typed) { return PadOrCut(QuotesToSpaces(typed), FreightWidth::ExpenseType); }

QString ExpenseTypeSql(const QString& code)
{
    return QStringLiteral("SELECT * FROM DespesasQX WHERE Codigo = ") + Quoted(code) + u' ';
}

QString NeighbourExpenseTypeSql(const QString& code, bool previous)
{
    return previous ? QStringLiteral("SELECT * FROM DespesasQX WHERE  Codigo < ") + Quoted(code) +
                          QStringLiteral(" ORDER BY Codigo DESC")
                    : QStringLiteral("SELECT * FROM DespesasQX WHERE Codigo > ") + Quoted(code) +
                          QStringLiteral(" ORDER BY Codigo ");
}

QString ExpenseTypeListSql()
{
    return QStringLiteral("SELECT Codigo, Nome, Inativa, DataAtual, CodigoMatricula FROM DespesasQX ORDER BY 1");
}

QString ExpenseTypeChooserSql()
{
    return QStringLiteral("SELECT Codigo  as Codigo, Nome as Nome FROM DespesasQX ORDER BY Codigo ");
}

QString ActiveExpenseTypeChooserSql()
{
    return QStringLiteral("SELECT Codigo, Nome FROM DespesasQX WHERE INATIVA = 'N' ORDER BY CODIGO ");
}

QString InsertExpenseTypeSql(const ExpenseType& type, const QDate& today, const QString& user)
{
    return QStringLiteral("INSERT INTO DespesasQX (Codigo, Nome, Inativa, DataAtual, CodigoMatricula) VALUES (") +
           Quoted(type.code) + QStringLiteral(", ") + Quoted(ExpenseTypeName(type.name)) + QStringLiteral(", ") +
           (type.inactive ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", ") +
           SqlDateLiteral(today.toString(QStringLiteral("ddMMyyyy"))) + QStringLiteral(", ") +
           Quoted(PadOrCut(user, FreightWidth::UserRegistration)) + u')';
}

QStringList UpdateExpenseTypeSql(const ExpenseType& type, const QString& oldName, const QDate& today,
                                 const QString& user)
{
    const QString name = ExpenseTypeName(type.name);
    QStringList statements = {
        QStringLiteral("UPDATE DespesasQX SET Nome = ") + Quoted(name) + QStringLiteral(", Inativa = ") +
        (type.inactive ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", DataAtual = ") +
        SqlDateLiteral(today.toString(QStringLiteral("ddMMyyyy"))) + QStringLiteral(", CodigoMatricula = ") +
        Quoted(PadOrCut(user, FreightWidth::UserRegistration)) + QStringLiteral(" WHERE Codigo  = ") +
        Quoted(type.code)};
    if (WithoutTrailingBlanks(oldName) != WithoutTrailingBlanks(name))
        statements << QStringLiteral("UPDATE InfoDadosDespNRMCTE SET TIPO_DESPESA = ") + Quoted(name) +
                          QStringLiteral(" WHERE MANUAL = 'S' AND TIPO_DESPESA = ") + Quoted(oldName);
    return statements;
}

QString DeleteExpenseTypeSql(const QString& code)
{
    return QStringLiteral("DELETE FROM DespesasQX WHERE Codigo = ") + Quoted(code);
}

QString OtherTypesWithNameSql(const QString& name, const QString& code)
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM DespesasQX WHERE Nome = ") + Quoted(ExpenseTypeName(name)) +
           QStringLiteral(" AND Codigo <> ") + Quoted(code);
}

QString ManualLinesOfNameSql(const QString& name)
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM InfoDadosDespNRMCTE WHERE MANUAL = 'S' AND TIPO_DESPESA = ") +
           Quoted(name);
}

QString LineTypeSql(const QString& code)
{
    return QStringLiteral(" SELECT * FROM DespesasQX WHERE CODIGO = ") + Quoted(code) + u' ';
}

QString DocumentLineSql(const FreightDocumentKey& key, const QString& typeName)
{
    return QStringLiteral("SELECT * FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key) +
           QStringLiteral(" AND  TIPO_DESPESA = ") + Quoted(typeName) + u' ';
}

QString DocumentLineListSql(const FreightDocumentKey& key)
{
    const auto column = [](const char* name) { return QStringLiteral("InfoDadosDespNRMCTE.") + QLatin1String(name); };
    return QStringLiteral("SELECT InfoDadosDespNRMCTE.TIPO_DESPESA AS DescDesp, InfoDadosDespNRMCTE.VALOR_DESPESA AS "
                          "Despesas, Tipos.Codigo AS CodigoDesp FROM InfoDadosDespNRMCTE, (SELECT Nome, MIN(Codigo) AS "
                          "Codigo FROM DespesasQX GROUP BY Nome) Tipos WHERE ") +
           column("EMPRESA") + QStringLiteral(" = ") + Quoted(key.company) + QStringLiteral(" AND  ") +
           column("UNIDADE") + QStringLiteral(" = ") + Quoted(key.unit) + QStringLiteral(" AND  ") +
           column("NUM_NRM") + QStringLiteral(" = ") + Quoted(key.note) + QStringLiteral(" AND  ") +
           column("MANUAL") + QStringLiteral(" = 'S' AND  ") + column("CHAVE_CTE") + QStringLiteral(" = ") +
           Quoted(key.key) + QStringLiteral(" AND  InfoDadosDespNRMCTE.TIPO_DESPESA = Tipos.Nome ");
}

QString DocumentLinesTotalSql(const FreightDocumentKey& key)
{
    return QStringLiteral("SELECT SUM(VALOR_DESPESA) AS TOTAL FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key);
}

QString InsertDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value)
{
    return QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                          "TIPO_DESPESA, VALOR_DESPESA) VALUES (") +
           Quoted(key.company) + QStringLiteral(", ") + Quoted(key.unit) + QStringLiteral(", ") + Quoted(key.note) +
           QStringLiteral(", 'S', ") + Quoted(key.key) + QStringLiteral(", ") +
           Quoted(PadOrCut(typeName, FreightWidth::ExpenseType)) + QStringLiteral(", ") + ValueLiteral(value) + u')';
}

QString UpdateDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value)
{
    return QStringLiteral("UPDATE InfoDadosDespNRMCTE SET VALOR_DESPESA = ") + ValueLiteral(value) +
           LineKeyConditions(key) + QStringLiteral(" AND  TIPO_DESPESA = ") + Quoted(typeName);
}

QString DeleteDocumentLineSql(const FreightDocumentKey& key, const QString& typeName)
{
    return QStringLiteral("DELETE FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key) +
           QStringLiteral(" AND  TIPO_DESPESA = ") + Quoted(typeName);
}

std::optional<QString> CheckLineValue(const QString& typed)
{
    const auto value = ReadTypedValue(typed);
    if (!value || value->rounded(2) <= Decimal(0) || value->rounded(2) >= Decimal(10000000000LL))
        return std::nullopt;
    return FormatNumber(*value, QStringLiteral("###,###,##0.00"));
}

QStringList ExpenseTypeListRow(const DbReader& record)
{
    const QDateTime date = record.dateTime(u"DataAtual");
    return {record.text(u"Codigo"),
            WithoutTrailingBlanks(record.text(u"Nome")),
            record.text(u"Inativa"),
            WithoutTrailingBlanks(record.text(u"CodigoMatricula")),
            FormatDate(date, QStringLiteral("DD/MM/YYYY")),
            FormatDate(date, QStringLiteral("YYYYMMDD"))};
}

std::optional<QString> LineValueLiteral(const QString& boxText)
{
    try {
        return ValueLiteral(boxText);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

QStringList DocumentLineListRow(const DbReader& record)
{
    const Decimal value = ToCurrencyDb(record.text(u"Despesas"));
    return {record.text(u"DescDesp"), FormatNumber(value, QStringLiteral("#,##0.00")), record.text(u"CodigoDesp"),
            FormatNumber(value, QStringLiteral("###0.00"))};
}
