#include "framework/HeapReuse.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zup {

void keepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    // Fixing either setting ends the library's own adjustment of both, so
    // large blocks must be asked to come from the heap as well, or each one
    // would be mapped and unmapped on its own.
    // The window tests get the same two values through GLIBC_TUNABLES in
    // cmake/TarnwickTargets.cmake: change both together.
    constexpr int keptBytes = 256 * 1024 * 1024;
    constexpr int heapBlockBytes = 64 * 1024 * 1024;
    (void)mallopt(M_MMAP_THRESHOLD, heapBlockBytes);
    (void)mallopt(M_TRIM_THRESHOLD, keptBytes);
#endif
}

} // namespace zup
