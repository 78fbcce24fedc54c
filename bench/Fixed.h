#pragma once
// BENCH_ITERATIONS=n runs a benchmark exactly n times, for an instruction
// counter (valgrind --tool=callgrind, toggled on the measured work) whose
// figures a loaded machine does not blur.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline void Fixed(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("BENCH_ITERATIONS"); n && *n) b->Iterations(std::atoll(n));
}

}  // namespace bench
