// Scripts: any text run by the script runner on a small game from a fresh start, with at most
// sixty frames a script (after them the game quits, which ends every waiting command).
#include <sstream>

#include "engine/automation/script_runner.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto engine = nw::fuzz::QuietEngine(NW_FUZZ_FIXTURE_GAME);
    constexpr int kFrames = 60;
    static const std::string scene = R"({"objects": [
        {"name": "Marker", "position": [1, 2, 3], "components": [{"type": "Text", "text": "zero"},
            {"type": "AudioSource"}, {"type": "Animator"}]},
        {"name": "Two Words", "children": [{"name": "Child"}]}]})";
    nw::fuzz::ClearWorld(*engine);
    engine->App().quit = false;
    engine->GetClock().timeScale = 1;
    engine->SetFrameStep(1.0 / 60.0);
    std::string problem;
    engine->LoadSceneFromText("zero", scene, problem);
    int frames = 0;
    std::ostringstream out, err;
    nw::ScriptRunner runner(*engine, out, err, [&] {
        if (++frames > kFrames) engine->Quit();
        else engine->RunFrame();
    });
    runner.RunText(nw::fuzz::Text(data, size), "fuzz.nws");
    return 0;
}
