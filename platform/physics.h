// Collision: colliders on objects, the character controller, layer masks and the world queries
// (rays, sphere checks and overlaps), and trigger volumes.
//
// Colliders take part while their component is enabled on an active object. The physics step
// (every fixed step, before the components' Update) first moves each collider to where its
// transform is, so an object moved by transform drags its collider along at the next step; a
// query made between steps sees the colliders where that step left them. A character
// controller's Move is the exception: it updates its own collider at once.
//
// Triggers: a trigger collider overlapping any other collider (a character controller counts)
// produces OnTriggerEnter once, OnTriggerStay every physics step while they overlap and
// OnTriggerExit once they part. Each event goes to every component of BOTH objects, enabled or
// not (the component's switch governs its per-frame work, not what it hears), as long as the
// object is active and not being destroyed. Events of a step are collected during the step and
// delivered after it, so a handler may move, deactivate or destroy anything. A collider that
// leaves the world while inside a volume (its object deactivated or destroyed, or the collider
// disabled) ends its pairs with OnTriggerExit at that moment, for the side that remains (and for
// its own side when only the collider was switched off). A destroyed object leaves when it is
// actually destroyed, at the end of the frame; until then steps still see it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class PhysicsBody;  // the collision world's record of one collider (engine side)

// A set of object layers (the names in project.json), one bit per layer index 0..31.
class LayerMask {
public:
    constexpr LayerMask() = default;
    static constexpr LayerMask FromBits(uint32_t bits) {
        LayerMask m;
        m.bits_ = bits;
        return m;
    }
    static constexpr LayerMask Everything() { return FromBits(~0u); }
    static constexpr LayerMask Nothing() { return {}; }
    // Every layer except the project's ray-ignore layer; which layer that is gets looked up when
    // the mask is used, since the project names it.
    static constexpr LayerMask DefaultRaycast() {
        LayerMask m = Everything();
        m.exceptRayIgnore_ = true;
        return m;
    }
    // A layer outside 0..31 leaves the mask unchanged.
    constexpr LayerMask With(int layer) const {
        LayerMask m = *this;
        if (layer >= 0 && layer < 32) m.bits_ |= 1u << layer;
        return m;
    }
    constexpr LayerMask Without(int layer) const {
        LayerMask m = *this;
        if (layer >= 0 && layer < 32) m.bits_ &= ~(1u << layer);
        return m;
    }
    // The layers as bits, the ray-ignore layer taken out for DefaultRaycast().
    uint32_t Bits() const;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (Bits() & (1u << layer)) != 0; }
    constexpr bool operator==(const LayerMask&) const = default;

    // The project's layer names: -1 / "" when there is no such layer.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);

private:
    uint32_t bits_ = 0;
    bool exceptRayIgnore_ = false;
};

inline constexpr LayerMask kDefaultRaycastLayers = LayerMask::DefaultRaycast();

// Scene files write a mask as the names of its layers: "WalkableZone": ["Default", "Terrain"].
template <>
struct FieldCodec<LayerMask> {
    static std::string Name() { return "layer mask"; }
    static bool Decode(const Value& v, LayerMask& out, DecodeContext& ctx, std::string& error) {
        if (!v.IsArray()) {
            error = "expected an array of layer names";
            return false;
        }
        LayerMask m;
        for (const Value& e : v.AsArray()) {
            if (!e.IsString()) {
                error = "expected an array of layer names, got a " + std::string(e.KindName());
                return false;
            }
            int layer = ctx.FindLayer(e.AsString());
            if (layer < 0 || layer >= 32) {
                error = "\"" + e.AsString() + "\" is not one of the project's layers";
                return false;
            }
            m = m.With(layer);
        }
        out = m;
        return true;
    }
    static Value Encode(const LayerMask& m) {
        Value::Array names;
        for (int i = 0; i < 32; ++i) {
            if (!m.Contains(i)) continue;
            std::string n = LayerMask::LayerToName(i);
            if (!n.empty()) names.emplace_back(std::move(n));
        }
        return Value(std::move(names));
    }
};

