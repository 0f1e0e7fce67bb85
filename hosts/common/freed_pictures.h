#pragma once
// Pictures are large blocks freed often (a return to the main menu lets many go, a GPU target lets
// each go once it has its copy). glibc keeps freed blocks of a few megabytes in its heaps, and raises
// its threshold for mapping large blocks each time one is freed, so freed pictures would stay
// resident. Elsewhere these do nothing.

#include <functional>

namespace wl {

// Maps every block of more than a few rows apart, so it is unmapped as soon as it is freed. Call once,
// before the pictures are decoded, and only for a GPU target: SDL's software renderer keeps the
// decoded pixels as its copy, and makes and frees a frame-sized block for every turned picture.
void mapPicturesApart();
// Hands the free pages of the heaps back to the system: a texture cache's after-release hook.
std::function<void()> returnFreedPages();

}  // namespace wl
