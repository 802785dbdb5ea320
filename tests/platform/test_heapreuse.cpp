#include "platform/HeapReuse.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What a read leaves behind: many page-sized blocks (a page cache, row texts) and a
// few large ones (statement buffers), written and then all freed.
void readAndFree()
{
    std::vector<char*> blocks;
    for (int i = 0; i < 2000; ++i)
        blocks.push_back(static_cast<char*>(std::malloc(4096)));
    for (int i = 0; i < 8; ++i)
        blocks.push_back(static_cast<char*>(std::malloc(512 * 1024)));
    for (char* b : blocks)
        std::memset(b, 1, 4096);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
TEST(HeapReuse, DISABLED_TheNextReadFindsTheMemoryTheLastGaveBack)  // the sanitizer has its own allocator
#else
TEST(HeapReuse, TheNextReadFindsTheMemoryTheLastGaveBack)
#endif
{
    HeapReuse::keepFreedMemory();
    readAndFree();
    const long before = minorFaults();
    readAndFree();
    // About 2,000 pages are written; given back to the system they would all fault
    // again. A few may still come from elsewhere in the process.
    EXPECT_LT(minorFaults() - before, 100);
}
