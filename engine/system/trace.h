#pragma once
// The game's trace: one JSON object per line, {"t":ms,"ev":EV, ...fields in the order given}.
// `t` is game time in whole milliseconds, advanced by the stage's step (or set by the host).
// With no sink nothing is formatted or written; reach it through services().trace, which may be null.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace wl {

class Trace {
  public:
    // Receives one finished line, without the trailing newline.
    using Sink = std::function<void(const std::string& line)>;

    explicit Trace(Sink sink = {}) : sink_(std::move(sink)) {}

    void setSink(Sink sink) { sink_ = std::move(sink); }
    bool enabled() const { return static_cast<bool>(sink_); }

    // trace.write("sound", {{"path", p}, {"loop", false}, {"handle", 3}})
    void write(const std::string& ev,
               const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
    // {"ev":"missing","kind":KIND,"name":NAME}: an asset or file the game asked for and did not get.
    void missing(const std::string& kind, const std::string& name);

    // Game time, seconds; the line stamp is its whole milliseconds.
    void advance(double seconds) { seconds_ += seconds; }
    void setMillis(int64_t ms) { seconds_ = static_cast<double>(ms) / 1000.0; }
    int64_t millis() const;

  private:
    Sink sink_;
    double seconds_ = 0.0;
};

// The installed trace, or null. Shorthand for services().trace.
Trace* trace();

}  // namespace wl
