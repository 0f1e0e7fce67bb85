/*
 * Prints the usual table, then keeps one time and one set of counters under each function name,
 * for time() and counter() to look up after the run.
 */
#include "bench/support/times_reporter.h"

namespace wl::bench {

void TimesReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string& name = run.run_name.function_name;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Once a median is in, a later single run cannot overwrite it; before that the last run
        // wins, until a median replaces it.
        const bool single = run.run_type == Run::RT_Iteration && !medians_.count(name);
        if (!median && !single) continue;
        if (median) medians_.insert(name);
        Kept& k = kept_[name];
        k.time = run.GetAdjustedRealTime();
        // The entry may hold an earlier run's counters, and the figures must all come from one
        // run.
        k.counters.clear();
        for (const auto& [key, value] : run.counters)
            k.counters[key] = value.value;
    }
}

std::optional<double> TimesReporter::time(const std::string& name) const {
    auto it = kept_.find(name);
    if (it == kept_.end()) return std::nullopt;
    return it->second.time;
}

std::optional<double> TimesReporter::counter(const std::string& name, const std::string& counter) const {
    auto it = kept_.find(name);
    if (it == kept_.end()) return std::nullopt;
    auto c = it->second.counters.find(counter);
    if (c == it->second.counters.end()) return std::nullopt;
    return c->second;
}

}  // namespace wl::bench
