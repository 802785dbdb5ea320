/*
 * Keeps the freight expense types and the expense lines of manual freight documents: functions
 * that build each statement, readers over them, and writes that run them in guarded transactions.
 * A line refers to its type by name, not by code, which is why renaming a type rewrites lines,
 * deleting one first counts lines, and names have to be unique. Most writes follow one order: open
 * the transaction, take the rows or the name, repeat the check, execute, commit. Leaving before
 * the commit, by a refusal or an exception, keeps the change from being committed.
 */
#include "freight/ExpenseTypes.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"
#include "platform/DbSession.h"

const QString kTypeInUse = QStringLiteral("Despesa de frete não pode ser excluída, há registros associados a ela.");
const QString kTypeNameInUse =
    QStringLiteral("Descrição já cadastrada para outra Despesa de frete, verifique e corrija");
const QString kInvalidLineValue = QStringLiteral("Valor inválido. Verifique e corrija");

namespace {
// Opens with WHERE, so callers can add only AND conditions. MANUAL = 'S' is fixed here, which
// keeps imported lines out of every statement built on it. By itself it matches all the lines of
// the document; a single line needs TIPO_DESPESA added. The same columns exist in InfoDadosNRMCTE,
// so LockLineRows uses it for the document too.
QString LineKeyConditions(const FreightDocumentKey& key)
{
    return QStringLiteral(" WHERE EMPRESA    = ") + SqlQuoted(key.company) + QStringLiteral(" AND  UNIDADE    = ") +
           SqlQuoted(key.unit) + QStringLiteral(" AND  NUM_NRM    = ") + SqlQuoted(key.note) +
           QStringLiteral(" AND  MANUAL     = 'S' ") + QStringLiteral(" AND  CHAVE_CTE  = ") + SqlQuoted(key.key) +
           u' ';
}

// A type as its stored row gives it.
void ReadStoredType(const DbReader& r, ExpenseType& type)
{
    // The name is taken as stored, trailing blanks included; comparisons that should ignore them
    // trim it themselves.
    type.code = r.text(u"Codigo");
    type.name = r.text(u"Nome");
    type.inactive = r.text(u"Inativa") == u"S";
}

// Reads just the first row, so for a statement that matches several the ORDER BY decides which
// type is returned.
std::optional<ExpenseType> FirstType(DbConnection& db, const QString& sql)
{
    ExpenseType type;
    if (!ReadFirstRow(db, sql, ReadStoredType, type))
        return std::nullopt;
    return type;
}

// The N of a COUNT(*) AS N statement.
double CountOf(DbConnection& db, const QString& sql)
{
    double n = 0;
    ReadFirstRow(db, sql, [](const DbReader& r, double& to) { to = r.number(u"N"); }, n);
    return n;
}

// The number is rounded to two decimals and handed on with a comma, whatever separator the user
// typed; the database's separator is passed separately. Text that does not read as a number goes
// on as an empty string, so CheckLineValue is the place where the user is refused.
QString ValueLiteral(const QString& value, const QString& decimalSeparator)
{
    const auto number = ReadTypedValue(value, decimalSeparator);
    return DbNumber13Dec2(number ? number->rounded(2).toText(u',') : QString(), decimalSeparator);
}
}  // namespace

// Fills with blanks on the right and keeps the left two characters: "1" becomes "1 " and "123"
// becomes "12".
QString ExpenseTypeCode(const QString& typed) { return (QuotesToSpaces(typed) + QStringLiteral("  ")).left(2); }

// Fills with zeros on the left and keeps the right two: "1" becomes "01", "123" becomes "23" and
// an empty box "00". The result differs from ExpenseTypeCode for short and long input, so the two
// are not interchangeable.
QString ExpenseTypeNavigationCode(const QString& typed)
{
    return (QStringLiteral("00") + QuotesToSpaces(typed)).right(2);
}

// The form in which names are written, claimed and compared: quotes turned to blanks, then padded
// or cut to the column's width. Using another form in one of those places would let two spellings
// of one name pass as different.
QString ExpenseTypeName(const QString& typed) { return PadOrCut(QuotesToSpaces(typed), FreightWidth::ExpenseType); }

