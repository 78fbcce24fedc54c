#pragma once
// A figure and its floor timed in turn within the same iterations. This
// shared machine turns fast and slow by a third from one second to the
// next, and each program run lands its memory differently, so a figure and
// a floor timed as benchmarks of their own (even interleaved) came out
// between 0.93x and 1.36x of each other over runs whose instruction counts
// were the same; timed within milliseconds of each other, their medians
// moved by two or three percent from run to run. Each iteration runs both,
// the order alternating (neither always finds the caches as the other left
// them), and the counters are the CPU milliseconds per run of each and
// `ratio`, the figure's over the floor's, of the repetition, after a first
// run of each that is not timed.
#include <benchmark/benchmark.h>

#include <ctime>

namespace bench {

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class Figure, class Floor>
void Paired(benchmark::State& state, Figure figure, Floor floor) {
    // once each untimed: the first run of a repetition pays for memory
    // that the others find ready
    figure();
    floor();
    double figureMs = 0, floorMs = 0;
    bool figureFirst = true;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        if (figureFirst) figure();
        else floor();
        const double t1 = ThreadCpuMs();
        if (figureFirst) floor();
        else figure();
        const double t2 = ThreadCpuMs();
        figureMs += figureFirst ? t1 - t0 : t2 - t1;
        floorMs += figureFirst ? t2 - t1 : t1 - t0;
        figureFirst = !figureFirst;
    }
    const double n = double(state.iterations());
    state.counters["figure_ms"] = figureMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = floorMs > 0 ? figureMs / floorMs : 0;
}

}  // namespace bench
