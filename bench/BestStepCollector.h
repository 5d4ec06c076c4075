#pragma once
// Collects, per benchmark family, the fastest time per step (per iteration) over all its runs.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench_util {

/// A console reporter that also keeps the best seconds-per-iteration of every family, the family
/// being the benchmark name up to its first '/'. The machine's noise only ever slows a run down,
/// so the fastest run is the fairest figure.
class BestStepCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double perStep = r.real_accumulated_time / static_cast<double>(r.iterations);
            const std::string name = r.benchmark_name();
            const std::string family = name.substr(0, name.find('/'));
            auto [it, inserted] = best_.try_emplace(family, perStep);
            if (!inserted) it->second = std::min(it->second, perStep);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    /// Seconds per step of the family's fastest run; 0 when it never ran.
    double Best(const std::string& family) const {
        auto it = best_.find(family);
        return it == best_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> best_;
};

}  // namespace bench_util
