// The ground: a grid mesh built from a TerrainCollider's heights, and grass tufts (the mesh the
// game registered as the terrain's detail) scattered on it around the camera out to the
// terrain's detail distance, drawn in one instanced call whose positions the vertex shader
// derives from the instance number and a height texture.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/mesh_builder.h"

namespace nw {

class TerrainCollider;
class Transform;

class TerrainRenderer {
public:
    TerrainRenderer() = default;
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    // The tuft drawn at every grass cell; without one (an empty mesh) no grass is drawn.
    void BuildGrass(const MeshData& tuft);
    // Rebuilds the mesh when the collider or its heights changed; false when it has none yet.
    bool Sync(const TerrainCollider& collider);
    bool Ready() const { return indexCount_ > 0; }
    // The ground with the scene shader; instance attributes from `instances` at `offset`.
    void DrawGround(GLuint instances, size_t offset) const;
    // The block of grass cells to draw: the world grid's cells of `spacing` metres that cover
    // the part of the detail circle in front of the camera (its view wedge on the ground).
    struct GrassBlock {
        float spacing = 1;
        int minX = 0, minZ = 0;  // first cell
        int columns = 0, rows = 0;
    };
    static GrassBlock GrassCells(glm::vec2 eye, glm::vec2 forward, float halfAngle, float distance);
    void BindGrass() const { glBindVertexArray(grassVao_); }
    int GrassIndexCount() const { return grassIndices_; }
    bool HasGrass() const { return grassIndices_ > 0; }
    GLuint HeightTexture() const { return heights_; }
    glm::vec2 Origin() const { return origin_; }
    glm::vec2 Size() const { return size_; }
    float Base() const { return base_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, heights_ = 0;
    GLuint grassVao_ = 0, grassVbo_ = 0, grassIbo_ = 0;
    int indexCount_ = 0;
    int grassIndices_ = 0;
    const TerrainCollider* source_ = nullptr;
    const float* sourceData_ = nullptr;
    size_t sourceSize_ = 0;
    uint64_t sourceHash_ = 0;
    glm::vec2 origin_{0}, size_{1};
    float base_ = 0;
    MeshData mesh_;
};

}  // namespace nw
