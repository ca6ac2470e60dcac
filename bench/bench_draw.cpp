// Figures for the draw with the real generator: whole tickets, and the
// re-seed that comes before every value.
#include "draw/draw.h"
#include "runtime/generator.h"

#include <benchmark/benchmark.h>

namespace {

using orsavel::runtime::String;

// Takes the draw's text and throws it away; DoNotOptimize on the index and the text's data keeps
// the number-to-text work from being optimised out.
class DiscardingBoxes final : public orsavel::draw::NumberBoxes {
public:
    void setText(std::int16_t index, const String& text) override
    {
        benchmark::DoNotOptimize(index);
        benchmark::DoNotOptimize(text.data());
    }
};

void BM_Ticket(benchmark::State& state)
{
    orsavel::runtime::SystemGenerator generator;
    DiscardingBoxes boxes;
    for (auto _ : state)
        orsavel::draw::drawTicket(generator, boxes);
    // kIsRate divides the iteration count by the elapsed time, so this reports tickets per second.
    state.counters["tickets/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ticket);

// Times re-seeding alone; drawTicket calls it before every value, redraws included.
void BM_Reseed(benchmark::State& state)
{
    orsavel::runtime::SystemGenerator generator;
    for (auto _ : state)
        generator.reseed();
}
BENCHMARK(BM_Reseed);

void BM_NextValue(benchmark::State& state)
{
    orsavel::runtime::SystemGenerator generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.next());
}
BENCHMARK(BM_NextValue);

} // namespace

BENCHMARK_MAIN();
