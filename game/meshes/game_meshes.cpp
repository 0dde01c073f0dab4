#include "game/meshes/game_meshes.h"

#include "engine/render/mesh_definitions.h"
#include "game/meshes/grass_tuft.h"
#include "game/meshes/rock_mesh.h"
#include "platform/physics.h"

namespace nw {

namespace {

MeshDefinition OneLevel(MeshBuilder build) {
    MeshDefinition d;
    d.levels.push_back({std::move(build), kDrawnAtAnyDistance});
    return d;
}

// Near trees: an 8-sided trunk 8 m tall (girth per tree) under two 12-sided crown cones.
void BuildNearTree(MeshData& m) {
    AddTube(m, 8, 0, 8, 1, 0.55f, Surface::Bark, 10);
    AddCone(m, 12, 3, 8, 2.6f, Surface::Leaves, 10);
    AddCone(m, 12, 6, 10, 1.9f, Surface::Leaves, 10);
}

// Far trees: the same silhouette from a third of the triangles.
void BuildFarTree(MeshData& m) {
    AddTube(m, 4, 0, 6, 1, 0.6f, Surface::Bark, 10);
    AddCone(m, 6, 3, 10, 2.5f, Surface::Leaves, 10);
}

}  // namespace

void RegisterGameMeshes(NamedRegistry<MeshDefinition>& meshes) {
    MeshDefinition cube = OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Plain); });
    cube.fallback = true;
    meshes.Register("cube", std::move(cube));

    MeshDefinition tree;
    tree.levels = {{BuildNearTree, kTreeNearDistance}, {BuildFarTree, kTreeFarDistance}};
    tree.secondMaterial = "leaves";
    // Each trunk as thick as the collider the player bumps into.
    tree.partScale = ScaleByField<&CapsuleCollider::radius>(0.4f);
    meshes.Register("tree", std::move(tree));

    meshes.Register("rock", OneLevel([](MeshData& m) { AddRock(m, 7); }));
    // A sheet of paper, 21 x 30 cm, standing in its object's x-y plane.
    meshes.Register("note",
                    OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {0.21f, 0.297f, 0.004f}, Surface::Paper); }));

    MeshDefinition grass = OneLevel([](MeshData& m) { AddTuft(m, 0.32f); });
    grass.terrainDetail = true;
    meshes.Register("grass", std::move(grass));
}

}  // namespace nw
