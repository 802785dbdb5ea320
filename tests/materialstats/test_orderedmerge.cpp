// The merge of results each in key order: which result's row comes next, step by step,
// for empty results, one result, keys that tie across results, keys that differ only
// by trailing blanks, and keys of more than one field.
#include "materialstats/OrderedMerge.h"

#include <gtest/gtest.h>

namespace {

// Each result's keys in order; each key's fields joined by '|'. The merge's order as
// "result:key" texts.
QStringList Merged(const std::vector<std::vector<const char*>>& results)
{
    OrderedMerge merge(int(results.size()));
    std::vector<size_t> at(results.size(), 0);
    const auto keyOf = [&](int r) {
        if (at[size_t(r)] < results[size_t(r)].size())
            merge.setKey(r, QString::fromUtf8(results[size_t(r)][at[size_t(r)]]).split(u'|'));
        else
            merge.setDone(r);
    };
    for (int r = 0; r < int(results.size()); ++r)
        keyOf(r);
    QStringList order;
    for (int r = merge.next(); r >= 0; r = merge.next()) {
        order << QString::number(r) + u':' + QString::fromUtf8(results[size_t(r)][at[size_t(r)]]);
        ++at[size_t(r)];
        keyOf(r);
    }
    return order;
}

TEST(OrderedMerge, TakesTheSmallestKeyAndTheEarlierResultOnATie)
{
    struct Case {
        const char* story;
        std::vector<std::vector<const char*>> results;
        const char* order;  // "result:key" joined by spaces
    };
    const Case cases[] = {
        {"no result", {}, ""},
        {"every result empty", {{}, {}, {}}, ""},
        {"one result comes as it is", {{"A", "B", "C"}}, "0:A 0:B 0:C"},
        {"empty results among others", {{}, {"A", "C"}, {}, {"B"}}, "1:A 3:B 1:C"},
        {"interleaved", {{"A", "D"}, {"B", "E"}, {"C", "F"}}, "0:A 1:B 2:C 0:D 1:E 2:F"},
        {"one result runs out first", {{"A"}, {"B", "C", "D"}}, "0:A 1:B 1:C 1:D"},
        {"equal keys: the earlier result first", {{"B", "C"}, {"A", "B"}, {"B"}}, "1:A 0:B 1:B 2:B 0:C"},
        {"equal keys within a result keep their order", {{"A", "A"}, {"A"}}, "0:A 0:A 1:A"},
        {"trailing blanks do not count", {{"AB  |999999"}, {"AB|999999"}, {"AB |202401"}},
         "2:AB |202401 0:AB  |999999 1:AB|999999"},
        {"a shorter text comes before its continuation", {{"AB1"}, {"AB"}}, "1:AB 0:AB1"},
        {"the second field orders equal first fields",
         {{"X|999999", "Y|999999"}, {"X|202312", "X|202401", "Y|202401"}, {"X|999999"}},
         "1:X|202312 1:X|202401 0:X|999999 2:X|999999 1:Y|202401 0:Y|999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        EXPECT_EQ(Merged(c.results).join(u' '), QString::fromUtf8(c.order));
    }
}

TEST(OrderedMerge, KeysCompareFieldByFieldWithoutTrailingBlanks)
{
    struct Case {
        QStringList a, b;
        int sign;
    };
    const Case cases[] = {
        {{"A"}, {"A"}, 0},
        {{"A   "}, {"A"}, 0},
        {{"A", "1"}, {"A ", "2"}, -1},
        {{"B"}, {"A", "9"}, 1},
        {{" A"}, {"A"}, -1},  // leading blanks count
        {{"A"}, {"A", "1"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.a.join(u'|') + QStringLiteral(" vs ") + c.b.join(u'|')));
        const int got = CompareMergeKeys(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
        const int back = CompareMergeKeys(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

}  // namespace
