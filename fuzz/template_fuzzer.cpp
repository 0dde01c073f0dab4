// Template files: {"object": ...} checked as `--check` does, then copied at run time and the
// copy removed. The template is the fuzzer's own, never added to the library, so nothing piles
// up from one input to the next.
#include "engine/core/json_value.h"
#include "engine/core/scene_loader.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto engine = nw::fuzz::QuietEngine(NW_GAME_DIR);
    nw::Value doc;
    std::string error;
    if (!nw::ParseJson(nw::fuzz::Text(data, size), doc, error) || !doc.IsObject()) return 0;
    const nw::Value* object = doc.Find("object");
    if (!object || !object->IsObject()) return 0;
    nw::TemplateAsset tmpl;
    tmpl.name = "fuzz";
    tmpl.description = *object;
    nw::SceneLoader loader(engine->GetWorld(), engine->GetAssets());
    std::vector<std::string> problems;
    loader.CheckTemplate(tmpl, problems);
    std::string problem;
    if (loader.Instantiate(tmpl, {1, 2, 3}, nw::Quat::Identity(), problem)) engine->RunFrame();
    nw::fuzz::ClearWorld(*engine);
    nw::fuzz::ResetServices(*engine);
    return 0;
}
