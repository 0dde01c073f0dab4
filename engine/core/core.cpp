#include "engine/core/core.h"

#include <algorithm>

#include "engine/core/json_value.h"
#include "platform/math.h"

namespace nw {

Core::Core(bool echoLog) : scheduler_(world_), loader_(world_, assets_) {
    log_.echo = echoLog;
    world_.onComponentFreed = [this](Component& c) { scheduler_.Forget(c.GetHandle()); };
    world_.onError = [this](const std::string& e) { log_.Write(Log::Level::Error, e); };
    scheduler_.onError = [this](const std::string& e) { log_.Write(Log::Level::Error, e); };
}

Core::~Core() {
    // The scheduler goes before the world (it is declared after it); the world's last objects
    // must not report to it on their way out, and nothing is left to schedule anyway.
    world_.onComponentFreed = nullptr;
}

bool Core::LoadProject(const std::string& gameDir, std::vector<std::string>& problems) {
    size_t before = problems.size();
    bool ok = assets_.LoadProject(gameDir, problems);
    for (size_t i = before; i < problems.size(); ++i) log_.Write(Log::Level::Error, problems[i]);
    clock_.fixedDeltaTime = assets_.FixedDeltaTime();
    return ok;
}

void Core::Reseed(uint64_t seed) { Random::InitState(seed); }

void Core::RequestScene(std::string_view name) {
    if (assets_.BuildIndex(name) < 0) {
        log_.Write(Log::Level::Error, "LoadScene: there is no scene \"" + std::string(name) + "\" in the build list");
        return;
    }
    requestedScene_ = std::string(name);
    sceneRequested_ = true;
}

bool Core::TakeSceneRequest(std::string& name) {
    if (!sceneRequested_) return false;
    sceneRequested_ = false;
    name = requestedScene_;
    return true;
}

GameObject* Core::Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
    // Every Template the engine hands out is a TemplateAsset of its library.
    auto& t = const_cast<TemplateAsset&>(static_cast<const TemplateAsset&>(tmpl));
    std::string problem;
    GameObject* obj = loader_.Instantiate(t, position, rotation, problem);
    if (!obj) log_.Write(Log::Level::Error, "Instantiate: " + problem);
    return obj;
}

std::vector<std::string> Core::CheckAll() {
    std::vector<std::string> problems;
    for (const auto& scene : assets_.BuildList()) {
        std::string file = assets_.ScenePath(scene);
        Value doc;
        std::string error;
        if (!ParseJsonFile(file, doc, error)) {
            problems.push_back(file + ": " + error);
            continue;
        }
        loader_.CheckScene(file, doc, problems);
    }
    for (const auto& name : assets_.TemplateNamesOnDisk()) {
        std::string error;
        TemplateAsset* t = assets_.FindTemplate(name, error);
        if (!t) {
            problems.push_back(error);
            continue;
        }
        loader_.CheckTemplate(*t, problems);
    }
    // A template is checked once per use and once on its own; say each problem once.
    std::vector<std::string> unique;
    for (auto& p : problems) {
        if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(p);
    }
    return unique;
}

}  // namespace nw
