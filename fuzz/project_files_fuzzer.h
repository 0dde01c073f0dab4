// The project's own files (project.json, the build list, an asset file) read from a scratch
// game folder that holds the input as the file under test and small good files besides, then
// every scene of the build list and every template checked, as a start and `--check` do.
#pragma once

#include "engine/core/core.h"
#include "fuzz/fuzz_support.h"

namespace nw::fuzz {

// `check`: also check every scene and template, which an asset file alone hardly changes.
inline int ReadProjectWith(const char* file, const uint8_t* data, size_t size, bool check = true) {
    static const std::string dir = [] {
        const std::string d = ScratchFolder() + "/game";
        WriteFile(d + "/project.json", R"({"layers": ["Default", "Player"], "rayIgnoreLayer": "Default"})");
        WriteFile(d + "/scenes/build.json", R"({"scenes": ["home", "extra/away.json"], "templateFolders": ["extra"]})");
        WriteFile(d + "/scenes/home.json", R"({"objects": [{"name": "Home", "components": [{"type": "Text"}]}]})");
        WriteFile(d + "/extra/away.json", R"({"objects": [{"template": "post", "name": "Post"}]})");
        WriteFile(d + "/extra/post.json", R"({"object": {"name": "Post", "layer": "Player"}})");
        WriteFile(d + "/assets/materials.json", R"({"type": "Material", "assets": [{"name": "bark"}]})");
        return d;
    }();
    WriteFile(dir + "/" + file, Text(data, size));
    RegisterTypesOnce();
    // The core alone: what a start reads and `--check` judges, without the engine around it.
    Core core(false);
    core.GetLog().keep = 64;
    std::vector<std::string> problems;
    core.LoadProject(dir, problems);
    if (check) core.CheckAll();
    return 0;
}

}  // namespace nw::fuzz
