/*
 * Keeps one body per registered collider, mirrors it into a Bullet collision world and answers
 * rays, overlaps and sweeps from there. Sync is the gate between the two sides: it rebuilds a
 * shape when its key no longer holds and places the Bullet object when the transform changed. Each
 * placement takes a new serial, by which trigger updates tell whether an earlier contact result
 * can be reused. Box searches share `candidates_` and shape tests share `probe_`, so one such
 * query must finish before the next begins.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_shapes.h"
#include "engine/physics/shape_triangles.h"

namespace nw {

namespace {

constexpr float kLongestRay = 100000;  // Bullet needs a finite end point

// Add stores the body in the object's user pointer. `probe_` carries null there, so it maps to no
// body.
PhysicsBody* BodyOfObject(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

PhysicsBody* BodyOfProxy(const btBroadphaseProxy* p) {
    return p ? BodyOfObject(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The layer range is checked before the shift, since shifting a 32-bit value by 32 or more is
// undefined. Layer 3, for example, tests bit value 8, while layer -1 or 32 is refused whatever the
// mask.
bool PassesFilter(const PhysicsBody& b, const PhysicsWorld::Filter& f) {
    if (!b.inWorld || &b == f.ignore || !b.collider) return false;
    if (b.IsTrigger() && !f.triggers) return false;
    int layer = b.collider->GetGameObject().Layer();
    return layer >= 0 && layer < 32 && (f.layers & (1u << layer)) != 0;
}

// Collects the bodies whose broadphase bounds a volume touches.
struct Collector : btDbvt::ICollide {
    std::vector<PhysicsBody*>& out;
    explicit Collector(std::vector<PhysicsBody*>& o) : out(o) {}
    // Bullet calls this for each leaf whose box meets the volume. Boxes are looser than shapes, so
    // these are candidates and not yet contacts.
    void Process(const btDbvtNode* n) override {
        if (PhysicsBody* b = BodyOfProxy(static_cast<const btBroadphaseProxy*>(n->data))) out.push_back(b);
    }
};

// The nearest hit of a ray, skipping bodies the filter refuses and colliders the ray starts in.
struct NearestRay : btCollisionWorld::RayResultCallback {
    // Held by reference, so the filter must outlive the ray test.
    const PhysicsWorld::Filter& filter;
    btVector3 normal{0, 0, 0};
    explicit NearestRay(const PhysicsWorld::Filter& f) : filter(f) {}
    // Refusing a body here, before its shape is tested, keeps it from hiding an accepted body
    // behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* b = BodyOfProxy(proxy);
        return b && PassesFilter(*b, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet reports no hit for a ray starting inside a convex shape; a hit at the very
        // start is a ray starting on the surface, which counts as inside too.
        if (r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // From here on farther hits are refused: after a hit at 0.3, one at 0.5 leaves the result
        // as it is.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // A normal is a direction, so the basis alone turns it to world axes and the object's
        // position is left out.
        normal = normalInWorld ? r.m_hitNormalLocal
                               : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// The first surface a moving shape meets head-on.
struct FirstContact : btCollisionWorld::ConvexResultCallback {
    const PhysicsBody* self;
    btVector3 direction;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    FirstContact(const PhysicsBody* s, const btVector3& d) : self(s), direction(d) {}
    // Layers play no part here: a solid body stops the shape whichever layer it is on.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* b = BodyOfProxy(proxy);
        return b && b->inWorld && b != self && !b->IsTrigger();
    }
    // `direction` has unit length. Moving down (0,-1,0) onto a floor with normal (0,1,0) gives a
    // dot product of -1 and counts; a wall with normal (1,0,0) gives 0 and is passed over, so
    // sliding along it is not blocked.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the shape moves away from or along does not stop it.
        if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            point = r.m_hitPointLocal;
        }
        return m_closestHitFraction;
    }
};

}  // namespace

// Each Bullet part takes pointers to the ones before it, so the members must stay declared in the
// order config, dispatcher, pair cache, broadphase, world.
PhysicsWorld::PhysicsWorld(Log& log)
    : log_(log),
      dispatcher_(&config_),
      broadphase_(&pairCache_),
      world_(&dispatcher_, &broadphase_, &config_) {
    // Pairs are never kept, so the broadphase need not look for them when a body moves.
    broadphase_.m_deferedcollide = true;
    world_.setForceUpdateAllAabbs(false);
    // This setting is global, so a new world resets it and a value chosen under an earlier world
    // does not carry over.
    Physics::queriesHitTriggers = true;
    triggers_.onError = [this](const std::string& e) { log_.Write(Log::Level::Error, e); };
    candidates_.reserve(256);
    stepTriggers_.reserve(64);
    probe_.setUserPointer(nullptr);
}

// Objects leave Bullet before `bodies_` frees them, because `world_` is destroyed later and its
// destructor still walks the objects it holds. Clearing `body_` makes a later Remove of a
// surviving collider return at once.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        if (b->inWorld) world_.removeCollisionObject(&b->object);
        if (b->collider) b->collider->body_ = nullptr;
    }
    bodies_.clear();
}

// ---- colliders ----

void PhysicsWorld::Add(Collider& c) {
    // A collider that already has a body is left alone, so adding twice does not register it
    // twice.
    if (c.body_) return;
    auto body = std::make_unique<PhysicsBody>();
    body->world = this;
    body->collider = &c;
    body->handle = c.GetHandle();
    // Ids count up and are not handed back on removal, so an old entry in a trigger's overlap list
    // does not match a newcomer.
    body->id = nextId_++;
    body->isController = c.Type().id == TypeIdOf<CharacterController>();
    // The body lives on the heap, so this address holds when `bodies_` grows or is reordered.
    body->object.setUserPointer(body.get());
    body->slot = bodies_.size();
    c.body_ = body.get();
    bodies_.push_back(std::move(body));
    // `body` has been moved from, hence the access through the collider. Syncing now lets queries
    // find the collider before the next step.
    Sync(*c.body_);
}

void PhysicsWorld::Remove(Collider& c) {
    PhysicsBody* body = c.body_;
    if (!body) return;
    if (body->inWorld) world_.removeCollisionObject(&body->object);
    c.body_ = nullptr;
    // Copied out because pop_back below destroys the body, while the tracker still needs the id.
    uint32_t id = body->id;
    // Swap with the last, so a scene of thousands of colliders unloads in linear time.
    size_t slot = body->slot;
    if (slot < bodies_.size() && bodies_[slot].get() == body) {
        // Removing A from [A, B, C] gives [C, B, A], sets C's slot to 0 and pops A. Without the
        // new slot, removing C later would look in the wrong place.
        if (slot + 1 != bodies_.size()) {
            std::swap(bodies_[slot], bodies_.back());
            bodies_[slot]->slot = slot;
        }
        bodies_.pop_back();
    }
    triggers_.RemoveBody(id);
    triggers_.Deliver();  // at once, while the leaving collider still exists; no-op mid-delivery
}

// Does the least work that brings a body up to date. A failed build also counts as built, so a bad
// collider is reported again when its key changes and not at each step.
void PhysicsWorld::Sync(PhysicsBody& body) {
    if (!body.built || !KeyHolds(*body.collider, body.key)) {
        body.key = KeyOf(*body.collider);
        Rebuild(body);
    }
    if (!body.inWorld) return;
    const Transform& t = body.collider->GetTransform();
    // Most bodies never move: an unchanged version says so without reading the world values.
    if (body.placed && t.WorldVersion() == body.placedVersion) return;
    Vec3 p = t.Position();
    Quat r = t.Rotation();
    // The version moved but the world values did not, as when an object is moved and put back.
    // Taking the new version makes the next check cheap, and keeping the serial lets triggers
    // reuse their results.
    if (body.placed && p == body.lastPosition && r == body.lastRotation) {
        body.placedVersion = t.WorldVersion();
        return;
    }
    PlaceFromTransform(body, p, r);
}

// The object leaves Bullet and lets go of its shape before BuildShape replaces the data behind it.
// On failure the body stays registered but out of the world, where queries do not see it.
void PhysicsWorld::Rebuild(PhysicsBody& body) {
    if (body.inWorld) world_.removeCollisionObject(&body.object);
    body.inWorld = false;
    body.placed = false;
    body.built = true;
    body.object.setCollisionShape(nullptr);
    std::string problem;
    if (!BuildShape(*body.collider, body, problem)) {
        if (!problem.empty()) {
            // The problem text may name its field: "radius: too small" is reported on "radius" as
            // "too small". Text without ": " is reported whole, on "shape".
            auto colon = problem.find(": ");
            std::string field = colon == std::string::npos ? "shape" : problem.substr(0, colon);
            body.collider->ReportAuthoringError(field, colon == std::string::npos ? problem : problem.substr(colon + 2));
        }
        return;
    }
    body.object.setCollisionShape(body.shape.get());
    const Transform& t = body.collider->GetTransform();
    // Placed before it is added: Bullet computes the object's first box from this transform, and
    // with `inWorld` still false no box update is asked for.
    PlaceFromTransform(body, t.Position(), t.Rotation());
    world_.addCollisionObject(&body.object);
    body.inWorld = true;
}

// The offset turns with the object even when the shape stays upright. At position (5,0,0),
// unrotated, with offset (0,1,0), the shape's origin is (5,1,0).
void PhysicsWorld::PlaceFromTransform(PhysicsBody& body, Vec3 position, Quat rotation) {
    Vec3 origin = position + rotation * body.shapeOffset;
    Quat turn = body.upright ? Quat::Identity() : rotation;
    body.object.setWorldTransform(btTransform(ToBt(turn), ToBt(origin)));
    if (body.inWorld) world_.updateSingleAabb(&body.object);
    body.lastPosition = position;
    body.lastRotation = rotation;
    body.placedVersion = body.collider->GetTransform().WorldVersion();
    body.placed = true;
    body.placedSerial = ++placements_;
}

// Takes the shape's origin as given, without adding `shapeOffset`. The transform must already hold
// its new values, because they are recorded here as the placed ones; a change made afterwards has
// the next Sync place the body again.
void PhysicsWorld::Place(PhysicsBody& body, Vec3 shapeOrigin) {
    Quat turn = body.upright ? Quat::Identity() : body.collider->GetTransform().Rotation();
    body.object.setWorldTransform(btTransform(ToBt(turn), ToBt(shapeOrigin)));
    if (body.inWorld) world_.updateSingleAabb(&body.object);
    const Transform& t = body.collider->GetTransform();
    body.lastPosition = t.Position();
    body.lastRotation = t.Rotation();
    body.placedVersion = t.WorldVersion();
    body.placed = true;
    body.placedSerial = ++placements_;
}

size_t PhysicsWorld::BodiesInWorld() const {
    return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->inWorld; }));
}

// ---- the fixed step ----

void PhysicsWorld::SyncAll() {
    for (auto& b : bodies_) Sync(*b);
}

void PhysicsWorld::Step() {
    // 1. Bodies follow their transforms (no component code runs until delivery).
    SyncAll();
    // One incremental pass per step spreads out the cost of rebalancing a tree that moving bodies
    // wear down.
    broadphase_.m_sets[0].optimizeIncremental(1);
    // 2. Overlaps of every trigger, 3. the differences as events, 4. delivered.
    UpdateTriggers();
    triggers_.Deliver();
}

void PhysicsWorld::UpdateTriggers() {
    triggers_.BeginStep();
    stepTriggers_.clear();
    for (auto& b : bodies_) {
        // Triggers are not filtered out as partners below, so two overlapping triggers each test
        // the other in their own turn.
        if (b->inWorld && b->IsTrigger()) stepTriggers_.push_back(b.get());
    }
    for (PhysicsBody* trigger : stepTriggers_) {
        btVector3 lo, hi;
        trigger->object.getCollisionShape()->getAabb(trigger->object.getWorldTransform(), lo, hi);
        Candidates(lo, hi);
        overlaps_.clear();
        for (PhysicsBody* other : candidates_) {
            if (other == trigger || !other->inWorld) continue;
            const bool touching = Touching(*trigger, *other);
            // Misses are stored too, so a resting pair whose boxes meet but whose shapes do not is
            // also spared the next test.
            overlaps_.push_back({other->id, trigger->placedSerial, other->placedSerial, touching});
            if (touching) triggers_.Found(trigger->id, trigger->handle, other->id, other->handle);
        }
        // Touching finds entries by binary search, which needs them ordered by id.
        std::sort(overlaps_.begin(), overlaps_.end(), [](const auto& a, const auto& b) { return a.other < b.other; });
        // Swapped after the loop, since Touching reads the previous step's list during it. The old
        // list's storage becomes the next scratch buffer.
        trigger->overlaps.swap(overlaps_);
    }
    triggers_.EndStep();
}

bool PhysicsWorld::Touching(PhysicsBody& trigger, PhysicsBody& other) {
    const auto& last = trigger.overlaps;
    auto was = std::lower_bound(last.begin(), last.end(), other.id,
                                [](const PhysicsBody::Overlap& o, uint32_t id) { return o.other < id; });
    // Both serials must match. If the pair was stored with 7 and 12 and the other body has since
    // been placed as 15, the shapes are tested again.
    if (was != last.end() && was->other == other.id && was->selfSerial == trigger.placedSerial &&
        was->otherSerial == other.placedSerial) {
        return was->touching;
    }
    // With no contact reported the depth stays infinite, which fails the comparison below.
    detail::ContactDepth depth;
    depth.self = &trigger.object;
    world_.contactPairTest(&trigger.object, &other.object, depth);
    return depth.deepest <= detail::kTouchDistance;
}

// Overwrites the shared list, so a loop over `candidates_` must not start another search.
void PhysicsWorld::Candidates(const btVector3& lo, const btVector3& hi) {
    candidates_.clear();
    Collector collect(candidates_);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    for (btDbvt& set : broadphase_.m_sets) set.collideTVNoStackAlloc(set.m_root, volume, stack_, collect);
}

// ---- queries ----

PhysicsWorld::Filter PhysicsWorld::MakeFilter(LayerMask mask, QueryTriggers triggers) {
    // `ignore` stays null. UseGlobal reads the global switch now, so changing it affects later
    // filters and not this one.
    Filter f;
    f.layers = mask.Bits();
    f.triggers = triggers == QueryTriggers::Collide ||
                 (triggers == QueryTriggers::UseGlobal && Physics::queriesHitTriggers);
    return f;
}

bool PhysicsWorld::Passes(const PhysicsBody& b, const Filter& f) const { return PassesFilter(b, f); }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Filter& filter, RaycastHit& hit) {
    // The direction may have any length: (0,0,2) with a maximum of 50 ends 50 units away, and a
    // hit at fraction 0.25 is reported at distance 12.5. Writing the test as !(maxDistance > 0)
    // turns away NaN as well.
    Vec3 dir = direction.Normalized();
    if (dir == Vec3{} || !Finite(origin) || !Finite(dir) || !(maxDistance > 0)) return false;
    // An infinite maximum becomes 100000 here, and the hit distance must be scaled by this same
    // length.
    float length = std::min(maxDistance, kLongestRay);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    NearestRay ray(filter);
    world_.rayTest(from, to, ray);
    PhysicsBody* body = BodyOfObject(ray.m_collisionObject);
    if (!ray.hasHit() || !body || !body->collider) return false;
    hit.collider = body->collider;
    hit.object = &body->collider->GetGameObject();
    hit.distance = ray.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(ray.normal).Normalized();
    return true;
}

bool PhysicsWorld::CheckSphere(Vec3 center, float radius, const Filter& filter) {
    if (!Finite(center) || !(radius >= 0)) return false;
    // A zero radius is allowed and raised to 0.0001, which makes it a test of a point.
    probeSphere_.setUnscaledRadius(std::max(radius, 1e-4f));
    bool any = false;
    // Returning false from the visitor ends the search at the first overlap.
    Overlaps(probeSphere_, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter, [&](PhysicsBody&) {
        any = true;
        return false;
    });
    return any;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, const Filter& filter, std::vector<Collider*>& out) {
    out.clear();
    if (!Finite(center) || !(radius >= 0)) return 0;
    probeSphere_.setUnscaledRadius(std::max(radius, 1e-4f));
    Overlaps(probeSphere_, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter, [&](PhysicsBody& b) {
        // Results come in the order of the tree walk, not by distance.
        out.push_back(b.collider);
        return true;
    });
    return static_cast<int>(out.size());
}

// ---- character movement ----

bool PhysicsWorld::Sweep(const btConvexShape& shape, Vec3 from, Vec3 to, const PhysicsBody* self, SweepHit& hit) {
    Vec3 delta = to - from;
    float length = delta.Length();
    // Too short a move has no usable direction, so it returns before the division.
    if (length < 1e-6f) return false;
    FirstContact first(self, ToBt(delta / length));
    world_.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                           btTransform(btQuaternion::getIdentity(), ToBt(to)), first);
    if (!first.hasHit()) return false;
    // Bullet gives a fraction of the path: 0.4 of a move of 2 units is 0.8.
    hit.distance = first.m_closestHitFraction * length;
    hit.normal = FromBt(first.normal).Normalized();
    hit.point = FromBt(first.point);
    return true;
}

// Reports the push out of the single deepest body, so a shape wedged between two may still overlap
// after it is applied. `push` is left as it was when nothing is found.
bool PhysicsWorld::DeepestPenetration(const btCollisionShape& shape, Vec3 where, const PhysicsBody* self, Vec3& push) {
    Filter solid;
    solid.triggers = false;
    solid.ignore = self;
    btTransform at(btQuaternion::getIdentity(), ToBt(where));
    btVector3 lo, hi;
    shape.getAabb(at, lo, hi);
    Candidates(lo, hi);
    probe_.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe_.setWorldTransform(at);
    // Starting just below zero leaves out mere touching: contacts no deeper than 0.0001 need no
    // push.
    float deepest = -1e-4f;
    bool found = false;
    for (PhysicsBody* b : candidates_) {
        if (!PassesFilter(*b, solid)) continue;
        detail::ContactDepth depth;
        depth.self = &probe_;
        world_.contactPairTest(&probe_, &b->object, depth);
        // A real normal has a squared length near 1; the test rejects one still at its zero
        // default.
        if (depth.deepest < deepest && depth.normal.length2() > 0.5f) {
            deepest = depth.deepest;
            // The normal points towards the probe, so a depth of -0.2 with normal (0,1,0) gives a
            // push of (0,0.2,0).
            push = FromBt(depth.normal) * -deepest;
            found = true;
        }
    }
    // The shape belongs to the caller and may be gone after this call, so the probe must not keep
    // pointing at it.
    probe_.setCollisionShape(nullptr);
    return found;
}

// ---- navigation input ----

void PhysicsWorld::AppendTriangles(const PhysicsBody& body, std::vector<float>& vertices, std::vector<int>& triangles) {
    // A body without a shape adds nothing. The object's transform already includes the shape
    // offset, so the vertices come out in world space.
    if (body.shape) AppendShapeTriangles(*body.shape, body.object.getWorldTransform(), vertices, triangles);
}

}  // namespace nw
