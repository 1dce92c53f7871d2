// One recognition of a drawn stroke against libraries of 16, 160 and 1,600 examples (the
// sixteen shapes, several drawings of each): the cost should grow linearly with the library.
#include <benchmark/benchmark.h>

#include "game/gestures/dollar_recognizer.h"
#include "gesture_strokes.h"

namespace {

void BM_Recognize(benchmark::State& state) {
    const auto& names = gesture_strokes::ShapeNames();
    gesture_strokes::Rng rng(1);
    gesture_strokes::Variation variation;
    DollarRecognizer recognizer;
    for (int i = 0; i < state.range(0); ++i) {
        const std::string& name = names[i % names.size()];
        recognizer.SavePattern(name, gesture_strokes::DrawShape(name, variation, rng));
    }
    const std::vector<engine::Vec2> stroke = gesture_strokes::DrawShape("pigtail", variation, rng);
    for (auto _ : state) benchmark::DoNotOptimize(recognizer.Recognize(stroke));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Recognize)
    ->Arg(16)
    ->Arg(160)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Normalising the stroke alone, the part that does not depend on the library.
void BM_NormaliseStroke(benchmark::State& state) {
    gesture_strokes::Rng rng(2);
    const std::vector<engine::Vec2> stroke = gesture_strokes::DrawShape("star", {}, rng);
    for (auto _ : state) benchmark::DoNotOptimize(DollarRecognizer::Unistroke("star", 0, stroke));
}
BENCHMARK(BM_NormaliseStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
