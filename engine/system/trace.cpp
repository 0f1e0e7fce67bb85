#include "engine/system/trace.h"

#include <cmath>

#include "engine/system/services.h"

namespace wl {

int64_t Trace::millis() const {
    // A hair of slack so that 60 frames of 1/60 s read 1000, not 999.
    return static_cast<int64_t>(std::floor(seconds_ * 1000.0 + 1e-6));
}

void Trace::write(const std::string& ev, const nlohmann::ordered_json& fields) {
    if (!sink_) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["t"] = millis();
    line["ev"] = ev;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line[it.key()] = it.value();
    }
    // Replace invalid UTF-8 instead of throwing: a trace line must never stop the game.
    sink_(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Trace::missing(const std::string& kind, const std::string& name) {
    write("missing", {{"kind", kind}, {"name", name}});
}

Trace* trace() {
    return services().trace;
}

}  // namespace wl
