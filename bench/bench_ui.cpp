// The interface's frame on a canvas of 200 buttons (a sliced panel and a label each) whose
// labels hold 3,000 glyphs of mixed scripts (the twelve languages of the game, with colour
// markup): the input step and the layout with its draw list, as the engine runs them once a frame.
// "steady" changes nothing between frames; "relabelled" gives every label new text each frame
// (each is shaped again). "allocations" counts heap allocations per frame after the warm-up,
// the C libraries' included (steady frames should read 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/ui/text/text_layout.h"
#include "game/game_types.h"
#include "tests/engine/ui/text/counting_allocator.h"

namespace nw {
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

constexpr int kWidgets = 200, kGlyphs = 3000;

// The longest start of a sentence (whole characters) that lays out in at most `most` glyphs.
std::string Label(text::TextEngine& engine, int i, int most) {
    const std::string sentence = kSentences[i % std::size(kSentences)];
    text::TextLayout layout;
    std::string best;
    for (size_t n = 1; n <= sentence.size(); ++n) {
        if (n < sentence.size() && (static_cast<unsigned char>(sentence[n]) & 0xC0) == 0x80) continue;  // inside a character
        const std::string start = sentence.substr(0, n);
        engine.Layout(start, {}, 0, 0, layout);
        if (static_cast<int>(layout.glyphs.size()) > most) break;
        best = start;
    }
    return best;
}

std::string Canvas(const std::vector<std::string>& labels) {
    std::string s = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], "children": [)";
    for (int i = 0; i < kWidgets; ++i) {
        if (i) s += ", ";
        const int col = i % 10, row = i / 10;
        Value text(labels[static_cast<size_t>(i)]);
        s += R"({"name": "W)" + std::to_string(i) + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
            "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [)" + std::to_string(8 + col * 127) + ", " +
             std::to_string(-8 - row * 35) + R"(], "sizeDelta": [120, 32]}, {"type": "Image", "sprite": "panel",
            "imageType": "Sliced", "color": [0.2, 0.2, 0.25, 1]}, {"type": "Button"}], "children": [{"name": "Label",
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -4]},
            {"type": "Text", "fontSize": 14, "alignment": "MiddleCenter", "text": )" + FormatValue(text) + "}]}]}";
    }
    return s + "]}]}";
}

struct Fixture {
    Engine engine;
    std::vector<Text*> labels;
    std::vector<std::string> texts, others;
    explicit Fixture(EngineOptions o) : engine(std::move(o)) {
        std::vector<std::string> problems;
        engine.LoadProject(problems);
        auto measure = text::TextEngine::Create(problems);
        // Sixteen glyphs a label at most, until the 3,000 are shared out.
        int left = kGlyphs;
        text::TextLayout laid;
        for (int i = 0; i < kWidgets; ++i) {
            const int most = std::min(16, left - (kWidgets - 1 - i));
            texts.push_back(Label(*measure, i, most));
            measure->Layout(texts.back(), {}, 0, 0, laid);
            left -= static_cast<int>(laid.glyphs.size());
            others.push_back(Label(*measure, i + 5, static_cast<int>(laid.glyphs.size())));
        }
        std::string problem;
        if (!engine.LoadSceneFromText("bench-ui", Canvas(texts), problem)) throw std::runtime_error(problem);
        for (int i = 0; i < kWidgets; ++i) {
            labels.push_back(engine.GetWorld().Find("Canvas/W" + std::to_string(i) + "/Label")->GetComponent<Text>());
        }
        for (int i = 0; i < 3; ++i) engine.RunFrame();
    }
};

EngineOptions Quiet() {
    RegisterGameTypes();
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.echoLog = false;
    return o;
}

void Report(benchmark::State& state, Fixture& f, long allocations) {
    size_t glyphs = 0;
    for (const UiBatch& b : f.engine.Interface().DrawList().batches) glyphs += b.kind == UiTextureKind::Glyphs ? b.count : 0;
    state.counters["glyphs"] = double(glyphs);
    state.counters["quads"] = double(f.engine.Interface().DrawList().quads.size());
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void BM_InterfaceFrame(benchmark::State& state) {
    const bool relabel = state.range(0) != 0;
    Fixture f(Quiet());
    UiSystem& ui = f.engine.Interface();
    UiFrameInput input;
    input.pointers.mouse = {640, 360};
    input.navigation.realStep = 1 / 60.0f;
    long allocations = 0, frame = 0;
    for (auto _ : state) {
        if (relabel) {
            const auto& now = ++frame % 2 ? f.others : f.texts;
            for (size_t i = 0; i < f.labels.size(); ++i) f.labels[i]->text = now[i];
        }
        const long before = text::testing::allocationCount;
        ui.HandleInput(input, 1280, 720);
        ui.LayOut(1280, 720);
        allocations += text::testing::allocationCount - before;
    }
    Report(state, f, allocations);
}
BENCHMARK(BM_InterfaceFrame)->ArgName("relabelled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw

BENCHMARK_MAIN();
