// The scene-wide lookups, copies and destruction of platform/scene.h, through the world's
// registries (a search costs the matches, not the objects).
#include "engine/core/core.h"
#include "platform/scene.h"

namespace nw {

namespace {
World& W() { return Core::Current().GetWorld(); }
}  // namespace

Component* Scene::FindFirstOfType(TypeId type) { return W().FindFirstOfType(type); }

void Scene::FindAllOfType(TypeId type, std::vector<Component*>& out) {
    out.clear();
    for (Component* c : W().ComponentsOfType(type)) {
        if (c->GetGameObject().ActiveInHierarchy()) out.push_back(c);
    }
}

GameObject* Scene::FindWithTag(std::string_view tag) { return W().FindWithTag(tag); }
GameObject* Scene::Find(std::string_view path) { return W().Find(path); }

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
    return Core::Current().Instantiate(tmpl, position, rotation);
}

void Scene::Destroy(GameObject& obj) { W().Destroy(obj); }
void Scene::DontDestroyOnLoad(GameObject& obj) { W().MarkPersistent(obj); }
int Scene::ObjectCount() { return W().ObjectCount(); }

}  // namespace nw
