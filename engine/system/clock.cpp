#include "engine/system/clock.h"

#include <chrono>

namespace wl {

int64_t SystemClock::wallMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::localTime() const {
    std::time_t secs = static_cast<std::time_t>(wallSeconds());
    std::tm out{};
    localtime_r(&secs, &out);
    return out;
}

std::tm FakeClock::localTime() const {
    // Floor division, so times before the epoch still land on the right second.
    int64_t s = now_ / 1000000;
    if (now_ % 1000000 < 0) --s;
    std::time_t secs = static_cast<std::time_t>(s);
    std::tm out{};
    gmtime_r(&secs, &out);
    return out;
}

}  // namespace wl
