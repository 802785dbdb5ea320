#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t kMiB = std::size_t(1) << 20;

char16_t valueAt(std::size_t i, unsigned seed) { return char16_t((i * 7 + seed) % 65521); }

// Appends `chars` characters in pieces of `piece`, as a fill appends cell texts.
void appendPattern(BlockArray<char16_t>& a, std::size_t chars, std::size_t piece, unsigned seed)
{
    std::vector<char16_t> buffer(piece);
    while (a.size() < chars) {
        const std::size_t n = std::min(piece, chars - a.size());
        for (std::size_t k = 0; k < n; ++k)
            buffer[k] = valueAt(a.size() + k, seed);
        a.append(buffer.data(), n);
    }
}

// The first index whose value is not the pattern's, or size() when all are.
std::size_t firstWrong(const BlockArray<char16_t>& a, unsigned seed)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != valueAt(i, seed))
            return i;
    return a.size();
}
}  // namespace

// Growing keeps every value written, whichever way the room grows: a block of the
// heap into a mapped one, a mapped block in place or moved, or into a block kept
// from an earlier result.
TEST(LargeBlocks, GrowingKeepsEveryValue)
{
    struct Case {
        const char* name;
        std::size_t chars;
        std::size_t piece;
        // A block of this many bytes is taken and given back first, so that the
        // growth can find it kept.
        std::size_t keptFirst;
        // Two arrays grow by turns, each taking the addresses after the other's block.
        bool twoByTurns;
    };
    const Case cases[] = {
        {"small, on the heap only", 1000, 10, 0, false},
        {"from the heap into a mapped block", kMiB, 300, 0, false},
        {"mapped, several doublings", 20 * kMiB, 4096, 0, false},
        {"two arrays growing by turns", 12 * kMiB, 70000, 0, true},
        {"into a kept block of the next size", 3 * kMiB, 5000, 4 * kMiB, false},
        {"one value wider than the room", 5 * kMiB, 5 * kMiB, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.keptFirst > 0)
            LargeBlocks::release(LargeBlocks::allocate(c.keptFirst), c.keptFirst);
        BlockArray<char16_t> a, b;
        if (c.twoByTurns) {
            for (std::size_t step = c.piece; step < c.chars + c.piece; step += c.piece) {
                appendPattern(a, std::min(step, c.chars), c.piece, 1);
                appendPattern(b, std::min(step, c.chars), c.piece, 2);
            }
            EXPECT_EQ(firstWrong(b, 2), b.size());
            EXPECT_EQ(b.size(), c.chars);
        } else {
            appendPattern(a, c.chars, c.piece, 1);
        }
        ASSERT_EQ(a.size(), c.chars);
        EXPECT_GE(a.capacity(), c.chars);
        EXPECT_EQ(firstWrong(a, 1), a.size());
        // Written to the end of its room and grown once more, it still holds them all.
        const std::size_t room = a.capacity();
        a.resize(room + 1, u'x');
        EXPECT_EQ(a[room - 1], room > c.chars ? u'x' : valueAt(room - 1, 1));
        EXPECT_EQ(a[room], u'x');
        a.resize(c.chars);
        EXPECT_EQ(firstWrong(a, 1), a.size());
    }
}

// A grown mapped block still starts on a huge page boundary, so that the system can
// back it with huge pages.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
TEST(LargeBlocks, AGrownBlockStartsOnAHugePageBoundary)
{
    if (!LargeBlocks::mapped())
        GTEST_SKIP() << "this run takes every block from the heap (valgrind)";
    BlockArray<char16_t> a, b;
    for (int round = 0; round < 5; ++round) {
        appendPattern(a, (std::size_t(2) << round) * kMiB, 65536, 3);
        appendPattern(b, (std::size_t(2) << round) * kMiB, 65536, 4);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.data()) % (2 * kMiB), 0u) << round;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data()) % (2 * kMiB), 0u) << round;
    }
    EXPECT_EQ(firstWrong(a, 3), a.size());
    EXPECT_EQ(firstWrong(b, 4), b.size());
}
#endif
