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
QString LineKeyConditions(const FreightDocumentKey& key)
{
    return QStringLiteral(" WHERE EMPRESA    = ") + SqlQuoted(key.company) + QStringLiteral(" AND  UNIDADE    = ") +
           SqlQuoted(key.unit) + QStringLiteral(" AND  NUM_NRM    = ") + SqlQuoted(key.note) +
           QStringLiteral(" AND  MANUAL     = 'S' ") + QStringLiteral(" AND  CHAVE_CTE  = ") + SqlQuoted(key.key) +
           u' ';
}

QString ValueLiteral(const QString& value, const QString& decimalSeparator)
{
    const auto number = ReadTypedValue(value, decimalSeparator);
    return DbNumber13Dec2(number ? number->rounded(2).toText(u',') : QString(), decimalSeparator);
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
    return QStringLiteral("SELECT * FROM DespesasQX WHERE Codigo = ") + SqlQuoted(code) + u' ';
}

QString NeighbourExpenseTypeSql(const QString& code, bool previous)
{
    return previous ? QStringLiteral("SELECT * FROM DespesasQX WHERE  Codigo < ") + SqlQuoted(code) +
                          QStringLiteral(" ORDER BY Codigo DESC")
                    : QStringLiteral("SELECT * FROM DespesasQX WHERE Codigo > ") + SqlQuoted(code) +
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

QString InsertExpenseTypeSql(const ExpenseType& type, const QDate& today, const QString& user, const QString& dialect)
{
    return QStringLiteral("INSERT INTO DespesasQX (Codigo, Nome, Inativa, DataAtual, CodigoMatricula) VALUES (") +
           SqlQuoted(type.code) + QStringLiteral(", ") + SqlQuoted(ExpenseTypeName(type.name)) + QStringLiteral(", ") +
           (type.inactive ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", ") +
           SqlDateLiteral(today.toString(QStringLiteral("ddMMyyyy")), dialect) + QStringLiteral(", ") +
           SqlQuoted(PadOrCut(user, FreightWidth::UserRegistration)) + u')';
}

QStringList UpdateExpenseTypeSql(const ExpenseType& type, const QString& oldName, const QDate& today,
                                 const QString& user, const QString& dialect)
{
    const QString name = ExpenseTypeName(type.name);
    QStringList statements = {
        QStringLiteral("UPDATE DespesasQX SET Nome = ") + SqlQuoted(name) + QStringLiteral(", Inativa = ") +
        (type.inactive ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", DataAtual = ") +
        SqlDateLiteral(today.toString(QStringLiteral("ddMMyyyy")), dialect) + QStringLiteral(", CodigoMatricula = ") +
        SqlQuoted(PadOrCut(user, FreightWidth::UserRegistration)) + QStringLiteral(" WHERE Codigo  = ") +
        SqlQuoted(type.code)};
    if (WithoutTrailingBlanks(oldName) != WithoutTrailingBlanks(name))
        statements << QStringLiteral("UPDATE InfoDadosDespNRMCTE SET TIPO_DESPESA = ") + SqlQuoted(name) +
                          QStringLiteral(" WHERE MANUAL = 'S' AND TIPO_DESPESA = ") + SqlQuoted(oldName);
    return statements;
}

QString DeleteExpenseTypeSql(const QString& code)
{
    return QStringLiteral("DELETE FROM DespesasQX WHERE Codigo = ") + SqlQuoted(code);
}

QString OtherTypesWithNameSql(const QString& name, const QString& code)
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM DespesasQX WHERE Nome = ") + SqlQuoted(ExpenseTypeName(name)) +
           QStringLiteral(" AND Codigo <> ") + SqlQuoted(code);
}

QString ManualLinesOfNameSql(const QString& name)
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM InfoDadosDespNRMCTE WHERE MANUAL = 'S' AND TIPO_DESPESA = ") +
           SqlQuoted(name);
}

