/*
 * Turns a collider's fields and its object's scale into a Bullet shape, and makes keys that tell
 * whether such a shape is still current. BuildShape clears the body and hands over to the code for
 * the collider's type, which leaves the shape, the arrays it reads and its offset in the body.
 * KeyOf records what a shape was built from, and KeyHolds compares that record with the collider
 * as it is now. A field that comes to influence a shape must therefore also be added to
 * ForEachKeyPart.
 */
#include "engine/physics/collider_shapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

constexpr float kMinDimension = 1e-4f;  // Bullet misbehaves with flat or empty primitives

// Only the size of the scale counts, so no extent turns negative, and flipping a sign alone does
// not change the key.
Vec3 AbsScale(const Collider& c) {
    Vec3 s = c.GetTransform().LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float AxisOf(Vec3 v, CapsuleAxis a) { return a == CapsuleAxis::X ? v.x : a == CapsuleAxis::Y ? v.y : v.z; }

bool BuildCapsule(PhysicsBody& body, float radius, float height, CapsuleAxis axis) {
    radius = std::max(radius, kMinDimension);
    float cylinder = std::max(0.0f, height - 2 * radius);
    switch (axis) {
        case CapsuleAxis::X: body.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder); break;
        case CapsuleAxis::Y: body.shape = std::make_unique<btCapsuleShape>(radius, cylinder); break;
        case CapsuleAxis::Z: body.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder); break;
    }
    return true;
}

bool BuildMesh(const MeshCollider& m, Vec3 scale, PhysicsBody& body, std::string& problem) {
    // A mesh with nothing in it yet is no error: it returns false and leaves `problem` alone.
    if (m.vertices.empty() && m.indices.empty()) return false;
    if (m.indices.size() % 3 != 0) {
        problem = "indices: expected three per triangle, got " + std::to_string(m.indices.size());
        return false;
    }
    if (m.indices.empty()) {
        problem = "indices: the mesh has no triangles";
        return false;
    }
    // Bullet reads vertices by these numbers without checking them, so one out of range would read
    // past the array.
    for (int i : m.indices) {
        if (i < 0 || static_cast<size_t>(i) >= m.vertices.size()) {
            problem = "indices: " + std::to_string(i) + " is not a vertex (there are " +
                      std::to_string(m.vertices.size()) + ")";
            return false;
        }
    }
    // The scale is baked into a copy of the vertices, so the shape itself needs no scaling. Bullet
    // keeps pointers to the arrays rather than copying them, which is why they live in the body
    // and must not be resized while the shape exists.
    body.vertexData.resize(m.vertices.size() * 3);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vec3 v = Vec3::Scale(m.vertices[i], scale);
        body.vertexData[i * 3] = v.x;
        body.vertexData[i * 3 + 1] = v.y;
        body.vertexData[i * 3 + 2] = v.z;
    }
    body.indexData = m.indices;
    body.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(body.indexData.size() / 3), body.indexData.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices.size()), body.vertexData.data(), 3 * static_cast<int>(sizeof(btScalar)));
    // The shape refers to meshArrays without owning it; `true` asks for the compressed bounds
    // tree.
    body.shape = std::make_unique<btBvhTriangleMeshShape>(body.meshArrays.get(), true);
    return true;
}

