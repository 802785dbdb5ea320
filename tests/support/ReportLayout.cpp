#include "tests/support/ReportLayout.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

void ExpectLayout(const QStringList& lines, std::initializer_list<Placed> layout)
{
    for (const Placed& p : layout) {
        // A line past the page's end reads as empty.
        EXPECT_EQ(lines.value(p.line).mid(p.column - 1, p.text.size()), p.text)
            << "line " << p.line << ", column " << p.column;
    }
}
