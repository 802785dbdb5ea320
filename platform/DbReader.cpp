// DbReader: the forward-only result the program walks, and the reading of its cells
// (see platform/DbSession.h): a cell of the current row as text, number or date-time,
// whatever kind the driver gave it as, a NULL as "", 0 or an invalid date; a column found
// by its name without regard to case. The rows themselves come from the block reader
// (DbBlockReader.cpp).
#include "platform/DbReaderImpl.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

DbReader::DbReader() = default;
DbReader::DbReader(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
DbReader::DbReader(DbReader&&) noexcept = default;
DbReader& DbReader::operator=(DbReader&&) noexcept = default;
DbReader::~DbReader() = default;

bool DbReader::eof() const { return !d || d->eof; }

void DbReader::moveNext()
{
    if (eof())
        throw RuntimeError(ErrNo::NoCurrentRecord, QStringLiteral("DAO.Recordset"));
    d->advance();
}

void DbReader::close()
{
    if (d)
        d->release();
}

int DbReader::fieldCount() const { return d ? int(d->columns.size()) : 0; }
QString DbReader::fieldName(int column) const { return d->columns.at(size_t(column)).name; }
long long DbReader::rowNumber() const { return d ? d->delivered : 0; }

int DbReader::fieldIndex(QStringView name) const
{
    if (!d)
        return -1;
    return d->byName.value(name.toString().toUpper(), -1);
}

int DbReader::col(QStringView name) const
{
    int i = fieldIndex(name);
    if (i < 0)
        throw AppError(ErrNo::ItemNotFound, RuntimeErrorText(ErrNo::ItemNotFound) + u' ' + name.toString(),
                       QStringLiteral("DAO.Fields"));
    return i;
}

namespace {
void requireRow(const DbReader& r)
{
    if (r.eof())
        throw RuntimeError(ErrNo::NoCurrentRecord, QStringLiteral("DAO.Recordset"));
}

// The database holds wall-clock values. One that the workstation's clock skips (the
// midnight of a daylight-saving start, say) is still that date and time: it keeps its
// fields, at the offset in force before the skip, instead of becoming invalid and
// reading as NULL.
QDateTime wallClock(const QDate& date, const QTime& time)
{
    QDateTime local(date, time);
    if (local.isValid() || !date.isValid() || !time.isValid())
        return local;
    const int offsetBefore = QDateTime(date.addDays(-1), time).offsetFromUtc();
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetBefore);
}

DbReader::WallClock timestampParts(const SQL_TIMESTAMP_STRUCT& ts)
{
    return {QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000))};
}

QDateTime fromTimestamp(const SQL_TIMESTAMP_STRUCT& ts)
{
    const DbReader::WallClock parts = timestampParts(ts);
    return wallClock(parts.date, parts.time);
}

QString shortestText(double v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

double parseNumberText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // A number column the driver hands over as text (a sum, say) comes here on every
    // row: the plain forms it writes are read straight from their digits. Whatever
    // that reading does not take whole goes the general way, which also decides what
    // is refused; where both take a text they give the same, correctly rounded, value.
    constexpr qsizetype kPlainLimit = 64;
    if (t.size() <= kPlainLimit && t.front() != u'+') {
        char ascii[kPlainLimit];
        qsizetype n = 0;
        for (; n < t.size(); ++n) {
            const char16_t ch = t[n].unicode();
            if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-' || ch == u'+' || ch == u'e' || ch == u'E'))
                break;
            ascii[n] = char(ch);
        }
        double v = 0.0;
        if (n == t.size()) {
            const auto [end, ec] = std::from_chars(ascii, ascii + n, v);
            if (ec == std::errc() && end == ascii + n)
                return v;
        }
    }
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok)
        throw ConversionError(text.toString());
    return v;
}

// Julian day number of the embedded database to a local date-time, to the second.
DbReader::WallClock julianDayParts(double jd)
{
    const double days = std::floor(jd + 0.5);
    double seconds = std::round((jd + 0.5 - days) * 86400.0);
    qint64 dayNumber = qint64(days);
    if (seconds >= 86400.0) {
        seconds -= 86400.0;
        ++dayNumber;
    }
    return {QDate::fromJulianDay(dayNumber), QTime(0, 0).addSecs(int(seconds))};
}
}  // namespace

