// The ground: a grid mesh built from a TerrainCollider's heights, and its detail layers (the
// meshes the game registered as terrain detail: grass tufts, undergrowth) scattered on it around
// the camera out to their share of the terrain's detail distance, each drawn in one instanced
// call whose positions the vertex shader derives from the instance number and a height texture. A wear texture from the Terrain says
// where the ground is trodden bare (no grass grows there).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_builder.h"

namespace nw {

class Terrain;
class TerrainCollider;
class Transform;

class TerrainRenderer {
public:
    TerrainRenderer() = default;
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    // A detail layer: `mesh` drawn in cells at least `spacing` metres wide out to `reach` times
    // the detail distance; an empty mesh adds nothing.
    void AddDetail(const MeshData& mesh, float spacing, float reach);
    // Rebuilds the mesh when the collider or its heights changed; false when it has none yet.
    bool Sync(const TerrainCollider& collider);
    // Uploads the terrain's wear when it changed; without a terrain or with a wear grid that does
    // not match its resolution, no ground is worn.
    void SyncWear(const Terrain* terrain);
    // The ground's height at a world point, from the last synced heights (the base outside).
    float HeightAt(glm::vec2 xz) const;
    bool Ready() const { return indexCount_ > 0; }
    // The ground's tiles that reach into the view of `viewProjection`, with the scene shader;
    // instance attributes from `instances` at `offset`. Returns the draw calls made.
    int DrawGround(GLuint instances, size_t offset, const glm::mat4& viewProjection) const;
    // A square of the grid's quads, drawn as one run of the index buffer (its bounds in world
    // space), so the ground is drawn only where the view can see it.
    struct Tile {
        int first = 0, count = 0;  // indices
        glm::vec3 lo{0}, hi{0};
    };
    static constexpr int kTileQuads = 16;  // quads along a tile's side
    const std::vector<Tile>& Tiles() const { return tiles_; }
    // Whether any part of a world box may lie inside the clip volume of `viewProjection`: it is
    // out only when wholly beyond one of the volume's six planes.
    static bool BoxInView(const glm::mat4& viewProjection, glm::vec3 lo, glm::vec3 hi);
    // The block of grass cells to draw: the world grid's cells of `spacing` metres that cover
    // the part of the detail circle in front of the camera (its view wedge on the ground).
    struct GrassBlock {
        float spacing = 1;
        int minX = 0, minZ = 0;  // first cell
        int columns = 0, rows = 0;
    };
    static GrassBlock GrassCells(glm::vec2 eye, glm::vec2 forward, float halfAngle, float distance,
                                 float minSpacing = 0.7f);
    // The same view on the ground cut into bands of whole rows of the block's cells, each only as
    // wide as the wedge (or, without one, the circle) across it: the block's corners beside the
    // wedge cost a tuft's vertices each though nothing of them is seen. Cells lying wholly within
    // `hollow` metres of the eye are left out (a nearer band draws them). `out` is reused.
    static void GrassStrips(glm::vec2 eye, glm::vec2 forward, float halfAngle, float distance,
                            const GrassBlock& block, std::vector<GrassBlock>& out, float hollow = 0);
    struct DetailLayer {
        GLuint vao = 0, vbo = 0, ibo = 0;
        int indices = 0;
        float spacing = 0.7f, reach = 1;
    };
    const std::vector<DetailLayer>& Details() const { return details_; }
    GLuint HeightTexture() const { return heights_; }
    GLuint WearTexture() const { return wear_; }
    glm::vec2 Origin() const { return origin_; }
    glm::vec2 Size() const { return size_; }
    float Base() const { return base_; }

    // The index list of a grid of `samplesPerSide` squared vertices (row by row in `mesh`), two
    // triangles a quad, laid out tile by tile into `tiles`.
    static void BuildTiles(MeshData& mesh, size_t samplesPerSide, std::vector<Tile>& tiles);

private:

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, heights_ = 0, wear_ = 0;
    std::vector<DetailLayer> details_;
    std::vector<Tile> tiles_;
    int indexCount_ = 0;
    const TerrainCollider* source_ = nullptr;
    const float* sourceData_ = nullptr;
    size_t sourceSize_ = 0;
    uint64_t sourceHash_ = 0;
    glm::vec2 origin_{0}, size_{1};
    float base_ = 0;
    MeshData mesh_;
    std::vector<float> scaled_;  // the heights in metres above the base, as uploaded
    size_t samples_ = 0;         // per side
    uint64_t wearHash_ = 0;
    const float* wearData_ = nullptr;
    int wearSide_ = 0;
    std::vector<uint8_t> wearBytes_;
};

}  // namespace nw