QString LineTypeSql(const QString& code)
{
    return QStringLiteral(" SELECT * FROM DespesasQX WHERE CODIGO = ") + SqlQuoted(code) + u' ';
}

QString DocumentLineSql(const FreightDocumentKey& key, const QString& typeName)
{
    return QStringLiteral("SELECT * FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key) +
           QStringLiteral(" AND  TIPO_DESPESA = ") + SqlQuoted(typeName) + u' ';
}

QString DocumentLineListSql(const FreightDocumentKey& key)
{
    const auto column = [](const char* name) { return QStringLiteral("InfoDadosDespNRMCTE.") + QLatin1String(name); };
    return QStringLiteral("SELECT InfoDadosDespNRMCTE.TIPO_DESPESA AS DescDesp, InfoDadosDespNRMCTE.VALOR_DESPESA AS "
                          "Despesas, Tipos.Codigo AS CodigoDesp FROM InfoDadosDespNRMCTE, (SELECT Nome, MIN(Codigo) AS "
                          "Codigo FROM DespesasQX GROUP BY Nome) Tipos WHERE ") +
           column("EMPRESA") + QStringLiteral(" = ") + SqlQuoted(key.company) + QStringLiteral(" AND  ") +
           column("UNIDADE") + QStringLiteral(" = ") + SqlQuoted(key.unit) + QStringLiteral(" AND  ") +
           column("NUM_NRM") + QStringLiteral(" = ") + SqlQuoted(key.note) + QStringLiteral(" AND  ") +
           column("MANUAL") + QStringLiteral(" = 'S' AND  ") + column("CHAVE_CTE") + QStringLiteral(" = ") +
           SqlQuoted(key.key) + QStringLiteral(" AND  InfoDadosDespNRMCTE.TIPO_DESPESA = Tipos.Nome ");
}

QString DocumentLinesTotalSql(const FreightDocumentKey& key)
{
    return QStringLiteral("SELECT SUM(VALOR_DESPESA) AS TOTAL FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key);
}

QString InsertDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value,
                              const QString& decimalSeparator)
{
    return QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                          "TIPO_DESPESA, VALOR_DESPESA) VALUES (") +
           SqlQuoted(key.company) + QStringLiteral(", ") + SqlQuoted(key.unit) + QStringLiteral(", ") +
           SqlQuoted(key.note) +
           QStringLiteral(", 'S', ") + SqlQuoted(key.key) + QStringLiteral(", ") +
           SqlQuoted(PadOrCut(typeName, FreightWidth::ExpenseType)) + QStringLiteral(", ") +
           ValueLiteral(value, decimalSeparator) + u')';
}

QString UpdateDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value,
                              const QString& decimalSeparator)
{
    return QStringLiteral("UPDATE InfoDadosDespNRMCTE SET VALOR_DESPESA = ") + ValueLiteral(value, decimalSeparator) +
           LineKeyConditions(key) + QStringLiteral(" AND  TIPO_DESPESA = ") + SqlQuoted(typeName);
}

QString DeleteDocumentLineSql(const FreightDocumentKey& key, const QString& typeName)
{
    return QStringLiteral("DELETE FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key) +
           QStringLiteral(" AND  TIPO_DESPESA = ") + SqlQuoted(typeName);
}

std::optional<QString> CheckLineValue(const QString& typed, const QString& decimalSeparator)
{
    const auto value = ReadTypedValue(typed, decimalSeparator);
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

std::optional<QString> LineValueLiteral(const QString& boxText, const QString& decimalSeparator)
{
    try {
        return ValueLiteral(boxText, decimalSeparator);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

QStringList DocumentLineListRow(const DbReader& record, const QString& decimalSeparator)
{
    const Decimal value = ToCurrencyDb(record.text(u"Despesas"), decimalSeparator);
    return {record.text(u"DescDesp"), FormatNumber(value, QStringLiteral("#,##0.00")), record.text(u"CodigoDesp"),
            FormatNumber(value, QStringLiteral("###0.00"))};
}