// Whether a query counts trigger colliders: as the global setting says, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// The base of every collider. A collider's layer is its object's layer.
class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;
    // Whether the collider is in the collision world now (enabled, active, with a usable shape
    // as of the last physics step or move).
    bool IsInWorld() const;
    // Mesh vertices or terrain heights were edited in place: rebuild the shape at the next step.
    // (Changing a primitive's fields, an array's length or the object's scale is noticed anyway.)
    void MarkShapeChanged() { ++shapeVersion_; }
    uint32_t ShapeVersion() const { return shapeVersion_; }

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
    uint32_t shapeVersion_ = 0;
};

// A box of `size` around `center` (both in the object's local space, scaled with it).
class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size = Vec3::One();
    static void Reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    static void Reflect(TypeBuilder<SphereCollider>& t);
};

enum class CapsuleAxis { X, Y, Z };
template <>
struct EnumNames<CapsuleAxis> {
    static constexpr std::array names{"x", "y", "z"};
};

// A capsule along `direction`; `height` is the whole length, caps included (a height below twice
// the radius gives a sphere).
class CapsuleCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;
    CapsuleAxis direction = CapsuleAxis::Y;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

// A triangle mesh in the object's local space: three indices per triangle into `vertices`. The
// surface is hollow: it blocks and is hit from either side, and two meshes (or a mesh and a
// terrain) never count as overlapping each other.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    static void Reflect(TypeBuilder<MeshCollider>& t);
};

// A height field whose corner is the object's position: `resolution` x `resolution` samples
// spread over `width` metres along +x and `depth` metres along +z, heights in metres above the
// object, row by row: heights[z * resolution + x]. Empty heights (a generator fills them later)
// make no shape yet.
// The most height samples a terrain's side may have (its field's range): about a million
// samples, heights and drawn mesh together well under 100 MB.
inline constexpr int kMaxTerrainResolution = 1025;

class TerrainCollider : public Collider {
public:
    float width = 100;
    float depth = 100;
    int resolution = 0;
    std::vector<float> heights;
    static void Reflect(TypeBuilder<TerrainCollider>& t);
};

// Which sides a character controller's last Move touched.
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// An upright capsule that moves only when told to: Move collides with and slides along what it
// meets, climbs steps up to `stepOffset`, refuses ground steeper than `slopeLimit` and keeps
// `skinWidth` off every surface. It does not fall by itself; the caller adds gravity to the
// motion. It counts as a collider for triggers, rays and overlaps, and is never a trigger.
class CharacterController : public Collider {
public:
    float height = 2;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees
    float skinWidth = 0.08f;
    Vec3 center;  // of the capsule, in the object's local space

    // Moves by `motion` (metres, world space) and returns what was touched; nothing while the
    // controller is disabled or its object inactive.
    int Move(Vec3 motion);
    // Whether the last Move ended on something below.
    bool IsGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    int LastCollisionFlags() const { return flags_; }
    // The last Move's actual displacement over that frame's time step.
    Vec3 Velocity() const { return velocity_; }

    static void Reflect(TypeBuilder<CharacterController>& t);

private:
    int flags_ = kCollidedNone;
    Vec3 velocity_;
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

namespace Physics {
// Whether trigger colliders count in queries that leave it to this setting (QueryTriggers::
// UseGlobal). Each new engine starts with true.
inline bool queriesHitTriggers = true;

// Whether any collider of `mask` overlaps the sphere.
bool CheckSphere(Vec3 center, float radius, LayerMask mask,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
// The nearest collider of `mask` along the ray within `maxDistance`. A collider the ray starts
// inside is not hit. A zero direction hits nothing.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
             LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// Every collider of `mask` overlapping the sphere, into `out` (cleared first; a vector reused
// from call to call allocates nothing once large enough). Returns how many.
int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                  LayerMask mask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::UseGlobal);
}  // namespace Physics

}  // namespace nw
