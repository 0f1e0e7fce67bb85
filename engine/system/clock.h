#pragma once
// The wall-clock seam: real time by default, a settable fake in tests and headless replays.

#include <cmath>
#include <cstdint>
#include <ctime>

namespace wl {

class Clock {
  public:
    virtual ~Clock() = default;
    // Microseconds since the Unix epoch.
    virtual int64_t wallMicros() const = 0;
    // Local calendar time of wallMicros().
    virtual std::tm localTime() const = 0;

    int64_t wallSeconds() const { return wallMicros() / 1000000; }
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
  public:
    int64_t wallMicros() const override;
    std::tm localTime() const override;
};

// A clock that moves only when told: frame 0 starts at a chosen local time and game time advances it.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(int64_t startMicros = 1483228800LL * 1000000) : now_(startMicros) {}
    int64_t wallMicros() const override { return now_; }
    std::tm localTime() const override;  // UTC: tests do not depend on the machine's zone
    void set(int64_t micros) {
        now_ = micros;
        carry_ = 0.0;
    }
    // Keeps the part below a microsecond for the next call, so many frames add up to their sum.
    void advance(double seconds) {
        double micros = seconds * 1e6 + carry_;
        double whole = std::floor(micros);
        carry_ = micros - whole;
        now_ += static_cast<int64_t>(whole);
    }

  private:
    int64_t now_;
    double carry_ = 0.0;  // microseconds, 0..1
};

}  // namespace wl
