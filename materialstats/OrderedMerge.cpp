/*
 * Keeps the current key and an end mark per result and finds the smallest key by a linear scan;
 * next() changes nothing, so after consuming a row the caller reports that result's new key or its
 * end.
 */
#include "materialstats/OrderedMerge.h"

#include "common/Format.h"

int CompareMergeKeys(const QStringList& a, const QStringList& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c = WithoutTrailingBlanksView(a[i]).compare(WithoutTrailingBlanksView(b[i]));
        if (c != 0)
            return c;
    }
    // When one key is the start of the other, the shorter comes first: {"A"} before {"A", "B"}.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Results start as done, so one that is never given a key is passed over.
OrderedMerge::OrderedMerge(int results) : keys_(size_t(results)), done_(size_t(results), true) {}

void OrderedMerge::setKey(int r, QStringList key)
{
    keys_[size_t(r)] = std::move(key);
    done_[size_t(r)] = false;
}

void OrderedMerge::setDone(int r)
{
    keys_[size_t(r)].clear();
    done_[size_t(r)] = true;
}

int OrderedMerge::next() const
{
    int best = -1;
    // Only a strictly smaller key replaces the best so far, which leaves a tie with the lower
    // index.
    for (size_t r = 0; r < keys_.size(); ++r)
        if (!done_[r] && (best < 0 || CompareMergeKeys(keys_[r], keys_[size_t(best)]) < 0))
            best = int(r);
    return best;
}
