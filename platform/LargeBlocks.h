#pragma once
// Memory for the arrays of a large result (a grid's cells and texts): a block of
// a megabyte or more is mapped on its own and, where the system offers it, backed by
// 2 MB pages. A grid of 100,000 rows writes some ten megabytes of memory it has never
// touched; in 4 KB pages each first touch costs a page fault, and the faults alone
// took longer than reading the rows from the database. Up to 32 MB of blocks given
// back are kept for the next large result (LargeBlocks.cpp). Smaller blocks come from
// the ordinary heap, and so does every block under the address sanitizer and under
// valgrind, whose checks a block mapped and moved on its own would escape or confuse.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace LargeBlocks {
// The smallest block mapped on its own.
constexpr std::size_t kThreshold = std::size_t(1) << 20;
// Whether blocks of kThreshold bytes or more are mapped on their own in this run: on
// Linux, but for the sanitizer's build and a run under valgrind.
bool mapped();
void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;
// A block of `bytes` with the first `used` bytes of `block` (of `oldBytes`), which is
// given back. A mapped block grows by moving its pages, not its bytes: a grid's
// texts double their room a few times as it fills, and a copy into a fresh block
// faults in and clears every page of the new block, the half the copy fills too.
void* grow(void* block, std::size_t oldBytes, std::size_t bytes, std::size_t used);
}  // namespace LargeBlocks

// A growable array of plain values in such blocks: what std::vector does for the
// grid's arrays, with its copies and fills done as block moves.
template <typename T>
class BlockArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    BlockArray() = default;
    explicit BlockArray(std::size_t n, const T& value = T()) { resize(n, value); }
    BlockArray(const BlockArray& other) { append(other.data_, other.size_); }
    BlockArray(BlockArray&& other) noexcept { swap(other); }
    BlockArray& operator=(const BlockArray& other)
    {
        if (this != &other)
            assign(other.data_, other.size_);
        return *this;
    }
    BlockArray& operator=(BlockArray&& other) noexcept
    {
        BlockArray gone(std::move(other));
        swap(gone);
        return *this;
    }
    ~BlockArray() { LargeBlocks::release(data_, capacity_ * sizeof(T)); }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void reserve(std::size_t n)
    {
        if (n > capacity_)
            reallocate(n);
    }
    // New elements take `value`.
    void resize(std::size_t n, const T& value = T())
    {
        if (n > capacity_)
            reallocate(std::max(n, capacity_ * 2));
        if (n > size_)
            std::fill(data_ + size_, data_ + n, value);
        size_ = n;
    }
    void append(const T* from, std::size_t n)
    {
        if (size_ + n > capacity_)
            reallocate(std::max(size_ + n, capacity_ * 2));
        if (n > 0)
            std::memcpy(static_cast<void*>(data_ + size_), from, n * sizeof(T));
        size_ += n;
    }
    void assign(const T* from, std::size_t n)
    {
        size_ = 0;
        append(from, n);
    }
    void erase(T* first, T* last)
    {
        std::memmove(static_cast<void*>(first), last, std::size_t(end() - last) * sizeof(T));
        size_ -= std::size_t(last - first);
    }
    // Keeps the room.
    void clear() { size_ = 0; }
    void swap(BlockArray& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    void reallocate(std::size_t n)
    {
        data_ = static_cast<T*>(LargeBlocks::grow(data_, capacity_ * sizeof(T), n * sizeof(T), size_ * sizeof(T)));
        capacity_ = n;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
