// Generated geometry: the primitives (boxes, tubes, cones, spheres) the game's registered meshes
// are built from, so nothing is loaded from disk. Vertices carry a surface id that picks the
// texture and colour in the shader, and a sway weight for the wind.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace nw {

// What a vertex is made of, as the scene shader reads it. Bark takes the drawn object's girth;
// Twig is bark that does not (dead branches keep their reach). Skin is a figure's clothed body,
// Face its bare head. Wood (boards), Metal (rusted sheet) and Stone (concrete, slabs) are
// patterned in metres of the object's own scaled space; Water is dark and mirrors the lights.
enum class Surface : int {
    Bark = 0,
    Leaves = 1,
    Ground = 2,
    Paper = 3,
    Plain = 4,
    Skin = 5,
    Grass = 6,
    Face = 7,
    Twig = 8,
    Wood = 9,
    Metal = 10,
    Stone = 11,
    Water = 12,
    Flat = 13,  // its colour as it stands: no texture, no wrap
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    float surface;  // a Surface, as a float attribute
    float sway;     // 0 rooted .. 1 moves most in the wind
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A box centred on `centre` with the given full size.
void AddBox(MeshData& m, glm::vec3 centre, glm::vec3 size, Surface s);
// An open tube along +y from `y0` to `y1`, radius r0 at the bottom and r1 at the top. `sway`
// rises with height as (y / swayHeight)^2.
void AddTube(MeshData& m, int sides, float y0, float y1, float r0, float r1, Surface s, float swayHeight);
// A cone along +y from a disc of radius `r` at `y0` to its tip at `y1`, with the disc closed.
void AddCone(MeshData& m, int sides, float y0, float y1, float r, Surface s, float swayHeight);
// A sphere of radius 1 around the origin.
void AddSphere(MeshData& m, int slices, int stacks, Surface s);
// An open tube along any axis, from a ring of radius `r0` around `from` to one of `r1` around
// `to` (an `r1` of 0 ends in a point), swaying by `sway0` at its start and `sway1` at its end.
void AddLimb(MeshData& m, int sides, glm::vec3 from, glm::vec3 to, float r0, float r1, Surface s, float sway0,
             float sway1);

}  // namespace nw