bool DbReader::isNull(int c) const
{
    // A fill asks on every cell: the bound cell of a row in hand first.
    if (d && !d->eof && d->blockMode && size_t(c) < d->columns.size()) [[likely]]
        return d->indicator(c) == SQL_NULL_DATA;
    requireRow(*this);
    if (d->blockMode)
        return d->indicator(c) == SQL_NULL_DATA;
    return d->row[size_t(c)].null;
}

QString DbReader::text(int c) const
{
    requireRow(*this);
    const Impl::Column& col = d->columns.at(size_t(c));
    if (d->blockMode && col.kind == Impl::Kind::Text) {
        // The common case first: a bound text cell.
        return d->boundText(c).toString();
    }
    if (isNull(c))
        return QString();
    if (!d->blockMode) {
        const Impl::Cell& cell = d->row[size_t(c)];
        if (col.kind == Impl::Kind::Number)
            return shortestText(cell.number);
        if (col.kind == Impl::Kind::DateTime)
            return fromTimestamp(cell.ts).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return col.numericText ? shortestDecimal(cell.text).toString() : cell.text;
    }
    const unsigned char* p = d->cell(c);
    if (col.kind == Impl::Kind::Number) {
        double v;
        std::memcpy(&v, p, sizeof v);
        return shortestText(v);
    }
    SQL_TIMESTAMP_STRUCT ts;
    std::memcpy(&ts, p, sizeof ts);
    return fromTimestamp(ts).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringView DbReader::textView(int c) const
{
    if (d && !d->eof && d->blockMode && size_t(c) < d->columns.size() && d->columns[size_t(c)].kind == Impl::Kind::Text)
        [[likely]]
        return d->boundText(c);
    requireRow(*this);
    const Impl::Column& col = d->columns.at(size_t(c));
    if (col.kind == Impl::Kind::Text) {
        if (d->blockMode)
            return d->boundText(c);
        const Impl::Cell& cell = d->row[size_t(c)];
        if (cell.null)
            return QStringView();
        return col.numericText ? shortestDecimal(cell.text) : QStringView(cell.text);
    }
    if (d->scratch.size() < d->columns.size())
        d->scratch.resize(d->columns.size());
    QString& kept = d->scratch[size_t(c)];
    kept = text(c);
    return kept;
}

double DbReader::number(int c) const
{
    requireRow(*this);
    const Impl::Column& col = d->columns.at(size_t(c));
    if (col.kind == Impl::Kind::Number) {
        if (!d->blockMode) {
            const Impl::Cell& cell = d->row[size_t(c)];
            return cell.null ? 0.0 : cell.number;
        }
        if (d->indicator(c) == SQL_NULL_DATA)
            return 0.0;
        double v;
        std::memcpy(&v, d->cell(c), sizeof v);
        return v;
    }
    if (isNull(c))
        return 0.0;
    if (col.kind == Impl::Kind::DateTime)
        throw ConversionError(text(c));
    // Read in place: a number column the driver gives as text is read on every row of a fill.
    return parseNumberText(textView(c));
}

DbReader::WallClock DbReader::wallClock(int c) const
{
    requireRow(*this);
    if (isNull(c))
        return {};
    const Impl::Column& col = d->columns.at(size_t(c));
    if (col.kind == Impl::Kind::DateTime) {
        SQL_TIMESTAMP_STRUCT ts;
        if (d->blockMode)
            std::memcpy(&ts, d->cell(c), sizeof ts);
        else
            ts = d->row[size_t(c)].ts;
        return timestampParts(ts);
    }
    if (col.kind == Impl::Kind::Number)
        return julianDayParts(number(c));
    const QString t = text(c).trimmed();
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) {
        if (t.size() == 10)
            return {date, QTime(0, 0)};
        const QTime time = QTime::fromString(t.mid(10), QStringLiteral(" HH:mm:ss"));
        if (time.isValid())
            return {date, time};
    }
    return julianDayParts(parseNumberText(t));
}

bool DbReader::stamp(int c, Stamp& out) const
{
    requireRow(*this);
    if (isNull(c) || d->columns.at(size_t(c)).kind != Impl::Kind::DateTime)
        return false;
    SQL_TIMESTAMP_STRUCT ts;
    if (d->blockMode)
        std::memcpy(&ts, d->cell(c), sizeof ts);
    else
        ts = d->row[size_t(c)].ts;
    // The same fields timestampParts makes its date and time of.
    out = {ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000)};
    return true;
}

QDateTime DbReader::dateTime(int c) const
{
    const WallClock parts = wallClock(c);
    if (!parts.date.isValid() && isNull(c))
        return QDateTime();
    return ::wallClock(parts.date, parts.time);
}
