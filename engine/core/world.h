// The world: every object that exists, the handle table that makes references safe, the
// per-type and per-tag registries, the lifecycle of components and end-of-frame destruction.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/strings.h"
#include "engine/core/update_list.h"
#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- building (used by the scene loader) ----
    // A new object that is not yet live: it has a handle but is in no registry and no component
    // of it has run. `parent` may be a staged or live object, or nullptr for a root.
    GameObject& CreateStaged(std::string name, GameObject* parent);
    Component& AddComponentStaged(GameObject& obj, const TypeInfo& type);
    // Makes staged roots live: registers them, then runs "at creation" and "each time enabled"
    // over each root's active subtree, in order.
    void Commit(const std::vector<GameObject*>& roots);
    // Frees staged objects without running any hook (a scene that was refused).
    void DiscardStaged(const std::vector<GameObject*>& roots);

    // ---- handles ----
    void* Resolve(Handle h, TypeId type) const;

    // ---- lifecycle ----
    void SetActive(GameObject& obj, bool active);
    void SetComponentEnabled(Component& c, bool enabled);
    void Destroy(GameObject& obj);
    void MarkPersistent(GameObject& obj);
    // Destroys every live root that is not persistent (a scene change), at once.
    void DestroyScene();
    // End of frame: pending destructions (including those requested by OnDestroy handlers).
    void FlushDestroyed();
    void SetTag(GameObject& obj, std::string tag);
    // Moves `obj` under `parent` (nullptr: a root). Refuses to make an object its own ancestor.
    bool Reparent(GameObject& obj, GameObject* parent);

    // ---- frame walks ----
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void CompactLists();

    // ---- queries ----
    Component* FindFirstOfType(TypeId type) const;
    std::span<Component* const> ComponentsOfType(TypeId type) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Live objects carrying `tag`, active or not (those marked for destruction count until the
    // end of the frame).
    int CountTagged(std::string_view tag) const;
    GameObject* Find(std::string_view path) const;
    // The object at `path` ("Player/Camera") below one of `roots`, or nullptr.
    static GameObject* FindIn(std::span<GameObject* const> roots, std::string_view path);
    const std::vector<GameObject*>& Roots() const { return roots_; }
    int ObjectCount() const { return liveObjects_; }
    size_t UpdateCount() const { return updates_.Size(); }

    // Called for each component just before it is freed (pending schedules go with it).
    std::function<void(Component&)> onComponentFreed;
    // Where exceptions escaping a component's hook are reported.
    std::function<void(const std::string&)> onError;

private:
    struct Slot {
        void* target = nullptr;
        TypeId type = nullptr;  // TypeIdOf<GameObject>() or the component's type
        uint32_t generation = 1;
    };
    Handle Allocate(void* target, TypeId type);
    void Free(Handle h);

    void Register(GameObject& obj);
    void ActivateTree(GameObject& obj);    // the subtree became active in the hierarchy
    void DeactivateTree(GameObject& obj);  // the subtree became inactive in the hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out);
    void DestroyBatch(std::vector<GameObject*>& roots);
    // Takes the batch's objects and components out of the tag and type registries.
    template <class IsGone>
    void Unregister(const std::vector<GameObject*>& all, const IsGone& isGone);
    template <class F>
    void Guard(Component& c, const char* moment, F&& f);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // every object, live or staged
    std::vector<GameObject*> roots_;                  // live roots in creation order
    std::unordered_map<TypeId, std::vector<Component*>> byType_;
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byTag_;
    UpdateList updates_;
    UpdateList lateUpdates_;
    std::vector<Handle> startQueue_;
    std::vector<Handle> startWork_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<GameObject*> batch_;
    int liveObjects_ = 0;
};

}  // namespace nw
