// Cost of the short number labels drawn by counters and shop prices (ns per call).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "helpers/NumberExtensions.h"

using Tavik::Helpers::NumberExtensions;

namespace {

// A spread of magnitudes so every band and both the whole and the scaled paths are timed.
constexpr std::int64_t kInt64Values[] = {7, 999, 1500, 123456, 2000000, 123456789, 1000000000000, 2500000000000000};
constexpr float kFloatValues[] = {7.4f, 999.6f, 1500.0f, 1999.9f, 123456.0f, 2000000.0f, 123456789.0f, 3e9f};

void BM_ToUnitStringInt64(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberExtensions::ToUnitString(kInt64Values[i]));
        i = (i + 1) % std::size(kInt64Values);
    }
}
BENCHMARK(BM_ToUnitStringInt64);

void BM_ToUnitStringFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberExtensions::ToUnitString(kFloatValues[i]));
        i = (i + 1) % std::size(kFloatValues);
    }
}
BENCHMARK(BM_ToUnitStringFloat);

void BM_ToUnitStringUInt64(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberExtensions::ToUnitString(static_cast<std::uint64_t>(kInt64Values[i])));
        i = (i + 1) % std::size(kInt64Values);
    }
}
BENCHMARK(BM_ToUnitStringUInt64);

}  // namespace