bool BuildTerrain(const TerrainCollider& t, Vec3 scale, PhysicsBody& body, std::string& problem) {
    // Heights still to be filled in give no shape and no message, like an empty mesh.
    if (t.heights.empty()) return false;
    if (t.resolution < 2) {
        problem = "resolution: expected at least 2 samples a side, got " + std::to_string(t.resolution);
        return false;
    }
    size_t n = static_cast<size_t>(t.resolution);
    if (t.heights.size() != n * n) {
        problem = "heights: expected resolution x resolution = " + std::to_string(n * n) + " values, got " +
                  std::to_string(t.heights.size());
        return false;
    }
    // Written as a negated test so that NaN is refused too.
    if (!(t.width > 0) || !(t.depth > 0)) {
        problem = "width, depth: expected sizes above 0";
        return false;
    }
    body.heightData.resize(t.heights.size());
    float lo = INFINITY, hi = -INFINITY;
    for (size_t i = 0; i < t.heights.size(); ++i) {
        float h = t.heights[i] * scale.y;
        // Tested after scaling, so a height that overflows through the scale is caught as well. lo
        // and hi stay finite for the bounds.
        if (!std::isfinite(h)) {
            problem = "heights: entry " + std::to_string(i) + " is not a finite number";
            return false;
        }
        body.heightData[i] = h;
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    float sizeX = t.width * scale.x, sizeZ = t.depth * scale.z;
    // The 1 makes Y the up axis. The shape reads heightData in place, so that array must live as
    // long as it does.
    auto field = std::make_unique<btHeightfieldTerrainShape>(t.resolution, t.resolution, body.heightData.data(),
                                                             lo, hi, 1, false);
    // Bullet puts samples one unit apart, and n samples have n - 1 gaps: a width of 100 with 101
    // samples gives a spacing of 1. Y stays 1 because the heights are already scaled.
    field->setLocalScaling(btVector3(sizeX / static_cast<float>(n - 1), 1, sizeZ / static_cast<float>(n - 1)));
    field->buildAccelerator();
    body.shape = std::move(field);
    // Bullet centres a height field on its bounds; our terrain starts at the object's position.
    body.shapeOffset = {sizeX / 2, (lo + hi) / 2, sizeZ / 2};
    return true;
}

}  // namespace

namespace {

// What a shape depends on, in the key's order: `number(slot, value)` for each number after the
// scale, `data(first, pointer, count)` for the mesh's or terrain's arrays. One walk serves both
// making a key and checking one, so the two cannot disagree.
template <class Number, class Data>
void ForEachKeyPart(const Collider& c, TypeId type, Number&& number, Data&& data) {
    // Fills three slots from `at`. The scale takes 0 to 2 and each type goes on from 3, up to slot
    // 8 for a box or a capsule.
    auto vec = [&](int at, Vec3 v) {
        number(at, v.x);
        number(at + 1, v.y);
        number(at + 2, v.z);
    };
    vec(0, AbsScale(c));
    if (type == TypeIdOf<BoxCollider>()) {
        const auto& b = static_cast<const BoxCollider&>(c);
        vec(3, b.center);
        vec(6, b.size);
    } else if (type == TypeIdOf<SphereCollider>()) {
        const auto& s = static_cast<const SphereCollider&>(c);
        vec(3, s.center);
        number(6, s.radius);
    } else if (type == TypeIdOf<CapsuleCollider>()) {
        const auto& s = static_cast<const CapsuleCollider&>(c);
        vec(3, s.center);
        number(6, s.radius);
        number(7, s.height);
        number(8, static_cast<float>(s.direction));
    } else if (type == TypeIdOf<CharacterController>()) {
        // stepOffset, slopeLimit and skinWidth are left out because the capsule does not depend on
        // them; the motor is given them at each move.
        const auto& s = static_cast<const CharacterController&>(c);
        vec(3, s.center);
        number(6, s.radius);
        number(7, s.height);
    } else if (type == TypeIdOf<MeshCollider>()) {
        const auto& m = static_cast<const MeshCollider&>(c);
        // Arrays are told apart by address and count, not by content. A value changed in place is
        // noticed only if ShapeVersion() changes as well.
        data(true, m.vertices.data(), m.vertices.size());
        data(false, m.indices.data(), m.indices.size());
    } else if (type == TypeIdOf<TerrainCollider>()) {
        const auto& t = static_cast<const TerrainCollider&>(c);
        number(3, t.width);
        number(4, t.depth);
        number(5, static_cast<float>(t.resolution));
        data(true, t.heights.data(), t.heights.size());
    }
}

}  // namespace

ShapeKey KeyOf(const Collider& c) {
    ShapeKey k;
    k.type = c.Type().id;
    k.version = c.ShapeVersion();
    ForEachKeyPart(
        c, k.type, [&](int at, float v) { k.numbers[static_cast<size_t>(at)] = v; },
        [&](bool first, const void* p, size_t n) {
            (first ? k.data0 : k.data1) = p;
            (first ? k.size0 : k.size1) = n;
        });
    return k;
}

