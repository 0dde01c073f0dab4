// Scene files: the loader over any text, as `nightwood --check` and a scene change read them,
// and two frames of whatever loads (its components' creation, first frames and generators).
#include "engine/core/json_value.h"
#include "engine/core/scene_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto engine = nw::fuzz::QuietEngine(NW_GAME_DIR);
    const std::string_view text = nw::fuzz::Text(data, size);
    // The text is read once: the load takes the value just checked. Text that is not JSON is
    // refused by the same reader the load would use, so it goes no further.
    nw::Value doc;
    std::string error;
    std::string problem;
    bool loaded = false;
    if (nw::ParseJson(text, doc, error)) {
        std::vector<std::string> problems;
        nw::SceneLoader(engine->GetWorld(), engine->GetAssets()).CheckScene("fuzz.json", doc, problems);
        loaded = engine->LoadSceneFromValue("fuzz", "scene \"fuzz\"", doc, problem);
    }
    if (loaded) {
        engine->RunFrame();
        engine->RunFrame();
    }
    nw::fuzz::ClearWorld(*engine);
    nw::fuzz::ResetServices(*engine);
    return 0;
}
