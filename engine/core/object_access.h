// The engine's door to the private bookkeeping of objects and components. Only engine/core
// includes this; components see the public parts of platform/scene.h alone.
#pragma once

#include "platform/scene.h"

namespace nw {

// Reads and writes private fields without the checks or notifications of the public calls:
// SetTagRaw does not go through World::SetTag, and SetEnabledRaw changes the flag alone. The
// caller must keep the World's own records in step.
struct ObjectAccess {
    // The caller owns the returned object.
    static GameObject* NewObject() { return new GameObject(); }
    static void SetHandle(GameObject& o, Handle h) { o.handle_ = h; }
    static void SetLive(GameObject& o, bool live) { o.live_ = live; }
    static bool IsLive(const GameObject& o) { return o.live_; }
    static void SetPendingDestroy(GameObject& o, bool p) { o.pendingDestroy_ = p; }
    static void SetPersistent(GameObject& o, bool p) { o.persistent_ = p; }
    static bool IsPersistent(const GameObject& o) { return o.persistent_; }
    static void SetActiveSelfRaw(GameObject& o, bool a) {
        o.activeSelf_ = a;
        o.RefreshActiveInHierarchy();
    }
    static void SetTagRaw(GameObject& o, std::string tag) { o.tag_ = std::move(tag); }
    static std::vector<GameObject*>& Children(GameObject& o) { return o.children_; }
    // Changes only the child's side of the link; the Children lists of the old and new parent are
    // the caller's to edit. The local pose stays, so the world pose shifts with the new parent.
    static void SetParentRaw(GameObject& o, GameObject* p) {
        o.parent_ = p;
        o.transform_.Moved();
        o.RefreshActiveInHierarchy();
    }
    static std::vector<std::unique_ptr<Component>>& Components(GameObject& o) {
        return o.components_;
    }

    // Must come before a component is used: Invoke and ReportAuthoringError follow owner_ and
    // type_ unchecked. Both are kept by address and must outlive the component.
    static void Attach(Component& c, GameObject& owner, const TypeInfo& type, Handle h) {
        c.owner_ = &owner;
        c.type_ = &type;
        c.handle_ = h;
    }
    static void SetEnabledRaw(Component& c, bool e) { c.enabled_ = e; }
    static bool& Awoken(Component& c) { return c.awoken_; }
    static bool& Started(Component& c) { return c.started_; }
    static bool& OnEnabledCalled(Component& c) { return c.onEnabledCalled_; }
    static bool& StartQueued(Component& c) { return c.startQueued_; }
    static int& UpdateSlot(Component& c) { return c.updateSlot_; }
    static int& LateUpdateSlot(Component& c) { return c.lateUpdateSlot_; }
    static uint64_t& ReportedFields(const Component& c) { return c.reportedFields_; }
};

}  // namespace nw
