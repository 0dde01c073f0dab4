// The collision world: a Bullet collision world (no dynamics) holding one object per collider
// that is in the world, and the queries our components ask of it.
//
// Colliders join in OnEnable and leave in OnDisable. A step moves each body to its transform
// (only bodies whose transform changed touch the broadphase, so a static forest costs a
// comparison per tree), rebuilds shapes whose parameters changed, then tests every trigger
// against what its bounds touch and hands the differences to the trigger tracker. A trigger and
// a body that have both stayed put since the trigger's last step are not tested again: they
// overlap as they did (a note resting on a terrain would otherwise test the terrain's triangles
// under it every step).
//
// Broadphase pairs are never kept (a null pair cache): nothing here simulates, and rays, sweeps
// and contact tests walk the tree directly.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/current.h"
#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/trigger_tracker.h"
#include "platform/physics.h"

namespace nw {

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders of the running engine join; nullptr when there is none.
    static PhysicsWorld* Current() { return nw::Current<PhysicsWorld>::Get(); }

    // ---- colliders ----
    void Add(Collider& c);
    void Remove(Collider& c);
    static PhysicsBody* BodyOf(const Collider& c) { return c.body_; }
    // Puts a body where its transform says now, rebuilding its shape if needed.
    void Sync(PhysicsBody& body);

    // ---- the fixed step ----
    void Step();
    // Every body to its transform and current shape (the step's first part).
    void SyncAll();
    TriggerTracker& Triggers() { return triggers_; }

    // ---- queries ----
    struct Filter {
        uint32_t layers = ~0u;
        bool triggers = true;
        const PhysicsBody* ignore = nullptr;
    };
    static Filter MakeFilter(LayerMask mask, QueryTriggers triggers);
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const Filter& filter, RaycastHit& hit);
    // Calls `visit` for each body of `filter` overlapping `shape` placed at `where`; stops when
    // it returns false.
    template <class F>
    void Overlaps(const btCollisionShape& shape, const btTransform& where, const Filter& filter, F&& visit);
    bool CheckSphere(Vec3 center, float radius, const Filter& filter);
    int OverlapSphere(Vec3 center, float radius, const Filter& filter, std::vector<Collider*>& out);

    // ---- character movement ----
    struct SweepHit {
        float distance = 0;  // how far the shape travels before touching
        Vec3 normal;         // of the surface touched, pointing back at the shape
        Vec3 point;
    };
    // The first surface that `shape` moving from `from` to `to` meets head-on, ignoring
    // triggers, `self`, and surfaces it leaves or slides along.
    bool Sweep(const btConvexShape& shape, Vec3 from, Vec3 to, const PhysicsBody* self, SweepHit& hit);
    // The deepest penetration of `shape` at `where` into a solid collider, as the push that ends
    // it. False when it overlaps nothing.
    bool DeepestPenetration(const btCollisionShape& shape, Vec3 where, const PhysicsBody* self, Vec3& push);
    // Places a body at a shape origin now (after a Move), keeping the next step from redoing it.
    void Place(PhysicsBody& body, Vec3 shapeOrigin);

    // ---- navigation input ----
    // Appends the triangles of every non-trigger body that `accept` takes, in world space.
    template <class F>
    void CollectTriangles(F&& accept, std::vector<float>& vertices, std::vector<int>& triangles);
    // The same bodies' triangles one body at a time: `vertices` and `triangles` hold only that
    // body's (indices from its first vertex) when `visit()` is called.
    template <class F, class V>
    void ForEachBodyTriangles(F&& accept, std::vector<float>& vertices, std::vector<int>& triangles, V&& visit);

    size_t BodyCount() const { return bodies_.size(); }
    size_t BodiesInWorld() const;

private:
    void Rebuild(PhysicsBody& body);
    void PlaceFromTransform(PhysicsBody& body, Vec3 position, Quat rotation);
    void Candidates(const btVector3& lo, const btVector3& hi);
    bool Passes(const PhysicsBody& b, const Filter& f) const;
    void UpdateTriggers();
    // Whether two bodies touch, from the trigger's last step when neither has been placed since.
    bool Touching(PhysicsBody& trigger, PhysicsBody& other);
    void AppendTriangles(const PhysicsBody& body, std::vector<float>& vertices, std::vector<int>& triangles);

    Log& log_;
    // Bullet's default pools are 4,096 contact manifolds and collision algorithms, written through
    // at construction (about 4.4 MB resident); a query world holds a few at a time, and beyond
    // a pool Bullet takes them from the heap, so the results are the same.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config_{SmallPools()};
    btCollisionDispatcher dispatcher_;
    btNullPairCache pairCache_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    uint32_t nextId_ = 1;
    TriggerTracker triggers_;
    // Reused scratch, so steps and queries allocate nothing once warmed up.
    btNodeStack stack_;
    std::vector<PhysicsBody*> candidates_;
    std::vector<PhysicsBody*> stepTriggers_;
    std::vector<PhysicsBody::Overlap> overlaps_;  // the step's overlaps of one trigger
    uint64_t placements_ = 0;                     // the last placedSerial handed out
    btSphereShape probeSphere_{1};
    btCollisionObject probe_;
    nw::Current<PhysicsWorld>::Install installed_{*this};
};

// ---- template parts ----

namespace detail {
struct ContactDepth : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    float deepest = INFINITY;
    btVector3 normal{0, 0, 0};  // from the other object towards `self`
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* /*b*/, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            normal = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};
// Touching counts as overlapping; Bullet reports near misses within its margins too.
inline constexpr float kTouchDistance = 1e-4f;
}  // namespace detail

template <class F>
void PhysicsWorld::Overlaps(const btCollisionShape& shape, const btTransform& where, const Filter& filter, F&& visit) {
    btVector3 lo, hi;
    shape.getAabb(where, lo, hi);
    Candidates(lo, hi);
    probe_.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe_.setWorldTransform(where);
    for (PhysicsBody* b : candidates_) {
        if (b == filter.ignore || !Passes(*b, filter)) continue;
        detail::ContactDepth depth;
        depth.self = &probe_;
        world_.contactPairTest(&probe_, &b->object, depth);
        if (depth.deepest <= detail::kTouchDistance) {
            if (!visit(*b)) break;
        }
    }
    probe_.setCollisionShape(nullptr);
}

template <class F, class V>
void PhysicsWorld::ForEachBodyTriangles(F&& accept, std::vector<float>& vertices, std::vector<int>& triangles,
                                        V&& visit) {
    for (auto& b : bodies_) {
        if (!b->inWorld || b->IsTrigger() || !accept(*b->collider)) continue;
        vertices.clear();
        triangles.clear();
        AppendTriangles(*b, vertices, triangles);
        visit();
    }
}

template <class F>
void PhysicsWorld::CollectTriangles(F&& accept, std::vector<float>& vertices, std::vector<int>& triangles) {
    for (auto& b : bodies_) {
        if (!b->inWorld || b->IsTrigger() || !accept(*b->collider)) continue;
        AppendTriangles(*b, vertices, triangles);
    }
}

}  // namespace nw
