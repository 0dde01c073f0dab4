// Laying out 3,000 glyphs of mixed scripts (the twelve languages of the game, with colour
// markup) as labels of up to 150 glyphs, at label widths of 160, 320 and 640 pixels and unwrapped.
// "per_glyph" is the cost of one glyph; "allocations" counts heap allocations per pass after
// the warm-up, the C libraries' included (it should read 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ui/text/text_layout.h"
#include "tests/engine/ui/text/counting_allocator.h"

namespace nw::text {
namespace {

constexpr const char* kSentences[] = {
    "The night is dark and the forest is quiet.",
    "La noche es oscura y el bosque está en silencio.",
    "夜色深沉，森林一片寂静。",
    "Đêm tối và khu rừng thật yên tĩnh.",
    "الليل مظلم والغابة هادئة.",
    "<color=red>La nuit est sombre</color> et la forêt est silencieuse.",
    "Ночь темна, и лес безмолвен.",
    "밤은 어둡고 숲은 고요하다.",
    "กลางคืนมืดและป่าเงียบสงบ",
    "夜は暗く、森は静まり返っている。",
    "La notte è buia e la foresta è silenziosa.",
    "<color=#ffcc00>A noite está escura</color> e a floresta está silenciosa.",
};

constexpr size_t kGlyphs = 3000, kGlyphsPerLabel = 150;

// Labels of up to 150 glyphs, each its sentences in turn from its own starting language, until
// they hold 3,000 glyphs together.
std::vector<std::string> MakeLabels(TextEngine& engine) {
    std::vector<std::string> labels;
    TextLayout layout;
    size_t total = 0;
    for (size_t first = 0; total < kGlyphs; ++first) {
        std::string text, longer;
        size_t glyphs = 0;
        for (size_t s = first; total + glyphs < kGlyphs; ++s) {
            longer = text.empty() ? std::string() : text + ' ';
            longer += kSentences[s % std::size(kSentences)];
            engine.Layout(longer, {}, 0, 0, layout);
            if (layout.glyphs.size() > kGlyphsPerLabel && !text.empty()) break;
            text = longer;
            glyphs = layout.glyphs.size();
        }
        total += glyphs;
        labels.push_back(std::move(text));
    }
    return labels;
}

void BM_LayoutMixedScripts(benchmark::State& state) {
    std::vector<std::string> problems;
    auto engine = TextEngine::Create(problems);
    const std::vector<std::string> labels = MakeLabels(*engine);
    const auto width = float(state.range(0));
    TextStyle style;
    style.pixelSize = 24;
    std::vector<TextLayout> layouts(labels.size());
    const auto pass = [&] {
        size_t glyphs = 0;
        for (size_t l = 0; l < labels.size(); ++l) {
            engine->Layout(labels[l], style, width, 0, layouts[l]);
            glyphs += layouts[l].glyphs.size();
        }
        return glyphs;
    };
    const size_t glyphs = pass();  // rasterises and grows every buffer once
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing::allocationCount;
        benchmark::DoNotOptimize(pass());
        allocations += testing::allocationCount - before;
    }
    state.counters["glyphs"] = double(glyphs);
    state.counters["per_glyph"] =
        benchmark::Counter(double(glyphs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayoutMixedScripts)->Arg(160)->Arg(320)->Arg(640)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw::text

BENCHMARK_MAIN();
