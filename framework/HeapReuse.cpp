#include "framework/HeapReuse.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zup {

void keepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    constexpr int keptBytes = 256 * 1024 * 1024;
    (void)mallopt(M_TRIM_THRESHOLD, keptBytes);
#endif
}

} // namespace zup
