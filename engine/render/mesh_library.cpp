#include "engine/render/mesh_library.h"

namespace nw {

void PointVertexAttributes() {
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, surface)));
}

void PointInstanceAttributes(GLuint buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + i * 16));
        glVertexAttribDivisor(4 + i, 1);
    }
}

MeshLibrary::~MeshLibrary() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void MeshLibrary::Build() {
    MeshData all;
    auto add = [&](MeshKind kind, auto&& build) {
        MeshData one;
        build(one);
        Range& r = ranges_[static_cast<size_t>(kind)];
        r.firstIndex = all.indices.size();
        r.indexCount = static_cast<int>(one.indices.size());
        const uint32_t base = static_cast<uint32_t>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), one.vertices.begin(), one.vertices.end());
        for (uint32_t i : one.indices) all.indices.push_back(base + i);
    };
    add(MeshKind::Cube, [](MeshData& m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, Surface::Plain); });
    // Near trees: an 8-sided trunk 8 m tall (girth per tree) under two 12-sided crown cones.
    add(MeshKind::TreeNear, [](MeshData& m) {
        AddTube(m, 8, 0, 8, 1, 0.55f, Surface::Bark, 10);
        AddCone(m, 12, 3, 8, 2.6f, Surface::Leaves, 10);
        AddCone(m, 12, 6, 10, 1.9f, Surface::Leaves, 10);
    });
    // Far trees: the same silhouette from a third of the triangles.
    add(MeshKind::TreeFar, [](MeshData& m) {
        AddTube(m, 4, 0, 6, 1, 0.6f, Surface::Bark, 10);
        AddCone(m, 6, 3, 10, 2.5f, Surface::Leaves, 10);
    });
    add(MeshKind::Rock, [](MeshData& m) { AddRock(m, 7); });
    // A sheet of paper, 21 x 30 cm, standing in its object's x-y plane.
    add(MeshKind::Note, [](MeshData& m) { AddBox(m, {0, 0, 0}, {0.21f, 0.297f, 0.004f}, Surface::Paper); });
    add(MeshKind::Sphere, [](MeshData& m) { AddSphere(m, 12, 8, Surface::Skin); });
    add(MeshKind::Bone, [](MeshData& m) { AddTube(m, 10, 0, 1, 1, 1, Surface::Skin, 0); });

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.vertices.size() * sizeof(MeshVertex)),
                 all.vertices.data(), GL_STATIC_DRAW);
    PointVertexAttributes();
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.indices.size() * sizeof(uint32_t)),
                 all.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void MeshLibrary::Draw(MeshKind kind, GLuint instances, size_t offset, int count) const {
    if (count <= 0) return;
    const Range& r = ranges_[static_cast<size_t>(kind)];
    PointInstanceAttributes(instances, offset);
    glDrawElementsInstanced(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(r.firstIndex * sizeof(uint32_t)), count);
}

}  // namespace nw
