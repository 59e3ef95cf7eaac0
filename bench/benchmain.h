#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace varnholt::bench {

/// Initialises Google Benchmark with defaults for a shared, noisy machine (repetitions
/// interleaved at random, medians shown); flags on the command line come later and win.
/// False when the command line holds an unknown flag.
inline bool initialize(int argc, char** argv, int repetitions, const char* minTime) {
    static std::vector<std::string> defaults;
    defaults = {
        "--benchmark_repetitions=" + std::to_string(repetitions),
        std::string("--benchmark_min_time=") + minTime,
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_display_aggregates_only=true",
    };
    static std::vector<char*> args;
    args = {argv[0]};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

} // namespace varnholt::bench