QString ExpenseTypeSql(const QString& code)
{
    return QStringLiteral("SELECT * FROM DespesasQX WHERE Codigo = ") + SqlQuoted(code) + u' ';
}

// The reader takes the first row, so the order must put the nearest code first. With 01, 02 and 05
// stored, going back from 05 gives 02 through DESC; ascending order would give 01. At either end
// no row comes.
QString NeighbourExpenseTypeSql(const QString& code, bool previous)
{
    return previous ? QStringLiteral("SELECT * FROM DespesasQX WHERE  Codigo < ") + SqlQuoted(code) +
                          QStringLiteral(" ORDER BY Codigo DESC")
                    : QStringLiteral("SELECT * FROM DespesasQX WHERE Codigo > ") + SqlQuoted(code) +
                          QStringLiteral(" ORDER BY Codigo ");
}

// ExpenseTypeListRow reads these columns by name, so both change together.
QString ExpenseTypeListSql()
{
    return QStringLiteral("SELECT Codigo, Nome, Inativa, DataAtual, CodigoMatricula FROM DespesasQX ORDER BY 1");
}

QString ExpenseTypeChooserSql()
{
    return QStringLiteral("SELECT Codigo  as Codigo, Nome as Nome FROM DespesasQX ORDER BY Codigo ");
}

// Offers only types whose flag is 'N', for choosing a type; ExpenseTypeChooserSql lists inactive
// ones as well.
QString ActiveExpenseTypeChooserSql()
{
    return QStringLiteral("SELECT Codigo, Nome FROM DespesasQX WHERE INATIVA = 'N' ORDER BY CODIGO ");
}

// The name and the user are brought to column width here, but the code is written as given and
// must already have its two characters.
QString InsertExpenseTypeSql(const ExpenseType& type, const QDate& today, const QString& user, const QString& dialect)
{
    return QStringLiteral("INSERT INTO DespesasQX (Codigo, Nome, Inativa, DataAtual, CodigoMatricula) VALUES (") +
           SqlQuoted(type.code) + QStringLiteral(", ") + SqlQuoted(ExpenseTypeName(type.name)) + QStringLiteral(", ") +
           (type.inactive ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", ") +
           SqlDateLiteral(today.toString(QStringLiteral("ddMMyyyy")), dialect) + QStringLiteral(", ") +
           SqlQuoted(PadOrCut(user, FreightWidth::UserRegistration)) + u')';
}

// Gives one or two statements, to be run in one transaction: the type's row, and the manual lines
// that carry the old name. Imported lines keep their text. `oldName` has to be the stored name,
// since the lines are found by it.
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
    // Trailing blanks do not count as a change: the padded new name against the same name stored
    // without padding gives one statement, not two.
    if (WithoutTrailingBlanks(oldName) != WithoutTrailingBlanks(name))
        statements << QStringLiteral("UPDATE InfoDadosDespNRMCTE SET TIPO_DESPESA = ") + SqlQuoted(name) +
                          QStringLiteral(" WHERE MANUAL = 'S' AND TIPO_DESPESA = ") + SqlQuoted(oldName);
    return statements;
}

// Deletes without asking whether lines use the type; DeleteExpenseType does that first.
QString DeleteExpenseTypeSql(const QString& code)
{
    return QStringLiteral("DELETE FROM DespesasQX WHERE Codigo = ") + SqlQuoted(code);
}

// The type's own code is left out, so saving a type with its name unchanged does not collide with
// itself.
QString OtherTypesWithNameSql(const QString& name, const QString& code)
{
    return QStringLiteral("SELECT COUNT(*) AS N FROM DespesasQX WHERE Nome = ") + SqlQuoted(ExpenseTypeName(name)) +
           QStringLiteral(" AND Codigo <> ") + SqlQuoted(code);
}

// Takes the name as given, without padding or cutting, so callers pass the one read from the
// type's row.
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