bool KeyHolds(const Collider& c, const ShapeKey& k) {
    const TypeId type = c.Type().id;
    // The type must match before any slot is compared, since a slot means different things for
    // different types.
    if (type != k.type || c.ShapeVersion() != k.version) return false;
    // Slots the type leaves unset are 0 in both keys of one type.
    bool same = true;
    // Compares during the walk without building a second key. NaN equals nothing, so a collider
    // with a NaN in one of these numbers never matches its key.
    ForEachKeyPart(
        c, type, [&](int at, float v) { same = same && k.numbers[static_cast<size_t>(at)] == v; },
        [&](bool first, const void* p, size_t n) {
            same = same && (first ? k.data0 : k.data1) == p && (first ? k.size0 : k.size1) == n;
        });
    return same;
}

bool BuildShape(const Collider& c, PhysicsBody& body, std::string& problem) {
    // The shape goes first because it points into meshArrays and the data arrays cleared after it.
    // From here until a builder succeeds the body has no shape, so a false return leaves none.
    body.shape.reset();
    body.meshArrays.reset();
    body.vertexData.clear();
    body.indexData.clear();
    body.heightData.clear();
    body.shapeOffset = {};
    body.upright = false;
    Vec3 scale = AbsScale(c);
    TypeId type = c.Type().id;
    if (type == TypeIdOf<BoxCollider>()) {
        const auto& b = static_cast<const BoxCollider&>(c);
        // Bullet takes half extents: a size of 2 under a scale of 3 gives 3.
        Vec3 half = Vec3::Scale(b.size, scale) * 0.5f;
        half = {std::max(std::fabs(half.x), kMinDimension), std::max(std::fabs(half.y), kMinDimension),
                std::max(std::fabs(half.z), kMinDimension)};
        body.shape = std::make_unique<btBoxShape>(ToBt(half));
        body.shapeOffset = Vec3::Scale(b.center, scale);
        return true;
    }
    if (type == TypeIdOf<SphereCollider>()) {
        const auto& s = static_cast<const SphereCollider&>(c);
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 under a scale of (1, 2,
        // 1) becomes 1.
        float r = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z});
        body.shape = std::make_unique<btSphereShape>(std::max(r, kMinDimension));
        body.shapeOffset = Vec3::Scale(s.center, scale);
        return true;
    }
    if (type == TypeIdOf<CapsuleCollider>()) {
        const auto& s = static_cast<const CapsuleCollider&>(c);
        // The height follows the scale along the capsule's axis, the radius the larger of the
        // other two. For a Y capsule with radius 0.5, height 2 and scale (2, 3, 1), the radius is
        // 1, the height 6 and the cylinder 4.
        float along = AxisOf(scale, s.direction);
        float across = s.direction == CapsuleAxis::X   ? std::max(scale.y, scale.z)
                       : s.direction == CapsuleAxis::Y ? std::max(scale.x, scale.z)
                                                       : std::max(scale.x, scale.y);
        body.shapeOffset = Vec3::Scale(s.center, scale);
        return BuildCapsule(body, std::fabs(s.radius) * across, std::fabs(s.height) * along, s.direction);
    }
    if (type == TypeIdOf<CharacterController>()) {
        const auto& s = static_cast<const CharacterController&>(c);
        body.shapeOffset = Vec3::Scale(s.center, scale);
        body.upright = true;
        // The axis must stay Y: CharacterController::Move casts this shape to btCapsuleShape and
        // takes its half height as the vertical one.
        return BuildCapsule(body, std::fabs(s.radius) * std::max(scale.x, scale.z), std::fabs(s.height) * scale.y,
                            CapsuleAxis::Y);
    }
    if (type == TypeIdOf<MeshCollider>()) return BuildMesh(static_cast<const MeshCollider&>(c), scale, body, problem);
    if (type == TypeIdOf<TerrainCollider>()) {
        return BuildTerrain(static_cast<const TerrainCollider&>(c), scale, body, problem);
    }
    // Types are matched exactly, so a new collider type ends up here until it gets its own branch.
    problem = "not a collider type the physics world knows";
    return false;
}

}  // namespace nw
