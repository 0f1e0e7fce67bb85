/*
 * Tunes glibc's allocator so that the memory of freed pictures leaves the process; elsewhere both
 * functions are inert.
 */
#include "hosts/common/freed_pictures.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wl {

void mapPicturesApart() {
#if defined(__GLIBC__)
    // Setting the threshold by hand also stops glibc from raising it on its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // bytes
#endif
}

std::function<void()> returnFreedPages() {
#if defined(__GLIBC__)
    return [] { malloc_trim(0); };
#else
    // GameHost installs no hook when it is given an empty function.
    return {};
#endif
}

}  // namespace wl
