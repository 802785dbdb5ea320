#pragma once
// Memory given back by one query kept for the next. By default glibc returns the top
// of its heap to the system as soon as 128 KB lie free there, and maps a block of
// 128 KB or more on its own, unmapped again when it is freed. A screen reads its
// rows through a connection whose page cache, statement buffers and row texts are
// freed when the read ends, so every query paid again for faulting in and clearing
// pages it had just given back: about a seventh of the fill of a 100,000-row code
// list. Called once at the start of the program.
namespace HeapReuse {
// Keeps up to kKeptTopBytes free at the top of the heap, and maps on their own only
// blocks of kOwnMappingBytes or more (as large as glibc's own rule ever lets them
// grow). Elsewhere than glibc, nothing changes.
constexpr long kKeptTopBytes = 128L << 20;
constexpr long kOwnMappingBytes = 32L << 20;
void keepFreedMemory();
}  // namespace HeapReuse
