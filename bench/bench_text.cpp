// Cost of shaping and laying out label text, to know whether labels may lay out again every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/arabic_shaper.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"

namespace {

// The fonts the build copies into its assets, read where the Debian packages put them.
const std::filesystem::path FONTS = "/usr/share/fonts";

std::shared_ptr<engine::FontAsset> MixedFont() {
    static std::shared_ptr<engine::FontAsset> font = [] {
        auto latin = engine::FontAsset::Create(FONTS / "truetype/noto/NotoSans-Regular.ttf");
        latin->fallbacks = {engine::FontAsset::Create(FONTS / "truetype/noto/NotoSansArabic-Regular.ttf"),
                            engine::FontAsset::Create(FONTS / "opentype/noto/NotoSansCJK-Regular.ttc")};
        return latin;
    }();
    return font;
}

// 200 characters: English, Russian, Japanese and Arabic sentences of a result screen.
const std::string MIXED =
    "Great run! You watered every plant and collected 2500 gold coins. "
    "Отличный забег! Вы полили все растения. "
    "素晴らしいです！すべての植物に水をあげて、コインを集めました。"
    "رائع! لقد سقيت كل النباتات وجمعت العملات الذهبية في هذا المستوى";

engine::TextLayoutSettings Settings() {
    engine::TextLayoutSettings settings;
    settings.fontSize = 50;
    settings.maxWidth = 900;  // a label across most of the 1080-wide canvas
    return settings;
}

void BM_LayoutMixed200(benchmark::State& state) {
    auto font = MixedFont();
    const auto settings = Settings();
    for (auto _ : state) benchmark::DoNotOptimize(engine::LayoutText(MIXED, *font, settings));
    state.counters["lines"] = static_cast<double>(engine::LayoutText(MIXED, *font, settings).lines.size());
}
BENCHMARK(BM_LayoutMixed200)->Unit(benchmark::kMicrosecond);

void BM_LayoutLatin200(benchmark::State& state) {
    auto font = MixedFont();
    const std::string text(MIXED.substr(0, 60) + MIXED.substr(0, 60) + MIXED.substr(0, 60) +
                           MIXED.substr(0, 20));
    const auto settings = Settings();
    for (auto _ : state) benchmark::DoNotOptimize(engine::LayoutText(text, *font, settings));
}
BENCHMARK(BM_LayoutLatin200)->Unit(benchmark::kMicrosecond);

void BM_ArabicShaperSentence(benchmark::State& state) {
    const std::string arabic = MIXED.substr(MIXED.find("رائع"));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ArabicShaper::Shape(arabic));
}
BENCHMARK(BM_ArabicShaperSentence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
