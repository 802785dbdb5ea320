#include "freight/CteApportionment.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {
using Wide = __int128;

// The value in units of 1/10,000 (the weights' precision).
Wide TenThousandths(const Decimal& value)
{
    return (value.rounded(4) * Decimal(10000)).integerPart().toText().toLongLong();
}

// The notes' proportions: weight[i] / total, total above 0.
struct Proportions {
    std::vector<Wide> weight;
    Wide total = 0;
    int size() const { return int(weight.size()); }
};

// `amount` × proportion of each note, rounded down, with the remainders as numerators
// over the proportions' total.
struct Exact {
    long long whole = 0;
    Wide remainder = 0;
};
Exact Share(long long amount, const Proportions& p, int note)
{
    const Wide product = Wide(amount) * p.weight[size_t(note)];
    return {static_cast<long long>(product / p.total), product % p.total};
}

// `amount` split by largest remainders; a tie goes to the later note.
std::vector<long long> SplitByLargestRemainders(long long amount, const Proportions& p)
{
    const int n = p.size();
    std::vector<long long> out(size_t(n), 0);
    std::vector<Wide> remainder(size_t(n), 0);
    long long left = amount;
    for (int i = 0; i < n; ++i) {
        const Exact e = Share(amount, p, i);
        out[size_t(i)] = e.whole;
        remainder[size_t(i)] = e.remainder;
        left -= e.whole;
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return remainder[size_t(a)] != remainder[size_t(b)] ? remainder[size_t(a)] > remainder[size_t(b)] : a > b;
    });
    // The fractions add up to `left`, each below 1: at least `left` of them are above 0.
    for (long long k = 0; k < left && k < n; ++k)
        ++out[size_t(order[size_t(k)])];
    return out;
}

// The components' table, notes by components: each cell the component × the note's
// proportion rounded down or up, each column adding up to its component and each row
// to a rounding of the note's share of the components' total.
class TableRounding {
public:
    TableRounding(const std::vector<long long>& columns, const Proportions& p)
        : n_(p.size()), m_(int(columns.size())), cell_(size_t(n_) * size_t(m_)), remainder_(cell_.size()),
          up_(cell_.size(), false), rowUps_(size_t(n_), 0), columnUps_(size_t(m_), 0), columnNeed_(size_t(m_), 0),
          rowLow_(size_t(n_), 0), rowHigh_(size_t(n_), 0), rowWanted_(size_t(n_), 0)
    {
        long long total = 0;
        for (long long c : columns)
            total += c;
        std::vector<long long> rowBase(size_t(n_), 0);
        for (int j = 0; j < m_; ++j) {
            long long base = 0;
            for (int i = 0; i < n_; ++i) {
                const Exact e = Share(columns[size_t(j)], p, i);
                cell_[at(i, j)] = e.whole;
                remainder_[at(i, j)] = e.remainder;
                base += e.whole;
                rowBase[size_t(i)] += e.whole;
            }
            columnNeed_[size_t(j)] = columns[size_t(j)] - base;
        }
        // A row may end on its share of the total rounded down or up; the rounding of the
        // total by largest remainders is the one wanted.
        const std::vector<long long> wanted = SplitByLargestRemainders(total, p);
        for (int i = 0; i < n_; ++i) {
            const Exact e = Share(total, p, i);
            rowLow_[size_t(i)] = e.whole - rowBase[size_t(i)];
            rowHigh_[size_t(i)] = rowLow_[size_t(i)] + (e.remainder > 0 ? 1 : 0);
            rowWanted_[size_t(i)] = wanted[size_t(i)] - rowBase[size_t(i)];
        }
        round();
    }

    long long cell(int i, int j) const { return cell_[at(i, j)] + (up_[at(i, j)] ? 1 : 0); }

private:
    size_t at(int i, int j) const { return size_t(i) * size_t(m_) + size_t(j); }
    bool canRise(int i, int j) const { return remainder_[at(i, j)] > 0 && !up_[at(i, j)]; }