// The subquery gives each name one code, the lowest. If types 04 and 07 shared a name, a direct
// join would list the line twice; this lists it once, with 04. Since the join is an inner one, a
// line appears only while some type has its name.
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

// Sums straight over the document's manual lines, without the join to the types. With no lines the
// result is one row holding null, which ReadDocumentLinesTotal answers as zero.
QString DocumentLinesTotalSql(const FreightDocumentKey& key)
{
    return QStringLiteral("SELECT SUM(VALOR_DESPESA) AS TOTAL FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key);
}

// The line is written as manual and its type name padded like the type's own, so that the two
// match by name.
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

// Changes the amount alone; the type name is part of the condition that finds the line.
QString UpdateDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value,
                              const QString& decimalSeparator)
{
    return QStringLiteral("UPDATE InfoDadosDespNRMCTE SET VALOR_DESPESA = ") + ValueLiteral(value, decimalSeparator) +
           LineKeyConditions(key) + QStringLiteral(" AND  TIPO_DESPESA = ") + SqlQuoted(typeName);
}

// The TIPO_DESPESA condition limits the deletion to one type; without it all the manual lines of
// the document would go.
QString DeleteDocumentLineSql(const FreightDocumentKey& key, const QString& typeName)
{
    return QStringLiteral("DELETE FROM InfoDadosDespNRMCTE ") + LineKeyConditions(key) +
           QStringLiteral(" AND  TIPO_DESPESA = ") + SqlQuoted(typeName);
}

// The limits are tested on the rounded amount: 0.004 rounds to zero and is refused although it is
// above zero. The accepted range runs from 0.01 to 9999999999.99. The answer is the amount
// formatted for the box, or an empty text with the refusal.
Outcome<QString> CheckLineValue(const QString& typed, const QString& decimalSeparator)
{
    const auto value = ReadTypedValue(typed, decimalSeparator);
    if (!value || value->rounded(2) <= Decimal(0) || value->rounded(2) >= Decimal(10000000000LL))
        return {QString(), Refusal(kInvalidLineValue)};
    return FormatNumber(*value, QStringLiteral("###,###,##0.00"));
}

// The date goes in twice: once to be read, and once as year, month and day, which sorts correctly
// as text. 05/03/2024 is also 20240305.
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

