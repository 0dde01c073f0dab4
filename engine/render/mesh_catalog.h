// The registered meshes as the renderer lays them out: one slot per mesh and level of detail, in
// the order they were registered, then the engine's own three parts that skinned bodies are drawn
// with (a capsule's tube along each bone, a ball at each joint, the bare head). The collector fills a list of
// copies per slot and the renderer makes one draw per slot and pass, so both read this one
// layout. Built once per renderer; the registry's entries never move, so pointers stay good.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh_definitions.h"

namespace nw {

class MeshCatalog {
public:
    struct Mesh {
        std::string name;
        const MeshDefinition* definition = nullptr;
        int firstSlot = 0;  // its level 0; level i is firstSlot + i
    };

    explicit MeshCatalog(const NamedRegistry<MeshDefinition>& registry);

    // The index of the mesh of that name in Meshes(), or -1.
    int Find(std::string_view name) const;
    // The mesh drawn for names no mesh has, or -1 when none was registered as the fallback.
    int Fallback() const { return fallback_; }
    const std::vector<Mesh>& Meshes() const { return meshes_; }
    // The slot of a mesh's level, or -1 when there is no such mesh or level.
    int Slot(std::string_view mesh, int level) const;

    int SlotCount() const { return static_cast<int>(builders_.size()); }
    const MeshBuilder& Builder(int slot) const { return builders_[static_cast<size_t>(slot)]; }
    int BoneSlot() const { return boneSlot_; }
    int BallSlot() const { return ballSlot_; }
    int HeadSlot() const { return headSlot_; }
    // The meshes scattered on the terrain (grass, undergrowth), in the order registered.
    const std::vector<const MeshDefinition*>& TerrainDetails() const { return details_; }

private:
    std::vector<Mesh> meshes_;
    std::vector<MeshBuilder> builders_;
    int fallback_ = -1;
    int boneSlot_ = -1, ballSlot_ = -1, headSlot_ = -1;
    std::vector<const MeshDefinition*> details_;
};

}  // namespace nw
