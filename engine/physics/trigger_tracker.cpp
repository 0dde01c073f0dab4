/*
 * Compares the overlaps of one physics step with those of the step before and queues what changed
 * as events. A step runs BeginStep, Found and EndStep in that order, after which the new pairs
 * become the basis for the next comparison; RemoveBody ends pairs outside this cycle. Handlers run
 * only from Deliver, which walks the queue by a cursor and offers each event to the components on
 * both sides. RemoveBody reads the same cursor to tell what the handlers have already heard.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <exception>

#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

namespace {

// Widened before the shift, since shifting a 32-bit value by 32 is undefined. Ids 2 and 5 give
// 0x0000000200000005, so keys sort by the lower id first.
uint64_t KeyOf(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }
bool HasId(uint64_t key, uint32_t id) {
    return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
}

Collider* ResolveCollider(Handle h) {
    // Only colliders are ever recorded, so any live component behind the handle is one.
    return static_cast<Collider*>(static_cast<Component*>(detail::Resolve(h, nullptr)));
}

const char* NameOf(TriggerEventKind k) {
    switch (k) {
        case TriggerEventKind::Enter: return "OnTriggerEnter";
        case TriggerEventKind::Stay: return "OnTriggerStay";
        case TriggerEventKind::Exit: return "OnTriggerExit";
    }
    return "";
}

}  // namespace

// After EndStep's swap this list holds an older step's pairs; without the clear they would count
// as overlaps again.
void TriggerTracker::BeginStep() { found_.clear(); }

void TriggerTracker::Found(uint32_t idA, Handle a, uint32_t idB, Handle b) {
    if (idA == idB) return;
    // Ordering the ids gives (5, 2) and (2, 5) one key. The handles swap along so that each stays
    // with its own id.
    if (idA > idB) {
        std::swap(idA, idB);
        std::swap(a, b);
    }
    found_.push_back({KeyOf(idA, idB), a, b});
}

void TriggerTracker::EndStep() {
    // The sort must come first: unique drops only neighbouring duplicates, and the walk below
    // needs ascending keys.
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 found_.end());
    // Walk both sorted lists: only in the old one -> exit, only in the new one -> enter, both -> stay.
    size_t i = 0, j = 0;
    // With old keys 1, 3 and new keys 3, 4 this queues exit 1, stay 3, enter 4. Events thus come
    // in key order, not in the order found.
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
            events_.push_back({TriggerEventKind::Exit, pairs_[i].key, pairs_[i].a, pairs_[i].b, false});
            ++i;
        } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
            events_.push_back({TriggerEventKind::Enter, found_[j].key, found_[j].a, found_[j].b, false});
            ++j;
        } else {
            events_.push_back({TriggerEventKind::Stay, found_[j].key, found_[j].a, found_[j].b, false});
            ++i;
            ++j;
        }
    }
    // The old list's storage moves to found_ for reuse.
    pairs_.swap(found_);
}

void TriggerTracker::RemoveBody(uint32_t id) {
    for (const Pair& p : pairs_) {
        if (!HasId(p.key, id)) continue;
        bool announced = true;
        // Starts at next_, so an event whose handlers are running counts as delivered: leaving
        // during an enter still queues an exit.
        for (size_t k = next_; k < events_.size(); ++k) {
            Event& e = events_[k];
            if (e.key != p.key || e.cancelled) continue;
            if (e.kind == TriggerEventKind::Enter) announced = false;
            if (e.kind != TriggerEventKind::Exit) e.cancelled = true;
        }
        if (announced) events_.push_back({TriggerEventKind::Exit, p.key, p.a, p.b, false});
    }
    // Dropping the pairs keeps the next EndStep from queueing a second exit for them.
    std::erase_if(pairs_, [id](const Pair& p) { return HasId(p.key, id); });
}

void TriggerTracker::Deliver() {
    // A nested run would clear the queue under the outer loop.
    if (delivering_) return;
    delivering_ = true;
    // By index: handlers may queue more events (a collider leaving the world mid-delivery).
    while (next_ < events_.size()) {
        // A copy, because a handler that queues events can reallocate the vector. The cursor moves
        // on before the call so that RemoveBody skips this event.
        Event e = events_[next_];
        ++next_;
        if (!e.cancelled) DeliverOne(e);
    }
    events_.clear();
    next_ = 0;
    delivering_ = false;
}

void TriggerTracker::Report(Handle object, const TypeInfo& type, TriggerEventKind kind, const char* what) {
    if (!onError) return;
    // Resolved again because the handler that threw may have freed its object first.
    auto* obj = static_cast<GameObject*>(detail::Resolve(object, TypeIdOf<GameObject>()));
    onError((obj ? obj->Path() : std::string("(freed object)")) + ":" + type.name + " threw in " + NameOf(kind) +
            ": " + what);
}

void TriggerTracker::DeliverOne(const Event& e) {
    // The lower body id hears first. If its handlers free the other collider, the second call
    // finds nothing to resolve and returns.
    DeliverTo(e.a, e.b, e.kind);
    DeliverTo(e.b, e.a, e.kind);
}

void TriggerTracker::DeliverTo(Handle receiver, Handle other, TriggerEventKind kind) {
    Collider* self = ResolveCollider(receiver);
    if (!self) return;
    Handle objectHandle = self->GetGameObject().GetHandle();
    for (size_t k = 0;; ++k) {
        // Re-resolved before every call: a handler may free objects (a scene loaded at once).
        auto* obj = static_cast<GameObject*>(detail::Resolve(objectHandle, TypeIdOf<GameObject>()));
        Collider* otherCollider = ResolveCollider(other);
        if (!obj || !otherCollider) return;
        // Checked each round, so a handler that destroys or deactivates the object stops the
        // components after it from being called.
        if (obj->IsPendingDestroy() || !obj->ActiveInHierarchy()) return;
        auto components = obj->Components();
        if (k >= components.size()) return;
        Component& c = *components[k];
        const TypeInfo* type = &c.Type();  // types outlive components; the handler may free `c`
        // Caught per component, so one that throws does not keep the rest from the event.
        try {
            switch (kind) {
                case TriggerEventKind::Enter: c.OnTriggerEnter(*otherCollider); break;
                case TriggerEventKind::Stay: c.OnTriggerStay(*otherCollider); break;
                case TriggerEventKind::Exit: c.OnTriggerExit(*otherCollider); break;
            }
        } catch (const std::exception& ex) {
            Report(objectHandle, *type, kind, ex.what());
        } catch (...) {
            Report(objectHandle, *type, kind, "an exception");
        }
    }
}

}  // namespace nw
