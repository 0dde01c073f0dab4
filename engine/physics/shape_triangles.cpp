/*
 * Turns one collision shape into placed triangles at the end of the caller's arrays. The entry
 * point picks a builder by Bullet shape type: boxes get eight corners, spheres and capsules share
 * a profile of rings swept around an axis, and concave shapes hand over their own triangles
 * through a callback. Each builder first adds transformed vertices, then triangles that refer to
 * them, because the winding test reads the stored positions back. Indices count from the start of
 * the whole array, so several shapes can share one pair of arrays.
 */
#include "engine/physics/shape_triangles.h"

#include <cmath>

#include "platform/math.h"

namespace nw {

namespace {

constexpr int kSegments = 12;

int AddVertex(std::vector<float>& vertices, const btVector3& v) {
    // The count before the push is the new vertex's index: with 24 floats stored it is 8. This
    // relies on the array holding whole vertices.
    int index = static_cast<int>(vertices.size() / 3);
    vertices.push_back(v.x());
    vertices.push_back(v.y());
    vertices.push_back(v.z());
    return index;
}

btVector3 VertexAt(const std::vector<float>& vertices, int i) {
    size_t at = static_cast<size_t>(i) * 3;
    return {vertices[at], vertices[at + 1], vertices[at + 2]};
}

// Adds a triangle wound so that its normal points along `outwards`.
void AddTriangle(std::vector<float>& vertices, std::vector<int>& triangles, int a, int b, int c,
                 const btVector3& outwards) {
    btVector3 va = VertexAt(vertices, a), vb = VertexAt(vertices, b), vc = VertexAt(vertices, c);
    // Swapping two corners reverses the normal. A triangle without area gives a dot product of
    // zero, so it keeps its order and is still added.
    if ((vb - va).cross(vc - va).dot(outwards) < 0) std::swap(b, c);
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

void AppendBox(const btBoxShape& box, const btTransform& where, std::vector<float>& vertices, std::vector<int>& triangles) {
    // Bullet stores a box's half extents with the collision margin taken off; this getter adds it
    // back, so the corners lie on the full-size box.
    btVector3 h = box.getHalfExtentsWithMargin();
    int first = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs of x, y and z: i = 5 (binary 101) is the corner
        // (+x, -y, +z).
        btVector3 corner((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(), (i & 4) ? h.z() : -h.z());
        AddVertex(vertices, where * corner);
    }
    // Two triangles per face; each face is the corners sharing one coordinate's sign.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    btVector3 centre = where.getOrigin();
    for (const auto& f : kFaces) {
        // f[0] and f[2] are diagonal corners, so their midpoint is the middle of the face. Its
        // offset from the box centre points outwards under any rotation, as both are already
        // transformed.
        btVector3 mid = (VertexAt(vertices, first + f[0]) + VertexAt(vertices, first + f[2])) * 0.5f;
        AddTriangle(vertices, triangles, first + f[0], first + f[1], first + f[2], mid - centre);
        AddTriangle(vertices, triangles, first + f[0], first + f[2], first + f[3], mid - centre);
    }
}

// A surface of revolution about local `axis`: rings given as (height along the axis, radius)
// from bottom to top.
void AppendLathe(const float (*profile)[2], int rings, int axis, const btTransform& where,
                 std::vector<float>& vertices, std::vector<int>& triangles) {
    int first = static_cast<int>(vertices.size() / 3);
    // The two axes across the lathe axis, wrapping past z: axis 1 gives u = 2 and w = 0.
    int u = (axis + 1) % 3, w = (axis + 2) % 3;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            float angle = 2 * kPi * static_cast<float>(s) / kSegments;
            btVector3 p(0, 0, 0);
            p[axis] = profile[r][0];
            p[u] = profile[r][1] * std::cos(angle);
            p[w] = profile[r][1] * std::sin(angle);
            AddVertex(vertices, where * p);
        }
    }
    btVector3 centre = where.getOrigin();
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // The last segment wraps to the ring's first vertex: s = 11 pairs with s = 0. Rings
            // therefore store no duplicate seam vertex.
            int a = first + r * kSegments + s, b = first + r * kSegments + (s + 1) % kSegments;
            int c = a + kSegments, d = b + kSegments;
            // The offset from the centre serves as the outward direction, which suits convex
            // profiles around the local origin. No end caps are added: the surface closes only if
            // the first and last radius are 0, and there one triangle of each quad has no area.
            btVector3 mid = (VertexAt(vertices, a) + VertexAt(vertices, d)) * 0.5f;
            AddTriangle(vertices, triangles, a, b, d, mid - centre);
            AddTriangle(vertices, triangles, a, d, c, mid - centre);
        }
    }
}

void AppendRound(float radius, float halfHeight, int axis, const btTransform& where, std::vector<float>& vertices,
                 std::vector<int>& triangles) {
    // Two hemispheres of three bands each, joined by the cylinder between them.
    float profile[8][2];
    // Fills both ends at once, mirrored, so heights rise from row 0 to row 7. With radius 1 and
    // half height 2, i = 1 is 30 degrees and gives height -2.87, radius 0.5 in row 1 and +2.87 in
    // row 6.
    for (int i = 0; i < 4; ++i) {
        float a = kPi / 2 * static_cast<float>(i) / 3;  // 0 at the pole
        profile[i][0] = -halfHeight - radius * std::cos(a);
        profile[i][1] = radius * std::sin(a);
        profile[7 - i][0] = halfHeight + radius * std::cos(a);
        profile[7 - i][1] = radius * std::sin(a);
    }
    AppendLathe(profile, 8, axis, where, vertices, triangles);
}

// Bullet calls this once per triangle. It holds references only, so it must not outlive the
// transform and arrays, and each triangle gets three vertices of its own.
struct UpwardTriangles : btTriangleCallback {
    const btTransform& where;
    std::vector<float>& vertices;
    std::vector<int>& triangles;
    UpwardTriangles(const btTransform& w, std::vector<float>& v, std::vector<int>& t) : where(w), vertices(v), triangles(t) {}
    void processTriangle(btVector3* tri, int, int) override {
        int a = AddVertex(vertices, where * tri[0]);
        int b = AddVertex(vertices, where * tri[1]);
        int c = AddVertex(vertices, where * tri[2]);
        AddTriangle(vertices, triangles, a, b, c, btVector3(0, 1, 0));
    }
};

}  // namespace

void AppendShapeTriangles(const btCollisionShape& shape, const btTransform& where, std::vector<float>& vertices,
                          std::vector<int>& triangles) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            AppendBox(static_cast<const btBoxShape&>(shape), where, vertices, triangles);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            // A sphere is a capsule whose cylinder has no height; rows 3 and 4 of the profile then
            // practically coincide.
            AppendRound(static_cast<const btSphereShape&>(shape).getRadius(), 0, 1, where, vertices, triangles);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // Bullet's half height covers the cylinder alone; AppendRound adds the radius for the
            // caps.
            AppendRound(c.getRadius(), c.getHalfHeight(), c.getUpAxis(), where, vertices, triangles);
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE:
        case TERRAIN_SHAPE_PROXYTYPE: {
            UpwardTriangles collect(where, vertices, triangles);
            // The query takes a bounding box, so one this large lets every triangle through.
            const btVector3 big(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&collect, -big, big);
            break;
        }
        default:
            break;
    }
}

}  // namespace nw
