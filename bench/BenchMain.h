#pragma once
// The benchmarks' main: the game's types registered as the game does at
// start, then `before` (a benchmark's own set-up), then the runs.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/App.h"

namespace ct::bench {

inline int Main(int argc, char** argv, const std::function<void()>& before = {}) {
    if (!RegisterAllTypes()) return 1;
    if (before) before();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace ct::bench
