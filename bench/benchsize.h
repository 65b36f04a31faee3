#pragma once
// How large a benchmark runs. The test build runs every benchmark once at a tiny size
// (ZORVAN_BENCH_TINY=1, set by its test entry in bench/CMakeLists.txt), so that each keeps
// building and running to its end; figures come from the release build of `make bench`.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline bool tiny()
{
    static const bool on = [] {
        const char *value = std::getenv("ZORVAN_BENCH_TINY");
        return value && *value && *value != '0';
    }();
    return on;
}

// `full` when measuring, `small` in the tiny run.
template <typename T>
inline T size(T full, T small)
{
    return tiny() ? small : full;
}

// A benchmark's repetitions and fixed iteration counts: one each in the tiny run.
inline int repetitions(int n) { return tiny() ? 1 : n; }
inline benchmark::IterationCount iterations(benchmark::IterationCount n) { return tiny() ? 1 : n; }
// A benchmark's own least measuring time, in seconds; the tiny run takes one iteration.
inline double minTime(double seconds) { return tiny() ? 1e-6 : seconds; }

} // namespace bench
