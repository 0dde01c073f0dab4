// The collision world's record of one collider: its Bullet object and shape, the copies of mesh
// and height data the shape reads, and what the shape was built from, so a step rebuilds it
// only when the collider's parameters or scale changed and moves it only when its transform did.
#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace nw {

// Everything a collider's shape depends on; equal keys give the same shape.
struct ShapeKey {
    TypeId type = nullptr;
    std::array<float, 10> numbers{};
    const void* data0 = nullptr;
    const void* data1 = nullptr;
    size_t size0 = 0;
    size_t size1 = 0;
    uint32_t version = 0;
    bool operator==(const ShapeKey&) const = default;
};

class PhysicsWorld;

class PhysicsBody {
public:
    PhysicsWorld* world = nullptr;  // the world holding the body
    Collider* collider = nullptr;   // valid while the body is registered
    Handle handle;                 // the collider's, for events that outlive this step
    uint32_t id = 0;               // registration number; orders trigger pairs
    size_t slot = 0;               // index in the world's list
    bool isController = false;
    bool inWorld = false;  // the Bullet object is in the collision world (it has a shape)
    bool built = false;    // `key` describes the current shape (or the failure to make one)
    ShapeKey key;

    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::vector<float> heightData;

    Vec3 shapeOffset;      // from the object's position to the shape's origin, object axes
    bool upright = false;  // the shape keeps upright whatever the object's rotation
    Vec3 lastPosition;     // the transform the Bullet object was placed from
    Quat lastRotation;
    uint32_t placedVersion = 0;  // the transform's WorldVersion when it was placed
    bool placed = false;
    // Changes whenever the Bullet object is placed or given a new shape: two bodies whose
    // serials are as they were overlap as they did.
    uint64_t placedSerial = 0;

    // A trigger's overlaps at its last step, by the other body's id, with both serials then.
    struct Overlap {
        uint32_t other = 0;
        uint64_t selfSerial = 0, otherSerial = 0;
        bool touching = false;
    };
    std::vector<Overlap> overlaps;

    bool IsTrigger() const { return !isController && collider && collider->isTrigger; }
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace nw
