// What the box map pays per tile and frame for its colours.
#include "core/classify/Kind.h"
#include "style/ColorMath.h"
#include "style/KindStyle.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace nookly {

namespace {

void DarkToneKindColour(benchmark::State& state)
{
    std::uint32_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(darkTone(kindHex(allKinds[i++ % allKinds.size()])));
}
BENCHMARK(DarkToneKindColour);

void DarkToneCachedTint(benchmark::State& state)
{
    std::uint32_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(darkTone(0x204060 + (i++ % 64)));
}
BENCHMARK(DarkToneCachedTint)->ThreadRange(1, 4);

void DarkToneFirstTime(benchmark::State& state)
{
    std::uint32_t v = 0x100000;
    for (auto _ : state)
        benchmark::DoNotOptimize(darkTone(v++)); // a new value each time: derived, then stored
}
BENCHMARK(DarkToneFirstTime);

void ShadeAndInk(benchmark::State& state)
{
    double a = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shade(0xB7A5F4, a));
        benchmark::DoNotOptimize(inkOn(0xB7A5F4, a, true));
        a = a > 0.85 ? 0 : a + 0.01;
    }
}
BENCHMARK(ShadeAndInk);

} // namespace

} // namespace nookly