// Turns an AppError raised while building the literal into an empty result, so the caller can test
// the text without a handler; other exceptions pass through.
std::optional<QString> LineValueLiteral(const QString& boxText, const QString& decimalSeparator)
{
    try {
        return ValueLiteral(boxText, decimalSeparator);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// The amount also goes in twice, with and without thousands grouping, both from the same Decimal.
QStringList DocumentLineListRow(const DbReader& record, const QString& decimalSeparator)
{
    const Decimal value = ToCurrencyDb(record.text(u"Despesas"), decimalSeparator);
    return {record.text(u"DescDesp"), FormatNumber(value, QStringLiteral("#,##0.00")), record.text(u"CodigoDesp"),
            FormatNumber(value, QStringLiteral("###0.00"))};
}

std::optional<ExpenseType> ReadExpenseType(DbConnection& db, const QString& code)
{
    return FirstType(db, ExpenseTypeSql(code));
}

// An empty answer means there is no type beyond this code in that direction.
std::optional<ExpenseType> ReadNeighbourExpenseType(DbConnection& db, const QString& code, bool previous)
{
    return FirstType(db, NeighbourExpenseTypeSql(code, previous));
}

// An empty notice means the name is free at this moment. It holds nothing, so the writes below
// call it again under the name's claim.
Notice CheckExpenseTypeNameFree(DbConnection& db, const QString& name, const QString& code)
{
    if (CountOf(db, OtherTypesWithNameSql(name, code)) > 0)
        return RefusalAt(kTypeNameInUse, ExpenseTypeField::Name);
    return {};
}

namespace {
// The claim on a type's name: one name, one type, whoever writes it.
ClaimedKey NameClaim(const ExpenseType& type)
{
    // Claims the normalised name, so the same name typed with extra trailing blanks contends for
    // the same claim.
    return {QStringLiteral("DESPNOME"), ExpenseTypeName(type.name)};
}

// A type's row taken until the transaction ends (LockRows): a line of its name, its
// change and its deletion each take it first. None when the type is gone.
long long LockType(DbTransaction& t, const QString& where)
{
    // The caller's condition chooses the row: by code for a change or deletion of the type, by
    // name for a line. The count returned is what RequireChanged tests.
    return LockRows(t, QStringLiteral("DespesasQX"), QStringLiteral("Nome"), where);
}
}  // namespace

Notice InsertExpenseType(DbConnection& db, const ExpenseType& type, const QDate& today, const QString& user,
                         const QString& dialect)
{
    DbTransaction t(db);
    // The name's check read again under the name's claim: another user may have given a
    // type the name since.
    const Notice refused = ClaimKey(t, NameClaim(type), [&] {
        const Notice taken = CheckExpenseTypeNameFree(db, type.name, type.code);
        if (taken.isEmpty())
            t.execute(InsertExpenseTypeSql(type, today, user, dialect));
        return taken;
    });
    // A refusal skips the commit, so neither the claim nor anything else done in the transaction
    // is committed.
    if (refused.isEmpty())
        t.commit();
    return refused;
}

Notice UpdateExpenseType(DbConnection& db, const ExpenseType& type, const QDate& today, const QString& user,
                         const QString& dialect)
{
    DbTransaction t(db);
    // Taken before the stored name is read, so that no other change can rename the type between
    // that reading and the update of its lines.
    RequireChanged(LockType(t, QStringLiteral(" WHERE Codigo = ") + SqlQuoted(type.code)));
    const Notice refused = ClaimKey(t, NameClaim(type), [&] {
        const Notice taken = CheckExpenseTypeNameFree(db, type.name, type.code);
        if (!taken.isEmpty())
            return taken;
        // The old name comes from the database under the lock, not from the screen, which may show
        // a name that has been replaced since. The lines are found by it.
        const std::optional<ExpenseType> stored = FirstType(db, ExpenseTypeSql(type.code));
        for (const QString& statement :
             UpdateExpenseTypeSql(type, stored ? stored->name : QString(), today, user, dialect))
            t.execute(statement);
        return Notice();
    });
    if (refused.isEmpty())
        t.commit();
    return refused;
}

Notice DeleteExpenseType(DbConnection& db, const QString& typedCode)
{
    // The code is normalised once, so the lock, the reading and the deletion all address the same
    // row.
    const QString code = ExpenseTypeCode(typedCode);
    DbTransaction t(db);
    // The type's row first: a line of its name written meanwhile takes it too, so the
    // lines counted below are every line there will be while the type stands. A type
    // another user deleted since is gone already, and the user is told so.
    RequireChanged(LockType(t, QStringLiteral(" WHERE Codigo = ") + SqlQuoted(code)));
    const std::optional<ExpenseType> stored = FirstType(db, ExpenseTypeSql(code));
    // Manual lines name their type: it stays while any carries its name.
    if (stored && !stored->name.isEmpty() && CountOf(db, ManualLinesOfNameSql(stored->name)) > 0)
        return Refusal(kTypeInUse);
    // Reached only with the row locked and no manual line found under its name.
    t.execute(DeleteExpenseTypeSql(code));
    t.commit();
    return {};
}

bool ReadExpenseTypeList(DbConnection& db, const ListRowSink& sink)
{
    return WalkListRows(db, ExpenseTypeListSql(), ExpenseTypeListRow, sink);
}

// Fills the name and the inactive flag but leaves `code` empty; the caller already has the code it
// asked for.
std::optional<ExpenseType> ReadLineType(DbConnection& db, const QString& code)
{
    ExpenseType type;
    const auto read = [](const DbReader& r, ExpenseType& to) {
        to.name = r.text(u"Nome");
        to.inactive = r.text(u"INATIVA") == u"S";
    };
    if (!ReadFirstRow(db, LineTypeSql(code), read, type))
        return std::nullopt;
    return type;
}

// No value means the document has no line of this type, which differs from a line whose amount is
// zero.
std::optional<Decimal> ReadDocumentLineValue(DbConnection& db, const FreightDocumentKey& key, const QString& typeName,
                                             const QString& decimalSeparator)
{
    Decimal value;
    const auto read = [&decimalSeparator](const DbReader& r, Decimal& to) {
        to = DecimalOfDbText(r.textView(r.col(u"VALOR_DESPESA")), decimalSeparator);
    };
    if (!ReadFirstRow(db, DocumentLineSql(key, typeName), read, value))
        return std::nullopt;
    return value;
}

Decimal ReadDocumentLinesTotal(DbConnection& db, const FreightDocumentKey& key, const QString& decimalSeparator)
{
    Decimal total(0);
    ReadFirstRow(db, DocumentLinesTotalSql(key),
                 [&decimalSeparator](const DbReader& r, Decimal& to) {
                     // A null sum leaves the starting zero in place instead of being converted as
                     // text.
                     if (!r.isNull(u"TOTAL"))
                         to = ToCurrencyDb(r.text(u"TOTAL"), decimalSeparator);
                 },
                 total);
    return total;
}

namespace {
// The manual document of a line taken until the transaction ends, and the line's type
// by its name: a second line of the type, a change of the document, its deletion and
// the type's deletion or renaming wait for this write, or it for theirs. The document
// or the type gone since the line's check: ChangedMeanwhileError.
void LockLineRows(DbTransaction& t, const FreightDocumentKey& key, const QString& typeName)
{
    // The document is taken before the type. Writers of lines share this order, so two of them
    // wait for one another rather than each holding a row the other needs.
    RequireChanged(LockRows(t, QStringLiteral("InfoDadosNRMCTE"), QStringLiteral("NUM_CTE"), LineKeyConditions(key)));
    RequireChanged(LockType(t, QStringLiteral(" WHERE Nome = ") + SqlQuoted(typeName)));
}
}  // namespace

void InsertDocumentLine(DbConnection& db, const FreightDocumentKey& key, const QString& typeName, const QString& value,
                        const QString& decimalSeparator)
{
    // Built before the transaction opens, so a value that cannot be turned into a literal fails
    // before a row is locked.
    const QString insert = InsertDocumentLineSql(key, typeName, value, decimalSeparator);
    DbTransaction t(db);
    LockLineRows(t, key, typeName);
    // One line per type: the lines have no key of their own, so the check that the
    // document has none of the type is read again under the document's lock.
    if (!db.read(DocumentLineSql(key, typeName)).eof())
        throw IncludedMeanwhileError();
    t.execute(insert);
    t.commit();
}

// Needs no search for a second line of the type, because the type stays as it is and only the
// amount changes.
void UpdateDocumentLine(DbConnection& db, const FreightDocumentKey& key, const QString& typeName, const QString& value,
                        const QString& decimalSeparator)
{
    const QString update = UpdateDocumentLineSql(key, typeName, value, decimalSeparator);
    DbTransaction t(db);
    LockLineRows(t, key, typeName);
    // The locks cover the document and the type, not the line itself, so the line may still have
    // gone; zero rows changed reports that.
    RequireChanged(t.execute(update));
    t.commit();
}

// A single statement, run without LockLineRows: it adds no line and names no type anew, so the
// count of deleted rows is the one check made.
void DeleteDocumentLine(DbConnection& db, const FreightDocumentKey& key, const QString& typeName)
{
    // A line another user deleted since the screen showed it: nothing to delete.
    RequireChanged(RunWrite(db, DeleteDocumentLineSql(key, typeName)));
}

// The separator is captured because the row converter receives nothing but the reader.
bool ReadDocumentLineList(DbConnection& db, const FreightDocumentKey& key, const QString& decimalSeparator,
                          const ListRowSink& sink)
{
    return WalkListRows(
        db, DocumentLineListSql(key),
        [&decimalSeparator](const DbReader& r) { return DocumentLineListRow(r, decimalSeparator); }, sink);
}
