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

// One load (a scene with its template copies, or one copy made at run time) builds at most this
// many objects: templates holding copies of templates multiply, and twelve of six copies each
// would ask for 6^11. The largest scene the game ships builds a few hundred.
inline constexpr int kMaxObjectsPerLoad = 100000;
// A copy made at run time is refused when it would take the world past this many objects.
inline constexpr int kMaxLiveObjects = 500000;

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
