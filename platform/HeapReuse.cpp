#include "platform/HeapReuse.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapReuse::keepFreedMemory()
{
#if defined(__GLIBC__)
    // Setting either fixes both: glibc stops adjusting them on its own.
    mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, int(kKeptTopBytes));
#endif
}
