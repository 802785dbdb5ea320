#pragma once
// Several results read as one, each already in the order of its key: at every step the
// row with the smallest key among the results' current rows comes next, and on equal
// keys the row of the earlier result. A statement of parts joined by UNION ALL and
// ordered as a whole sorts every part before its first row; read as parts that each
// come in order from an index, the first rows come as soon as each part has its first.
//
// A key is a list of texts compared field by field, each as the databases compare
// padded keys: trailing blanks do not count, the rest by character code.
#include <QString>
#include <QStringList>
#include <vector>

// <0, 0 or >0 as `a` comes before, with or after `b`.
int CompareMergeKeys(const QStringList& a, const QStringList& b);

class OrderedMerge {
public:
    explicit OrderedMerge(int results);

    // The key of the current row of result `r`, or that it has no more rows.
    void setKey(int r, QStringList key);
    void setDone(int r);

    // The result whose current row comes next; -1 when every result is done.
    int next() const;

private:
    std::vector<QStringList> keys_;
    std::vector<bool> done_;
};
