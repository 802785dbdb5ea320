#include "platform/LargeBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

// Under AddressSanitizer every block comes from the heap: a mapped block of its own,
// or one kept for reuse, would hide an overrun or a read after release from it. Under
// valgrind as well (mapsBlocks below).
#if defined(__SANITIZE_ADDRESS__)
#define QX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__linux__) && !defined(QX_ADDRESS_SANITIZER)
#define QX_MAPPED_BLOCKS 1
#include <sys/mman.h>
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define QX_VALGRIND_REQUEST 1
#endif
#endif

namespace {
#if defined(QX_MAPPED_BLOCKS)
// Under valgrind too, as the run finds it: valgrind does not follow a block's pages that
// mremap grows or moves, and reports every write to them as invalid, by the million for
// one large grid, so that a memcheck run of the program shows nothing else. Its client
// request says so where the build found its header (Debian's valgrind package, which
// whoever runs valgrind has installed); elsewhere the library valgrind preloads into
// every program it runs, mapped into the process, does.
bool underValgrind()
{
#if defined(QX_VALGRIND_REQUEST)
    return RUNNING_ON_VALGRIND != 0;
#else
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/vgpreload_") != std::string::npos)
            return true;
    return false;
#endif
}

bool mapsBlocks()
{
    static const bool maps = !underValgrind();
    return maps;
}

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t mappedSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// Blocks given back are kept, up to kKeptBytes in all, for the next large result: a
// grid grows its arrays through the same sizes each time it fills, so the next fill
// (a query run again, the next opening of a list) finds memory that is already
// mapped and written instead of memory the system must fault in and clear.
constexpr std::size_t kKeptBytes = std::size_t(32) << 20;
constexpr int kKeptBlocks = 8;
struct Kept {
    void* block = nullptr;
    std::size_t size = 0;
};
std::mutex keptLock;
Kept kept[kKeptBlocks];
std::size_t keptBytes = 0;

void* takeKept(std::size_t size)
{
    const std::lock_guard<std::mutex> hold(keptLock);
    for (Kept& k : kept) {
        if (k.block && k.size == size) {
            void* block = k.block;
            k = Kept();
            keptBytes -= size;
            return block;
        }
    }
    return nullptr;
}

bool keep(void* block, std::size_t size)
{
    const std::lock_guard<std::mutex> hold(keptLock);
    if (keptBytes + size > kKeptBytes)
        return false;
    for (Kept& k : kept) {
        if (!k.block) {
            k = {block, size};
            keptBytes += size;
            return true;
        }
    }
    return false;
}

// A fresh mapping of `size` bytes starting on a huge page boundary: mapped with a huge
// page's room to spare, whose ends are given back at once. Null when the system has
// no room.
void* mapAligned(std::size_t size, int protection)
{
    void* mapped = mmap(nullptr, size + kHugePage, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + kHugePage;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    return reinterpret_cast<void*>(aligned);
}
#endif
}  // namespace

bool LargeBlocks::mapped()
{
#if defined(QX_MAPPED_BLOCKS)
    return mapsBlocks();
#else
    return false;
#endif
}

void* LargeBlocks::allocate(std::size_t bytes)
{
#if defined(QX_MAPPED_BLOCKS)
    if (bytes >= kThreshold && mapsBlocks()) {
        const std::size_t size = mappedSize(bytes);
        if (void* block = takeKept(size))
            return block;
        void* block = mapAligned(size, PROT_READ | PROT_WRITE);
        if (!block)
            throw std::bad_alloc();
        // Only advice: without huge pages the block is an ordinary mapping.
        madvise(block, size, MADV_HUGEPAGE);
        return block;
    }
#endif
    return ::operator new(bytes);
}

void* LargeBlocks::grow(void* block, std::size_t oldBytes, std::size_t bytes, std::size_t used)
{
#if defined(QX_MAPPED_BLOCKS)
    if (block && oldBytes >= kThreshold && bytes > oldBytes && mapsBlocks()) {
        const std::size_t oldSize = mappedSize(oldBytes);
        const std::size_t size = mappedSize(bytes);
        if (size == oldSize)
            return block;
        // A kept block of the new size has its pages written already: cheaper to copy
        // into than to fault in the new half.
        if (void* keptBlock = takeKept(size)) {
            std::memcpy(keptBlock, block, used);
            release(block, oldBytes);
            return keptBlock;
        }
        // In place when the addresses after the block are free; else moved, pages and
        // all, to a huge page boundary (its huge pages stay whole). The new room keeps
        // the block's advice.
        if (mremap(block, oldSize, size, 0) != MAP_FAILED)
            return block;
        if (void* target = mapAligned(size, PROT_NONE)) {
            void* moved = mremap(block, oldSize, size, MREMAP_MAYMOVE | MREMAP_FIXED, target);
            if (moved != MAP_FAILED)
                return moved;
            munmap(target, size);
        }
    }
#endif
    void* fresh = allocate(bytes);
    if (used > 0)
        std::memcpy(fresh, block, used);
    release(block, oldBytes);
    return fresh;
}

void LargeBlocks::release(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
#if defined(QX_MAPPED_BLOCKS)
    if (bytes >= kThreshold && mapsBlocks()) {
        const std::size_t size = mappedSize(bytes);
        if (!keep(block, size))
            munmap(block, size);
        return;
    }
#endif
    ::operator delete(block);
}

// The build compiles this source together with others: its switches end with it.
#undef QX_MAPPED_BLOCKS
#undef QX_ADDRESS_SANITIZER
#undef QX_VALGRIND_REQUEST
