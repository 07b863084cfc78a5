#pragma once

// Per-call latencies for benchmarks that time one call per iteration by hand
// (UseManualTime): besides Google Benchmark's mean, the median, the 90th
// percentile and the slowest call are reported as counters, in microseconds.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

class LatencySamples {
public:
    using Clock = std::chrono::steady_clock;

    void add(benchmark::State& state, Clock::time_point start, Clock::time_point end) {
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        samples_.push_back(seconds);
    }

    void report(benchmark::State& state) {
        if (samples_.empty()) {
            return;
        }
        std::sort(samples_.begin(), samples_.end());
        const auto at = [this](double fraction) {
            const auto index = static_cast<std::size_t>(fraction * double(samples_.size() - 1));
            return samples_[index] * 1e6;
        };
        state.counters["median_us"] = at(0.5);
        state.counters["p90_us"] = at(0.9);
        state.counters["max_us"] = samples_.back() * 1e6;
        state.counters["calls"] = double(samples_.size());
    }

private:
    std::vector<double> samples_;
};
