// Scripts: any text run by the script runner on a small game from a fresh start, with at most
// sixty frames a script (after them the game quits, which ends every waiting command).
#include <sstream>

#include "engine/automation/script_runner.h"
#include "engine/core/json_value.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto engine = nw::fuzz::QuietEngine(NW_FUZZ_FIXTURE_GAME);
    constexpr int kFrames = 60;
    static const std::string scene = R"({"objects": [
        {"name": "Marker", "position": [1, 2, 3], "components": [{"type": "Text", "text": "zero"},
            {"type": "AudioSource"}, {"type": "Animator"}]},
        {"name": "Two Words", "children": [{"name": "Child"}]}]})";
    // Read once: the scene is the same for every input, only its objects are made anew.
    static const nw::Value sceneDoc = [] {
        nw::Value doc;
        std::string error;
        nw::ParseJson(scene, doc, error);
        return doc;
    }();
    nw::fuzz::ClearWorld(*engine);
    nw::fuzz::ResetServices(*engine);
    std::string problem;
    engine->LoadSceneFromValue("zero", "scene \"zero\"", sceneDoc, problem);
    int frames = 0;
    std::ostringstream out, err;
    nw::ScriptRunner runner(*engine, out, err, [&] {
        if (++frames > kFrames) engine->Quit();
        else engine->RunFrame();
    });
    runner.RunText(nw::fuzz::Text(data, size), "fuzz.nws");
    return 0;
}
