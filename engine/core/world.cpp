/*
 * Runs scene objects from staged building to their freeing. CreateStaged and AddComponentStaged
 * build objects that no query finds; Commit then registers them and runs their first hooks, or
 * DiscardStaged drops them without any. While live, components enter the update lists and the
 * start queue as they are enabled. Destroy only marks and queues, and FlushDestroyed later runs
 * the last hooks and frees. owned_ holds the objects themselves and the other tables only raw
 * pointers, so an object must leave those tables before it leaves owned_.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_set>

#include "engine/core/object_access.h"

namespace nw {

namespace {
int& UpdateSlotOf(Component& c) { return ObjectAccess::UpdateSlot(c); }
int& LateUpdateSlotOf(Component& c) { return ObjectAccess::LateUpdateSlot(c); }
constexpr TypeId kObjectType = TypeIdOf<GameObject>();
}  // namespace

World::World() : updates_(&UpdateSlotOf), lateUpdates_(&LateUpdateSlotOf) {
    slots_.emplace_back();  // index 0 is never handed out, so a default Handle is empty
}

World::~World() {
    // Tear down without hooks: the engine is going away, nothing may run any more.
    for (auto& obj : owned_) {
        // The callback runs while every object still exists, because owned_ is cleared only after
        // the loops.
        for (auto& c : ObjectAccess::Components(*obj)) {
            if (onComponentFreed) onComponentFreed(*c);
        }
    }
    owned_.clear();
}

// Stops an exception at the hook that threw it, so the walk goes on with the next component. The
// component is read again for the message, so it must outlive f.
template <class F>
void World::Guard(Component& c, const char* moment, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        if (onError) {
            onError(c.GetGameObject().Path() + ":" + c.Type().name + " threw in " + moment + ": " +
                    e.what());
        }
    } catch (...) {
        if (onError) onError(c.GetGameObject().Path() + ":" + c.Type().name + " threw in " + moment);
    }
}

// ---- handles ----

Handle World::Allocate(void* target, TypeId type) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation that Free left in it: index 5 freed at generation 1
        // is handed out next as index 5, generation 2.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after the possible emplace_back, which may move the whole array.
    Slot& s = slots_[index];
    s.target = target;
    s.type = type;
    return {index, s.generation};
}

void World::Free(Handle h) {
    if (!h || h.index >= slots_.size()) return;
    Slot& s = slots_[h.index];
    // Makes a second Free of the same handle do nothing. Otherwise the index would enter
    // freeSlots_ twice and two targets would share one slot.
    if (s.generation != h.generation) return;
    s.target = nullptr;
    s.type = nullptr;
    ++s.generation;  // every Ref still holding the old generation now reads as empty
    freeSlots_.push_back(h.index);
}

void* World::Resolve(Handle h, TypeId type) const {
    if (!h || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    if (s.generation != h.generation || !s.target) return nullptr;
    // A null type asks for a component of whatever type. Objects are held back because RunStarts
    // casts the result to Component*, which would be wrong for a GameObject.
    if (type == nullptr) return s.type == kObjectType ? nullptr : s.target;
    return s.type == type ? s.target : nullptr;
}

// ---- building ----

GameObject& World::CreateStaged(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(ObjectAccess::NewObject());
    GameObject& ref = *obj;
    ref.SetName(std::move(name));
    ObjectAccess::SetHandle(ref, Allocate(&ref, kObjectType));
    // The parent lists the new child at once, even when the parent is already live, which is why
    // DiscardStaged has to unlink it again. A staged object without a parent enters roots_ only in
    // Commit.
    if (parent) {
        ObjectAccess::SetParentRaw(ref, parent);
        ObjectAccess::Children(*parent).push_back(&ref);
    }
    owned_.push_back(std::move(obj));
    return ref;
}

Component& World::AddComponentStaged(GameObject& obj, const TypeInfo& type) {
    std::unique_ptr<Component> c(type.create());
    Component& ref = *c;
    // The component gets its owner, type and handle here, before any hook can run. The object's
    // component list then owns it.
    ObjectAccess::Attach(ref, obj, type, Allocate(&ref, type.id));
    ObjectAccess::Components(obj).push_back(std::move(c));
    return ref;
}

// Covers the whole subtree, so Commit must be given only the top object of each staged tree. A
// root that lies inside another would be counted and listed twice.
void World::Register(GameObject& obj) {
    ObjectAccess::SetLive(obj, true);
    ++liveObjects_;
    if (!obj.Tag().empty()) byTag_[obj.Tag()].push_back(&obj);
    for (auto& c : ObjectAccess::Components(obj)) byType_[c->Type().id].push_back(c.get());
    for (GameObject* child : obj.Children()) Register(*child);
}

void World::Commit(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) {
        Register(*r);
        if (!r->Parent()) roots_.push_back(r);
    }
    // Everything is findable before the first "at creation" runs.
    for (GameObject* r : roots) {
        // Asked again for each root, since hooks of an earlier root may have destroyed this one or
        // switched it off. If they already activated it, the Awoken and OnEnabledCalled flags keep
        // its hooks from running twice.
        if (ObjectAccess::IsLive(*r) && !r->IsPendingDestroy() && r->ActiveInHierarchy()) {
            ActivateTree(*r);
        }
    }
}

void World::DiscardStaged(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectSubtree(*r, all);
    for (GameObject* o : all) {
        // Handles given out during building now resolve to null. The tag and type tables need no
        // work, because staged objects never entered them.
        for (auto& c : ObjectAccess::Components(*o)) Free(c->GetHandle());
        Free(o->GetHandle());
    }
    for (GameObject* r : roots) {
        // Only the roots can hang under an object that survives; every other parent in the subtree
        // goes too.
        if (GameObject* p = r->Parent()) {
            auto& siblings = ObjectAccess::Children(*p);
            siblings.erase(std::remove(siblings.begin(), siblings.end(), r), siblings.end());
        }
    }
    // Sorted, so a refused load of many objects costs n log n, not n squared.
    std::sort(all.begin(), all.end());
    std::erase_if(owned_, [&](const std::unique_ptr<GameObject>& o) {
        return std::binary_search(all.begin(), all.end(), o.get());
    });
}

// ---- lifecycle ----

void World::EnableComponent(Component& c) {
    if (ObjectAccess::OnEnabledCalled(c)) return;
    // Set before the hook runs, so a nested call from inside OnEnable returns at once.
    // DisableComponent clears it, which pairs each OnEnable with at most one OnDisable.
    ObjectAccess::OnEnabledCalled(c) = true;
    if (c.Type().hasUpdate) updates_.Add(c);
    if (c.Type().hasLateUpdate) lateUpdates_.Add(c);
    // Switching a component off and on before its first frame queues it once. The queue holds
    // handles, not pointers, because the component may be freed before RunStarts gets to it.
    if (!ObjectAccess::Started(c) && !ObjectAccess::StartQueued(c)) {
        ObjectAccess::StartQueued(c) = true;
        startQueue_.push_back(c.GetHandle());
    }
    // Comes last, so that an OnEnable which disables its own component finds it in the lists and
    // takes it out. Listing it afterwards would leave a disabled component being updated.
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!ObjectAccess::OnEnabledCalled(c)) return;
    ObjectAccess::OnEnabledCalled(c) = false;
    // Remove ignores components that are not listed, so the type's update flags need no test. The
    // start queue is left alone, as RunStarts checks the state itself.
    updates_.Remove(c);
    lateUpdates_.Remove(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::ActivateTree(GameObject& obj) {
    // Components are walked by index: a hook may activate or destroy other objects, but
    // components are never added to a live object.
    auto& comps = ObjectAccess::Components(obj);
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!obj.ActiveInHierarchy()) return;  // a hook switched this object off again
        // Awake runs once in a component's life, and also for a disabled component as long as its
        // object is active.
        if (!ObjectAccess::Awoken(c)) {
            ObjectAccess::Awoken(c) = true;
            Guard(c, "Awake", [&] { c.Awake(); });
        }
        // Checked after Awake, which may have disabled the component or switched the object off.
        if (c.Enabled() && obj.ActiveInHierarchy()) EnableComponent(c);
    }
    auto& kids = ObjectAccess::Children(obj);
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* child = kids[i];
        // The parent is asked again before each child, since hooks in an earlier child may have
        // switched it off. Children whose own flag is off stay untouched until SetActive reaches
        // them.
        if (child->ActiveSelf() && obj.ActiveInHierarchy()) ActivateTree(*child);
    }
}

void World::DeactivateTree(GameObject& obj) {
    for (auto& c : ObjectAccess::Components(obj)) DisableComponent(*c);
    for (GameObject* child : obj.Children()) {
        // A child that is off by its own flag was already inactive, so its components have nothing
        // left to disable.
        if (child->ActiveSelf()) DeactivateTree(*child);
    }
}

void World::SetActive(GameObject& obj, bool active) {
    if (obj.ActiveSelf() == active) return;
    bool was = obj.ActiveInHierarchy();
    ObjectAccess::SetActiveSelfRaw(obj, active);
    // On a staged object only the flag is stored; Commit reads it later.
    if (!ObjectAccess::IsLive(obj)) return;
    bool now = obj.ActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no hook runs.
    // ActivateTree picks the flag up when the parent comes on.
    if (was == now) return;
    if (now) ActivateTree(obj);
    else DeactivateTree(obj);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
    if (c.Enabled() == enabled) return;
    ObjectAccess::SetEnabledRaw(c, enabled);
    GameObject& obj = c.GetGameObject();
    if (!ObjectAccess::IsLive(obj) || !obj.ActiveInHierarchy()) return;
    if (enabled) {
        // ActivateTree wakes disabled components too, so this matters when a hook enables a
        // component which that walk has not reached yet.
        if (!ObjectAccess::Awoken(c)) {
            ObjectAccess::Awoken(c) = true;
            Guard(c, "Awake", [&] { c.Awake(); });
        }
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::SetTag(GameObject& obj, std::string tag) {
    if (obj.Tag() == tag) return;
    if (ObjectAccess::IsLive(obj)) {
        // The old tag is the key of the list to leave, so the table is changed before the object's
        // tag. Empty tags are never listed.
        if (!obj.Tag().empty()) std::erase(byTag_[obj.Tag()], &obj);
        if (!tag.empty()) byTag_[tag].push_back(&obj);
    }
    ObjectAccess::SetTagRaw(obj, std::move(tag));
}

bool World::Reparent(GameObject& obj, GameObject* parent) {
    // Starts at the new parent itself, so an object can go neither under itself nor under its own
    // descendant. Such a loop would keep every walk up the parents from ending.
    for (GameObject* p = parent; p; p = p->Parent()) {
        if (p == &obj) return false;
    }
    if (obj.Parent() == parent) return true;
    bool wasActive = obj.ActiveInHierarchy();
    if (GameObject* old = obj.Parent()) {
        std::erase(ObjectAccess::Children(*old), &obj);
    } else {
        std::erase(roots_, &obj);
    }
    ObjectAccess::SetParentRaw(obj, parent);
    if (parent) {
        ObjectAccess::Children(*parent).push_back(&obj);
    } else if (ObjectAccess::IsLive(obj)) {
        roots_.push_back(&obj);
    }
    if (ObjectAccess::IsLive(obj)) {
        // The object's own flag is unchanged, but new ancestors may change the effective state: an
        // active object moved under an inactive one gets OnDisable throughout its active subtree.
        bool now = obj.ActiveInHierarchy();
        if (wasActive && !now) DeactivateTree(obj);
        if (!wasActive && now) ActivateTree(obj);
    }
    return true;
}

void World::MarkPersistent(GameObject& obj) {
    GameObject* root = &obj;
    while (root->Parent()) root = root->Parent();
    // The mark goes on the topmost object because DestroyScene looks only at roots; the whole tree
    // survives with it.
    ObjectAccess::SetPersistent(*root, true);
}

void World::Destroy(GameObject& obj) {
    if (obj.IsPendingDestroy() || !ObjectAccess::IsLive(obj)) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(obj, subtree);
    // The whole subtree is marked, so a later Destroy on a descendant returns early. The reverse
    // order, child first and then parent, queues both, and DestroyBatch sorts that out.
    for (GameObject* o : subtree) ObjectAccess::SetPendingDestroy(*o, true);
    pendingDestroy_.push_back(&obj);
}

void World::CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (GameObject* child : obj.Children()) CollectSubtree(*child, out);
}

void World::FlushDestroyed() {
    // OnDestroy handlers may destroy more; a bounded number of rounds keeps a handler that
    // destroys forever from hanging the frame.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<GameObject*> roots;
        // The swap leaves an empty list for what the handlers destroy, which the next round takes.
        // Whatever remains after the last round waits for the next call.
        roots.swap(pendingDestroy_);
        DestroyBatch(roots);
    }
}

void World::DestroyScene() {
    // Destructions asked for since the last frame ended go first: their objects must not be
    // freed with the scene and then again from the pending list.
    FlushDestroyed();
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_) {
        if (!ObjectAccess::IsPersistent(*r)) {
            std::vector<GameObject*> subtree;
            CollectSubtree(*r, subtree);
            // Marked before any hook runs, so a handler that calls Destroy on one of these objects
            // doesn't queue it for a second freeing.
            for (GameObject* o : subtree) ObjectAccess::SetPendingDestroy(*o, true);
            doomed.push_back(r);
        }
    }
    DestroyBatch(doomed);
    // Handles what the OnDestroy hooks asked for, such as persistent objects that are not part of
    // the batch.
    FlushDestroyed();
}

void World::DestroyBatch(std::vector<GameObject*>& batchRoots) {
    // A root may sit inside another root of the batch; keep only the outermost ones.
    const std::unordered_set<GameObject*> rootSet(batchRoots.begin(), batchRoots.end());
    std::vector<GameObject*> all;
    for (GameObject* r : batchRoots) {
        bool nested = false;
        // If a child and then its parent were destroyed, both are in the batch; the child is
        // collected only through the parent, so it appears once in all.
        for (GameObject* p = r->Parent(); p && !nested; p = p->Parent()) nested = rootSet.count(p) > 0;
        if (!nested) CollectSubtree(*r, all);
    }
    // 1. "Each time disabled", then "when destroyed", for the whole batch, while every object of
    //    the batch is still there: handlers may still read the others.
    for (GameObject* o : all) {
        if (o->ActiveInHierarchy()) {
            for (auto& c : ObjectAccess::Components(*o)) DisableComponent(*c);
        }
    }
    for (GameObject* o : all) {
        for (auto& c : ObjectAccess::Components(*o)) {
            // A component whose object was never active had no Awake, and so gets no OnDestroy.
            if (ObjectAccess::Awoken(*c)) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // 2. Out of every registry and the handle table. Each list the batch touches is filtered
    //    once: a scene of many objects of one type goes in linear time, not quadratic.
    const std::unordered_set<GameObject*> gone(all.begin(), all.end());
    const auto isGone = [&](GameObject* o) { return gone.count(o) > 0; };
    // Has to come before the freeing below, since it reads the objects' tags and the components'
    // owners.
    Unregister(all, isGone);
    for (GameObject* o : all) {
        for (auto& c : ObjectAccess::Components(*o)) {
            // A hook above may have enabled a component again, so it is removed once more before
            // its pointer goes bad.
            updates_.Remove(*c);
            lateUpdates_.Remove(*c);
            if (onComponentFreed) onComponentFreed(*c);
            Free(c->GetHandle());
        }
        Free(o->GetHandle());
        if (ObjectAccess::IsLive(*o)) --liveObjects_;
    }
    // 3. Unlink and free. A parent outside this batch keeps living for now, even one that an
    //    OnDestroy above has just doomed to a later batch: it must not keep a freed child.
    std::unordered_set<GameObject*> parents;
    for (GameObject* r : batchRoots) {
        // A nested root's parent is in the batch itself and is skipped. The set has each surviving
        // parent filtered once, however many children it loses.
        if (GameObject* p = r->Parent(); p && !isGone(p)) parents.insert(p);
    }
    for (GameObject* p : parents) std::erase_if(ObjectAccess::Children(*p), isGone);
    std::erase_if(roots_, isGone);
    // Last, because this frees the objects. isGone compares addresses only and never reads through
    // them.
    std::erase_if(owned_, [&](const std::unique_ptr<GameObject>& o) { return isGone(o.get()); });
}

template <class IsGone>
void World::Unregister(const std::vector<GameObject*>& all, const IsGone& isGone) {
    // Collecting the distinct types and tags first means that a thousand doomed objects with one
    // tag cost a single pass over that tag's list.
    std::unordered_set<TypeId> types;
    std::unordered_set<std::string_view> tags;  // views of the doomed objects' own tags
    for (GameObject* o : all) {
        if (!o->Tag().empty()) tags.insert(o->Tag());
        for (auto& c : ObjectAccess::Components(*o)) types.insert(c->Type().id);
    }
    for (TypeId type : types) {
        if (auto it = byType_.find(type); it != byType_.end()) {
            std::erase_if(it->second, [&](Component* c) { return isGone(&c->GetGameObject()); });
        }
    }
    for (std::string_view tag : tags) {
        if (auto it = byTag_.find(tag); it != byTag_.end()) std::erase_if(it->second, isGone);
    }
}

// ---- frame walks ----

void World::RunStarts() {
    startWork_.clear();
    // A component enabled by a Start hook goes into the now empty queue and waits for the next
    // call. Swapping also lets both vectors keep their memory.
    startWork_.swap(startQueue_);
    for (Handle h : startWork_) {
        auto* c = static_cast<Component*>(Resolve(h, nullptr));
        if (!c) continue;
        // Cleared before the checks below; if it stayed set on a component that is skipped as
        // inactive, EnableComponent would never queue it again.
        ObjectAccess::StartQueued(*c) = false;
        if (ObjectAccess::Started(*c)) continue;
        // Switched off again before its first frame: it starts when next enabled.
        if (!c->IsActiveAndEnabled()) continue;
        // Set before the hook, so a Start that throws is not tried again and the component still
        // gets its updates.
        ObjectAccess::Started(*c) = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
}

void World::RunUpdates() {
    updates_.ForEach([this](Component& c) {
        // A component is listed as soon as it is enabled, but is passed over here until RunStarts
        // has started it.
        if (ObjectAccess::Started(c)) Guard(c, "Update", [&] { c.Update(); });
    });
}

void World::RunLateUpdates() {
    lateUpdates_.ForEach([this](Component& c) {
        if (ObjectAccess::Started(c)) Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
}

void World::CompactLists() {
    // Removals outside a walk leave holes that no ForEach has closed yet.
    updates_.Compact();
    lateUpdates_.Compact();
}

// ---- queries ----

Component* World::FindFirstOfType(TypeId type) const {
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    // The list is in order of registration, so the earliest active one wins.
    for (Component* c : it->second) {
        if (c->GetGameObject().ActiveInHierarchy()) return c;
    }
    return nullptr;
}

std::span<Component* const> World::ComponentsOfType(TypeId type) const {
    auto it = byType_.find(type);
    if (it == byType_.end()) return {};
    // Includes components on inactive objects. The span looks straight into the table, so it must
    // not be kept across a Commit or a flush, which may move or shrink the list.
    return it->second;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

int World::CountTagged(std::string_view tag) const {
    auto it = byTag_.find(tag);
    // Counts inactive objects too, and those marked for destruction until they are flushed.
    return it == byTag_.end() ? 0 : static_cast<int>(it->second.size());
}

GameObject* World::Find(std::string_view path) const { return FindIn(roots_, path); }

GameObject* World::FindIn(std::span<GameObject* const> roots, std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r;
        // For "A/B/C" the head is "A" and FindChild gets "B/C". When several roots are named "A",
        // the search goes on to the next if this one lacks the rest.
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace nw
