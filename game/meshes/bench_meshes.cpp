#include "game/meshes/bench_meshes.h"

#include "engine/render/mesh_definitions.h"

namespace nw {

namespace {

MeshDefinition AnyDistance(MeshBuilder build) {
    MeshDefinition d;
    d.levels.push_back({std::move(build), kDrawnAtAnyDistance});
    return d;
}

}  // namespace

void RegisterBenchMeshes(NamedRegistry<MeshDefinition>& meshes) {
    // Eight sides, 8 m tall; the top lies inside the crown and the foot in the ground.
    meshes.Register("bench-trunk", AnyDistance([](MeshData& m) { AddTube(m, 8, 0, 8, 1, 1, Surface::Flat, 0); }));
    meshes.Register("bench-crown-low",
                    AnyDistance([](MeshData& m) { AddCone(m, 12, 3, 8, 2.6f, Surface::Flat, 0); }));
    meshes.Register("bench-crown-high",
                    AnyDistance([](MeshData& m) { AddCone(m, 12, 6, 10, 1.9f, Surface::Flat, 0); }));
    meshes.Register("bench-ground",
                    AnyDistance([](MeshData& m) { AddBox(m, {0, -0.005f, 0}, {1, 0.01f, 1}, Surface::Flat); }));
}

}  // namespace nw
