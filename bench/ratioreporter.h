#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace varnholt::bench {

/// One figure to print: a measured function's median time against its baseline's.
struct Ratio {
    std::string label;
    std::string measured;
    std::string baseline;
    double target = 0; ///< printed as "(target <= x)" when above 0
};

/// The console output as usual, then each ratio of median times per iteration. Times of one
/// run are compared with each other only, so the figures hold on a shared, noisy machine.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(OO_Tabular), mRatios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times& times = mTimes[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration)
                times.runs.push_back(seconds);
            else if (run.aggregate_name == "median")
                times.median = seconds;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << '\n';
        for (const Ratio& ratio : mRatios) {
            const double a = median(ratio.measured);
            const double b = median(ratio.baseline);
            out << ratio.label << ": ";
            if (a < 0 || b <= 0)
                out << "not measured";
            else
                out << std::fixed << std::setprecision(2) << a / b;
            if (ratio.target > 0)
                out << " (target <= " << std::fixed << std::setprecision(2) << ratio.target << ')';
            out << '\n';
        }
    }

private:
    struct Times {
        std::vector<double> runs;
        double median = -1; // from the aggregates, when there are repetitions
    };

    double median(const std::string& name) const {
        const auto it = mTimes.find(name);
        if (it == mTimes.end())
            return -1;
        if (it->second.median >= 0)
            return it->second.median;
        std::vector<double> v = it->second.runs;
        if (v.empty())
            return -1;
        std::sort(v.begin(), v.end());
        const std::size_t mid = v.size() / 2;
        return v.size() % 2 == 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
    }

    std::vector<Ratio> mRatios;
    std::map<std::string, Times> mTimes;
};

} // namespace varnholt::bench
