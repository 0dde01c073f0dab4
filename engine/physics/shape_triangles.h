// The surface of a collision shape as triangles, for baking navigation meshes: boxes exactly,
// spheres and capsules as 12-sided lathes, meshes and terrains triangle by triangle (turned to
// face up, since only their upper side can be walked on).
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace nw {

// Appends the shape's triangles placed at `where`: three floats per vertex, three vertex
// indices per triangle, wound so the face normal (v1 - v0) x (v2 - v0) points outwards.
void AppendShapeTriangles(const btCollisionShape& shape, const btTransform& where, std::vector<float>& vertices,
                          std::vector<int>& triangles);

}  // namespace nw
