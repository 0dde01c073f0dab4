/*
 * Packs every catalog slot's mesh into one vertex buffer and one index buffer, and draws a slot as
 * an instanced range of them. Build runs the catalog's builders in slot order and records where
 * each slot's indices start, how many there are and which shading program suits it. Draw and
 * Shading then only look up that record, so slot numbers must come from the same catalog.
 */
#include "engine/render/mesh_library.h"

#include "engine/render/surface_looks.h"

namespace nw {

// Reads from whichever array buffer is bound at the call, and stores the layout in the bound
// vertex array.
void PointVertexAttributes() {
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    // Two floats from one pointer: sway must directly follow surface in MeshVertex.
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, surface)));
}

// Points locations 4 to 11 at eight four-float groups, 16 bytes apart, so the last starts 112
// bytes into an instance. The mesh attributes keep the buffer they were set up with.
void PointInstanceAttributes(GLuint buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + i * 16));
        // Moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + i, 1);
    }
}

MeshLibrary::~MeshLibrary() {
    // Zero handles mean Build has not run, so GL is not called.
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void MeshLibrary::Build(const MeshCatalog& catalog) {
    MeshData all, one;
    ranges_.assign(static_cast<size_t>(catalog.SlotCount()), Range{});
    for (int slot = 0; slot < catalog.SlotCount(); ++slot) {
        one.Clear();
        // A slot with an empty builder keeps an index count of 0 and draws nothing.
        if (catalog.Builder(slot)) catalog.Builder(slot)(one);
        Range& r = ranges_[static_cast<size_t>(slot)];
        r.shading = ShadingOf(one);
        r.firstIndex = all.indices.size();
        r.indexCount = static_cast<int>(one.indices.size());
        // Builders number their vertices from 0, so indices shift by what is already packed: after
        // a 24-vertex box, the next mesh's index 0 becomes 24.
        const uint32_t base = static_cast<uint32_t>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), one.vertices.begin(), one.vertices.end());
        for (uint32_t i : one.indices) all.indices.push_back(base + i);
    }

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.vertices.size() * sizeof(MeshVertex)),
                 all.vertices.data(), GL_STATIC_DRAW);
    PointVertexAttributes();
    glGenBuffers(1, &ibo_);
    // The index buffer binding belongs to the vertex array, so this must happen while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.indices.size() * sizeof(uint32_t)),
                 all.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Chooses one program for the whole mesh. A single water vertex decides at once; then all-ground,
// then any wood, metal or stone, then colours alone. An empty mesh ends up Common.
SceneShading MeshLibrary::ShadingOf(const MeshData& mesh) {
    SceneShading shading = SceneShading::Common;
    bool onlyGround = !mesh.vertices.empty();
    bool textured = false;
    for (const MeshVertex& v : mesh.vertices) {
        // Adding a half rounds to the nearest id, since the surface is stored as a float.
        const auto s = static_cast<Surface>(static_cast<int>(v.surface + 0.5f));
        if (s == Surface::Water) return SceneShading::Water;
        if (s == Surface::Wood || s == Surface::Metal || s == Surface::Stone) shading = SceneShading::Patterned;
        onlyGround = onlyGround && s == Surface::Ground;
        textured = textured || !OnlyColour(s);
    }
    if (onlyGround) return SceneShading::Ground;
    // Flat colours alone skip the texture read (and the sheen) every pixel of the common program pays.
    return shading == SceneShading::Common && !textured && !mesh.vertices.empty() ? SceneShading::Plain : shading;
}

// An unknown slot, or a call before Build, gets the common program.
SceneShading MeshLibrary::Shading(int slot) const {
    return slot >= 0 && slot < static_cast<int>(ranges_.size()) ? ranges_[static_cast<size_t>(slot)].shading
                                                                 : SceneShading::Common;
}

// The library's vertex array must already be bound, as nothing here binds it. The instance
// attributes are pointed anew on each call because buffer and offset vary.
void MeshLibrary::Draw(int slot, GLuint instances, size_t offset, int count) const {
    if (count <= 0 || slot < 0 || slot >= static_cast<int>(ranges_.size())) return;
    const Range& r = ranges_[static_cast<size_t>(slot)];
    PointInstanceAttributes(instances, offset);
    // GL takes the start as a byte offset: first index 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(r.firstIndex * sizeof(uint32_t)), count);
}

}  // namespace nw
