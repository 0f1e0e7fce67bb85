#pragma once
// What a fuzz target asserts about a reader's result beyond "no crash": a broken promise of the
// reader's interface stops the run with a message, so that libFuzzer keeps the input that caused it.

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wl::fuzz {

inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "reader broke its promise: %s\n", what);
    std::abort();
}

inline bool finite(float v) {
    return std::isfinite(v);
}

}  // namespace wl::fuzz
