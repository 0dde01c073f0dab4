// GameObject and the handle lookups behind Ref<T> (platform/scene.h), answered by the running
// core's world.
#include "engine/core/core.h"
#include "platform/scene.h"

namespace nw {

void* detail::Resolve(Handle h, TypeId type) {
    Core* core = Core::CurrentOrNull();
    return core ? core->GetWorld().Resolve(h, type) : nullptr;
}

std::span<Component* const> detail::ComponentsOfType(TypeId type) {
    return Core::Current().GetWorld().ComponentsOfType(type);
}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) { Core::Current().GetWorld().SetTag(*this, std::move(tag)); }

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Unchanged here means unchanged below: each child's flag depends only on this one and its own.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) { Core::Current().GetWorld().SetActive(*this, active); }

Component* GameObject::GetComponentOfType(TypeId type) const {
    for (const auto& c : components_) {
        if (c->Type().id == type) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

}  // namespace nw
