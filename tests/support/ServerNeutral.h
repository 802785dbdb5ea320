#pragma once
// Checks and staging that read and write the same on the embedded file and on the
// server, for tests whose own SQL would otherwise need one database's dialect
// (GROUP_CONCAT, rowid, RAISE in a trigger).
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "tests/support/TestDb.h"

namespace ServerNeutral {

// A decimal in its shortest form ("75", "12.5"): the server reads an amount with its
// column's scale ("75.00"), the file a binary number as "75" or "75.0". Any other text
// is given back as it is.
inline QString Number(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return text;
    QString n = text;
    while (n.endsWith(u'0'))
        n.chop(1);
    if (n.endsWith(u'.'))
        n.chop(1);
    return n;
}

// Every row of a query, read through the session as TestDb::scalar reads a cell (a NULL
// cell as "NULL", a decimal as Number gives it), its cells joined by `separator`, in the
// query's own order: in place of an aggregate of texts each database spells its own way.
inline QStringList Rows(const QString& sql, const QString& separator = QStringLiteral("|"))
{
    QStringList rows;
    for (DbReader r = SessionDatabase().read(sql); !r.eof(); r.moveNext()) {
        QStringList cells;
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << (r.isNull(c) ? QStringLiteral("NULL") : Number(r.text(c)));
        rows << cells.join(separator);
    }
    return rows;
}

// The first cell of the first row as Rows reads it; "" when no row comes back.
inline QString Scalar(const QString& sql)
{
    const QStringList rows = Rows(sql, QStringLiteral("\x1f"));
    return rows.isEmpty() ? QString() : rows.first().section(u'\x1f', 0, 0);
}

// The rows of Rows joined by `between`: a GROUP_CONCAT both databases give alike.
inline QString Joined(const QString& sql, const QString& between = QStringLiteral(","),
                      const QString& separator = QStringLiteral("|"))
{
    return Rows(sql, separator).join(between);
}

// The order a keyless table's rows were written in, as an ORDER BY expression: the
// file's rowid, or on the server a column the fixture adds that numbers each row as it
// is inserted (the program's inserts name their columns, so they never see it). Call
// it before the rows are written.
inline QString InsertionOrder(TestDb& db, const QString& table)
{
    if (!db.onServer())
        return QStringLiteral("rowid");
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS fixture_order BIGSERIAL").arg(table));
    return QStringLiteral("fixture_order");
}

// Another writer's refusal, staged as a row trigger in each database's own form: the
// statement that writes a row `condition` holds for (NEW. and OLD. columns in a form
// both accept; empty: every row) fails with `message`, as a constraint failure would.
// `event` is "INSERT", "UPDATE" or "DELETE" on `table`. `name` must be unique in the
// test.
inline void RefuseWrites(TestDb& db, const QString& name, const QString& event, const QString& table,
                         const QString& message, const QString& condition = {})
{
    QString quoted = message;
    quoted.replace(u'\'', QStringLiteral("''"));
    if (!db.onServer()) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                    .arg(name, event, table,
                         condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition, quoted));
        return;
    }
    // 23000, the server's integrity violation, as the file's RAISE(ABORT) is its own.
    db.exec(QStringLiteral("CREATE FUNCTION %1_row() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
                           "RAISE EXCEPTION USING ERRCODE = '23000', MESSAGE = '%2'; END $body$; "
                           "CREATE TRIGGER %1 BEFORE %3 ON %4 FOR EACH ROW %5 EXECUTE FUNCTION %1_row()")
                .arg(name, quoted, event, table,
                     condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + u')'));
}

// Drops a table; on the server the views that read it go with it, as the file lets
// them stay and fail when read.
inline void DropTable(TestDb& db, const QString& table)
{
    db.exec(QStringLiteral("DROP TABLE ") + table + (db.onServer() ? QStringLiteral(" CASCADE") : QString()));
}

// Drops a trigger made by RefuseWrites.
inline void DropRefusal(TestDb& db, const QString& name, const QString& table)
{
    if (db.onServer())
        db.exec(QStringLiteral("DROP TRIGGER %1 ON %2; DROP FUNCTION %1_row()").arg(name, table));
    else
        db.exec(QStringLiteral("DROP TRIGGER ") + name);
}

}  // namespace ServerNeutral
