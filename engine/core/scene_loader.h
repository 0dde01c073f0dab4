// Builds objects from scene and template descriptions. A description that does not load is
// refused whole: nothing of it becomes live, and every problem names file, object path,
// component and field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "platform/math.h"
#include "platform/value.h"

namespace nw {

class SceneLoader {
public:
    SceneLoader(World& world, AssetLibrary& assets) : world_(world), assets_(assets) {}

    // Builds every object of a scene document without making any live. On success `roots` holds
    // the staged roots for World::Commit; on failure nothing remains and `problems` says why.
    bool StageScene(const std::string& file, const Value& doc, std::vector<GameObject*>& roots,
                    std::vector<std::string>& problems);
    // Builds a template at a position and rotation and makes it live (its hooks run).
    GameObject* Instantiate(TemplateAsset& tmpl, Vec3 position, Quat rotation, std::string& problem);
    // Builds and discards, reporting load problems and broken authoring rules (`nightwood --check`).
    void CheckScene(const std::string& file, const Value& doc, std::vector<std::string>& problems);
    void CheckTemplate(TemplateAsset& tmpl, std::vector<std::string>& problems);

private:
    World& world_;
    AssetLibrary& assets_;
};

}  // namespace nw
