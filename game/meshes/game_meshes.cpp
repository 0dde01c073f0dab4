#include "game/meshes/game_meshes.h"

#include "engine/render/mesh_definitions.h"
#include "game/meshes/bench_meshes.h"
#include "game/meshes/conifer_mesh.h"
#include "game/meshes/fern_mesh.h"
#include "game/meshes/grass_tuft.h"
#include "game/meshes/prop_meshes.h"
#include "game/meshes/rock_mesh.h"
#include "platform/physics.h"

namespace nw {

namespace {

MeshDefinition OneLevel(MeshBuilder build) {
    MeshDefinition d;
    d.levels.push_back({std::move(build), kDrawnAtAnyDistance});
    return d;
}

// Near trees: a spruce of eighteen drooping tiers closed underneath, dead twigs below them.
void BuildNearTree(MeshData& m) { AddConifer(m, ConiferShape{}); }

// Middle trees: fewer tiers and branches, still closed underneath, a few twigs.
void BuildMidTree(MeshData& m) {
    ConiferShape mid;
    mid.tiers = 12;
    mid.branches = 7;
    mid.sag = 0.55f;
    mid.fullness = 0.68f;
    mid.trunkSides = 5;
    mid.deadTwigs = 4;
    AddConifer(m, mid);
}

// Far trees: the same silhouette from a tenth of the triangles (fewer, straight, open tiers; no
// twigs).
void BuildFarTree(MeshData& m) {
    ConiferShape far;
    far.tiers = 9;
    far.branches = 6;
    // Fewer tiers hang deeper and fuller, so the crown still reads as one dark mass.
    far.sag = 0.8f;
    far.fullness = 0.75f;
    far.undersides = false;
    far.bent = false;
    far.trunkSides = 4;
    far.deadTwigs = 0;
    AddConifer(m, far);
}

}  // namespace

void RegisterGameMeshes(NamedRegistry<MeshDefinition>& meshes) {
    MeshDefinition cube = OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Plain); });
    cube.fallback = true;
    meshes.Register("cube", std::move(cube));

    MeshDefinition tree;
    tree.levels = {{BuildNearTree, kTreeNearDistance}, {BuildMidTree, kTreeMidDistance}, {BuildFarTree, kTreeFarDistance}};
    tree.secondMaterial = "leaves";
    // Each trunk as thick as the collider the player bumps into.
    tree.partScale = ScaleByField<&CapsuleCollider::radius>(0.4f);
    meshes.Register("tree", std::move(tree));

    meshes.Register("rock", OneLevel([](MeshData& m) { AddRock(m, 7); }));
    // The places' parts, unit sized: boards, rusted sheet, concrete, a tank's drum, still water
    // and fallen trunks.
    meshes.Register("planks", OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Wood); }));
    meshes.Register("sheet", OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Metal); }));
    meshes.Register("slab", OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Stone); }));
    meshes.Register("drum", OneLevel([](MeshData& m) { AddDrum(m, 24, Surface::Metal); }));
    meshes.Register("water", OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Water); }));
    MeshDefinition log;
    log.levels = {{AddLog, kTreeMidDistance}};
    meshes.Register("log", std::move(log));
    // A sheet of paper, 21 x 30 cm, standing in its object's x-y plane.
    meshes.Register("note",
                    OneLevel([](MeshData& m) { AddBox(m, {0, 0, 0}, {0.21f, 0.297f, 0.004f}, Surface::Paper); }));

    MeshDefinition grass = OneLevel([](MeshData& m) { AddTuft(m, 0.32f); });
    grass.terrainDetail = true;
    meshes.Register("grass", std::move(grass));

    // Ferns between the trees, sparser than the grass and only out to two fifths of its distance.
    MeshDefinition fern = OneLevel([](MeshData& m) { AddFern(m, 8, 0.5f, 0.34f); });
    fern.terrainDetail = true;
    fern.detailSpacing = 2.8f;
    fern.detailReach = 0.4f;
    meshes.Register("fern", std::move(fern));

    RegisterBenchMeshes(meshes);
}

}  // namespace nw
