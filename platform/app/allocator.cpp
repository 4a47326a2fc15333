#include "platform/app/allocator.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat {

void KeepAllocatorSmall() {
#if defined(__GLIBC__)
  constexpr int kOwnPagesFrom = 128 * 1024;  // glibc's starting threshold, now kept fixed
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
  mallopt(M_TRIM_THRESHOLD, kOwnPagesFrom);  // free space at the heap's top goes back past this
  // The game's threads allocate little and seldom, and small blocks come from each thread's own
  // cache without a lock anyway.
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace plat