    void round()
    {
        // Largest remainders first, within each column's and each row's wanted cents.
        std::vector<size_t> order;
        for (size_t k = 0; k < cell_.size(); ++k)
            if (remainder_[k] > 0)
                order.push_back(k);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return remainder_[a] != remainder_[b] ? remainder_[a] > remainder_[b] : a > b;
        });
        for (size_t k : order) {
            const int i = int(k / size_t(m_));
            const int j = int(k % size_t(m_));
            if (columnUps_[size_t(j)] < columnNeed_[size_t(j)] && rowUps_[size_t(i)] < rowWanted_[size_t(i)]) {
                up_[k] = true;
                ++columnUps_[size_t(j)];
                ++rowUps_[size_t(i)];
            }
        }
        // Columns still short: a chain within the wanted row totals when there is one,
        // else within the rows' upper bounds, which always holds one.
        for (int j = 0; j < m_; ++j)
            while (columnUps_[size_t(j)] < columnNeed_[size_t(j)])
                if (!completeColumn(j, rowWanted_) && !completeColumn(j, rowHigh_))
                    return;  // cannot happen: the exact shares are such a rounding
        // Rows left below their lower bound by the second kind of chain.
        for (int i = 0; i < n_; ++i)
            while (rowUps_[size_t(i)] < rowLow_[size_t(i)])
                if (!raiseRow(i))
                    return;  // cannot happen, as above
    }

    // One more cent in column `start`: a cell of it rises in a row that has room, or in
    // a full row whose other risen cell falls, whose column then takes the cent from
    // another row, and so on.
    bool completeColumn(int start, const std::vector<long long>& rowCap)
    {
        std::vector<int> rowFrom(size_t(n_), -1);     // the column a row was reached from
        std::vector<int> columnFrom(size_t(m_), -1);  // the row a column was reached from
        std::vector<bool> columnSeen(size_t(m_), false);
        std::vector<int> queue{start};
        columnSeen[size_t(start)] = true;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int j = queue[q];
            for (int i = 0; i < n_; ++i) {
                if (rowFrom[size_t(i)] >= 0 || !canRise(i, j))
                    continue;
                rowFrom[size_t(i)] = j;
                if (rowUps_[size_t(i)] < rowCap[size_t(i)]) {
                    for (int r = i;;) {
                        const int c = rowFrom[size_t(r)];
                        up_[at(r, c)] = true;
                        if (c == start)
                            break;
                        r = columnFrom[size_t(c)];
                        up_[at(r, c)] = false;
                    }
                    ++rowUps_[size_t(i)];
                    ++columnUps_[size_t(start)];
                    return true;
                }
                for (int c = 0; c < m_; ++c) {
                    if (!columnSeen[size_t(c)] && up_[at(i, c)]) {
                        columnSeen[size_t(c)] = true;
                        columnFrom[size_t(c)] = i;
                        queue.push_back(c);
                    }
                }
            }
        }
        return false;
    }

    // One more cent in row `start`, taken from a row above its lower bound along cells
    // that rise and fall in pairs within each column.
    bool raiseRow(int start)
    {
        std::vector<int> rowFrom(size_t(n_), -1);     // the column a row was reached from
        std::vector<int> columnFrom(size_t(m_), -1);  // the row a column was reached from
        std::vector<bool> rowSeen(size_t(n_), false);
        std::vector<int> queue{start};
        rowSeen[size_t(start)] = true;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int i = queue[q];
            for (int j = 0; j < m_; ++j) {
                if (columnFrom[size_t(j)] >= 0 || !canRise(i, j))
                    continue;
                columnFrom[size_t(j)] = i;
                for (int r = 0; r < n_; ++r) {
                    if (rowSeen[size_t(r)] || !up_[at(r, j)])
                        continue;
                    rowSeen[size_t(r)] = true;
                    rowFrom[size_t(r)] = j;
                    if (rowUps_[size_t(r)] > rowLow_[size_t(r)]) {
                        for (int end = r;;) {
                            const int c = rowFrom[size_t(end)];
                            up_[at(end, c)] = false;
                            const int rise = columnFrom[size_t(c)];
                            up_[at(rise, c)] = true;
                            if (rise == start)
                                break;
                            end = rise;
                        }
                        --rowUps_[size_t(r)];
                        ++rowUps_[size_t(start)];
                        return true;
                    }
                    queue.push_back(r);
                }
            }
        }
        return false;
    }

    int n_;
    int m_;
    std::vector<long long> cell_;  // rounded down
    std::vector<Wide> remainder_;
    std::vector<bool> up_;         // rounded up instead
    std::vector<long long> rowUps_;
    std::vector<long long> columnUps_;
    std::vector<long long> columnNeed_;
    std::vector<long long> rowLow_;
    std::vector<long long> rowHigh_;
    std::vector<long long> rowWanted_;
};
}  // namespace

