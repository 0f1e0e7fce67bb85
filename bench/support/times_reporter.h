#pragma once
// The console table as usual, and each benchmark's time per iteration kept for the lines a program
// prints after it (ratios, goals). With --benchmark_repetitions the median stands for a benchmark;
// a single run stands for itself. The medians arrive with or without
// --benchmark_report_aggregates_only, so the closing lines are there either way.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wl::bench {

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The time per iteration in the benchmark's own unit, by function name ("Screen/MainMenu");
    // nothing when it did not run, failed or was skipped.
    std::optional<double> time(const std::string& name) const;
    // A counter of the run that stands for the benchmark.
    std::optional<double> counter(const std::string& name, const std::string& counter) const;

  private:
    struct Kept {
        double time = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Kept> kept_;
    std::set<std::string> medians_;
};

}  // namespace wl::bench
