// Which lit program a mesh draws with follows from its surfaces: a surface that reads the bark
// texture must never land in the plain program (it would lose its texture), and the costly
// surfaces keep their own programs whatever else the mesh holds.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/render/mesh_library.h"

namespace nw::test {
namespace {

MeshData MeshOf(std::initializer_list<Surface> surfaces) {
    MeshData m;
    for (Surface s : surfaces) m.vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0, 0}, static_cast<float>(s), 0});
    return m;
}

TEST(MeshShading, FollowsTheCostliestSurface) {
    struct Case {
        std::initializer_list<Surface> surfaces;
        SceneShading expected;
    };
    const Case cases[] = {
        {{}, SceneShading::Common},
        {{Surface::Flat}, SceneShading::Plain},
        {{Surface::Flat, Surface::Grass}, SceneShading::Plain},
        {{Surface::Ground, Surface::Flat}, SceneShading::Plain},
        {{Surface::Ground}, SceneShading::Ground},
        {{Surface::Flat, Surface::Bark}, SceneShading::Common},
        {{Surface::Flat, Surface::Leaves}, SceneShading::Common},
        {{Surface::Paper}, SceneShading::Common},
        {{Surface::Plain}, SceneShading::Common},
        {{Surface::Skin}, SceneShading::Common},
        {{Surface::Face}, SceneShading::Common},
        {{Surface::Twig}, SceneShading::Common},
        {{Surface::Flat, Surface::Wood}, SceneShading::Patterned},
        {{Surface::Ground, Surface::Stone}, SceneShading::Patterned},
        {{Surface::Metal, Surface::Water, Surface::Flat}, SceneShading::Water},
    };
    for (const Case& c : cases) {
        const MeshData m = MeshOf(c.surfaces);
        std::string names;
        for (Surface s : c.surfaces) names += std::to_string(static_cast<int>(s)) + " ";
        EXPECT_EQ(MeshLibrary::ShadingOf(m), c.expected) << "surfaces " << names;
    }
}

}  // namespace
}  // namespace nw::test