long long ToCents(const Decimal& value)
{
    return (value.rounded(2) * Decimal(100)).integerPart().toText().toLongLong();
}

QString CentsText(long long cents)
{
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QList<int> ValidComponents(const ImportedCte& cte)
{
    QList<int> valid;
    for (int i = 0; i < cte.components.size(); ++i)
        if (!cte.components[i].name.trimmed().isEmpty() && !cte.components[i].value.isZero())
            valid << i;
    return valid;
}

QList<CteNoteShare> ApportionCte(const ImportedCte& cte)
{
    // The notes, each once, in the order of their first entries.
    QList<CteNoteShare> shares;
    Proportions p;
    QHash<QString, int> noteIndex;
    for (int k = 0; k < cte.keys.size(); ++k) {
        const QString& note = cte.keys[k].receivingNote;
        if (note.isEmpty())
            continue;
        QString key = note;
        while (key.endsWith(u' '))
            key.chop(1);
        auto found = noteIndex.constFind(key);
        if (found == noteIndex.constEnd()) {
            found = noteIndex.insert(key, int(shares.size()));
            CteNoteShare share;
            share.entry = k;
            shares << share;
            p.weight.push_back(0);
        }
        if (cte.keys[k].weight > Decimal(0))
            p.weight[size_t(*found)] += TenThousandths(cte.keys[k].weight);
    }
    const int n = int(shares.size());
    if (n == 0)
        return shares;
    p.total = std::accumulate(p.weight.begin(), p.weight.end(), Wide(0));
    if (n == 1 || p.total <= 0) {
        std::fill(p.weight.begin(), p.weight.end(), Wide(0));
        p.weight.back() = 1;
        p.total = 1;
    }

    const auto cents = [](const Decimal& value) { return std::max(0LL, ToCents(value)); };
    std::vector<long long> components;
    long long componentTotal = 0;
    for (int c : ValidComponents(cte)) {
        components.push_back(cents(cte.components[c].value));
        componentTotal += components.back();
    }
    const TableRounding table(components, p);
    std::vector<long long> noteComponents(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < int(components.size()); ++j) {
            shares[i].componentCents << table.cell(i, j);
            noteComponents[size_t(i)] += table.cell(i, j);
        }
    }
    // A value equal to the components' total takes the notes' line totals, so that each
    // note's lines add up to its share of it.
    const long long freight = cents(cte.freightValue);
    const long long toReceive = cents(cte.amountToReceive);
    const std::vector<long long> freightShares =
        freight == componentTotal ? noteComponents : SplitByLargestRemainders(freight, p);
    const std::vector<long long> toReceiveShares = toReceive == componentTotal ? noteComponents
                                                   : toReceive == freight     ? freightShares
                                                                              : SplitByLargestRemainders(toReceive, p);
    for (int i = 0; i < n; ++i) {
        shares[i].freightCents = freightShares[size_t(i)];
        shares[i].toReceiveCents = toReceiveShares[size_t(i)];
    }
    return shares;
}
