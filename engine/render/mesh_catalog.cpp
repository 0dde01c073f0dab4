#include "engine/render/mesh_catalog.h"

namespace nw {

MeshCatalog::MeshCatalog(const NamedRegistry<MeshDefinition>& registry) {
    for (const std::string& name : registry.Names()) {
        const MeshDefinition* d = registry.Find(name);
        const int index = static_cast<int>(meshes_.size());
        meshes_.push_back({name, d, SlotCount()});
        for (const MeshLevel& level : d->levels) builders_.push_back(level.build);
        if (d->fallback && fallback_ < 0) fallback_ = index;
        if (d->terrainDetail && !d->levels.empty()) details_.push_back(d);
    }
    // The tube is open (the balls close it), with its radius and length 1 from y 0 to 1.
    ballSlot_ = SlotCount();
    builders_.push_back([](MeshData& m) { AddSphere(m, 12, 8, Surface::Skin); });
    boneSlot_ = SlotCount();
    builders_.push_back([](MeshData& m) { AddTube(m, 10, 0, 1, 1, 1, Surface::Skin, 0); });
    // Finer than the joints: the head is what the player looks at last.
    headSlot_ = SlotCount();
    builders_.push_back([](MeshData& m) { AddSphere(m, 18, 12, Surface::Face); });
}

int MeshCatalog::Find(std::string_view name) const {
    for (size_t i = 0; i < meshes_.size(); ++i) {
        if (meshes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int MeshCatalog::Slot(std::string_view mesh, int level) const {
    const int i = Find(mesh);
    if (i < 0 || level < 0 || level >= static_cast<int>(meshes_[static_cast<size_t>(i)].definition->levels.size())) {
        return -1;
    }
    return meshes_[static_cast<size_t>(i)].firstSlot + level;
}

}  // namespace nw
