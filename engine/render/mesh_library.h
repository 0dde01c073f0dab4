// Every slot of the mesh catalog (each registered mesh's levels, then the skinned parts) in one
// vertex and index buffer, drawn instanced: one draw call per slot per pass, whatever the number
// of objects.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_catalog.h"
#include "engine/render/shader_sources.h"

namespace nw {

// What each drawn copy carries: its transform and what its materials say this frame.
struct InstanceData {
    float model[16];
    float colorA[4];    // "_MainColor"
    float colorB[4];    // the leaves surfaces' colour (the second material's, else colorA)
    float emission[4];  // "_EmissionColor"; a: head distortion 0..1
    float params[4];    // "_Turbulence", wind phase, bark girth (the part scale), distance squared
};

// Points attributes 4..11 of the bound vertex array at `buffer` from `offset` bytes on.
void PointInstanceAttributes(GLuint buffer, size_t offset);
// Attributes 0..3 of MeshVertex in the bound array buffer.
void PointVertexAttributes();

class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    void Build(const MeshCatalog& catalog);
    void Bind() const { glBindVertexArray(vao_); }
    // Draws `count` copies of the slot with the instances starting at `offset` in `instances`.
    void Draw(int slot, GLuint instances, size_t offset, int count) const;
    // The program a slot's surfaces need (the most costly of them decides).
    SceneShading Shading(int slot) const;

    // The shading a mesh's surfaces need.
    static SceneShading ShadingOf(const MeshData& mesh);

private:
    struct Range {
        size_t firstIndex = 0;
        int indexCount = 0;
        SceneShading shading = SceneShading::Common;
    };
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<Range> ranges_;
};

}  // namespace nw
