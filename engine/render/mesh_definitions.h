// The models the game registers by name at start-up (MeshDefinitions()), which a MeshRenderer's
// `mesh` names: how each is built from the primitives of mesh_builder.h, level by level, and the
// drawing traits the renderer reads from the definition rather than from the name.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/named_registry.h"
#include "engine/render/mesh_builder.h"
#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

using MeshBuilder = std::function<void(MeshData&)>;

inline constexpr float kDrawnAtAnyDistance = std::numeric_limits<float>::infinity();

// One level of detail: drawn while the object stands nearer the eye than `until` metres times
// the LOD bias; the next level takes over from there, and past the last level's distance the
// mesh is not drawn.
struct MeshLevel {
    MeshBuilder build;
    float until = kDrawnAtAnyDistance;
};

// A field of a component on the drawn object that scales the girth of the mesh's bark surfaces
// (a trunk's radius from its collider); `fallback` when the object has no such component.
struct PartScale {
    TypeId component = nullptr;
    float (*read)(const Component&) = nullptr;
    float fallback = 1;
};

template <auto Member>
PartScale ScaleByField(float fallback) {
    using C = typename detail::MemberTraits<Member>::Class;
    return {TypeIdOf<C>(), [](const Component& c) { return static_cast<float>(static_cast<const C&>(c).*Member); },
            fallback};
}

struct MeshDefinition {
    std::vector<MeshLevel> levels;
    // A material whose main colour paints the mesh's leaves surfaces and whose turbulence, when
    // stronger than the object's own material's, sways them; empty: one material for all.
    std::string secondMaterial;
    PartScale partScale;  // no component: the bark keeps its built girth
    // Drawn for a MeshRenderer whose mesh names no registered one (the first such mesh).
    bool fallback = false;
    // Scattered on the terrain around the camera as one of its detail layers (its first level):
    // a copy in every cell `detailSpacing` metres wide (at the least: far out the copies spread
    // thinner), out to `detailReach` times the terrain's detail distance.
    bool terrainDetail = false;
    float detailSpacing = 0.7f;
    float detailReach = 1;
};

NamedRegistry<MeshDefinition>& MeshDefinitions();

}  // namespace nw
