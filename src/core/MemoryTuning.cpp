#include "core/MemoryTuning.h"

#include <cstdlib>   // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (glibc's largest threshold) come from the heap rather than from
    // mappings of their own, and the heap is trimmed only beyond 512 MB of free space.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Larger blocks too: the store of a table of 100,000 SSA events alone is 38 MB, and a
    // mapping of its own would be faulted in page by page on every load and handed back
    // to the system when freed.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}
