// What one frame draws, gathered from the scene without touching GL: the main camera, the
// drawn copies of every model kind (near or far tree by distance and the LOD bias, shadow
// casters first), the shaded lights (brightest first, at most the pixel light count) and the
// terrain. Buffers are kept between frames, so gathering allocates nothing once warmed up.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/rig_pose.h"
#include "engine/render/mesh_library.h"
#include "engine/render/shader_sources.h"
#include "platform/math.h"

namespace nw {

class AnimationModule;
class AssetLibrary;
class Camera;
class Light;
class Material;
class MeshRenderer;
class Terrain;
class TerrainCollider;
class Transform;
class World;

// Trees switch to the far model at this distance and vanish at the next, both times the LOD bias.
constexpr float kTreeNearDistance = 35;
constexpr float kTreeFarDistance = 110;

struct ViewSetup {
    const Camera* camera = nullptr;
    glm::vec3 eye{0};
    glm::mat4 view{1}, projection{1}, viewProjection{1};
    float nearPlane = 0.1f, farPlane = 100;
    Color background;
    glm::vec3 ambient{0.03f, 0.035f, 0.05f};
    float fogStart = 5, fogEnd = 60, stars = 1;
};

struct ShadedLight {
    const Light* light = nullptr;
    glm::vec4 position{0};  // xyz (directional: towards the light), w kind
    glm::vec4 color{0};     // rgb x intensity, w range
    glm::vec4 spot{0};      // direction, cos of the half angle
    float score = 0;
};

// The view matrix of an object whose forward is +z: our world is left-handed (x right, y up,
// z forward), so the view flips z into GL's right-handed eye space.
glm::mat4 ViewMatrix(const Transform& t);

class SceneCollector {
public:
    // The enabled camera on an active object with the highest depth; false when there is none.
    bool PickCamera(World& world, float aspect, ViewSetup& view) const;
    // `poses`: where animated figures take their bones from (nullptr: every figure at rest).
    void CollectInstances(World& world, const AssetLibrary& assets, const AnimationModule* poses, const ViewSetup& view,
                          float lodBias);
    void CollectLights(World& world, const ViewSetup& view, int pixelLightCount, bool shadowsOn);

    const std::vector<InstanceData>& Packed() const { return packed_; }
    size_t Offset(MeshKind k) const { return offsets_[static_cast<size_t>(k)]; }
    int Count(MeshKind k) const { return counts_[static_cast<size_t>(k)]; }
    int Casters(MeshKind k) const { return casters_[static_cast<size_t>(k)]; }
    // The terrain instance sits after every model kind in the packed list.
    size_t TerrainOffset() const { return terrainOffset_; }

    const std::vector<ShadedLight>& Lights() const { return chosen_; }
    int ShadowLight() const { return shadowLight_; }  // index into Lights(), -1 none

    MeshRenderer* terrainRenderer = nullptr;
    TerrainCollider* terrainCollider = nullptr;
    Terrain* terrain = nullptr;
    Color terrainColor{0.1f, 0.12f, 0.06f, 1};

private:
    struct MaterialValues {
        const Material* material = nullptr;
        float main[4];
        float emission[4];
        float turbulence = 0;
    };
    MaterialValues Values(const Material* m);
    void Add(MeshKind kind, const InstanceData& d, bool castsShadow);

    std::array<std::vector<InstanceData>, kMeshKinds> casting_;
    std::array<std::vector<InstanceData>, kMeshKinds> plain_;
    std::vector<InstanceData> packed_;
    std::array<size_t, kMeshKinds> offsets_{};
    std::array<int, kMeshKinds> counts_{};
    std::array<int, kMeshKinds> casters_{};
    size_t terrainOffset_ = 0;
    std::vector<MaterialValues> materials_;
    std::array<PosedBone, anim::kMaxBones> rest_{};
    std::vector<ShadedLight> candidates_;
    std::vector<ShadedLight> chosen_;
    int shadowLight_ = -1;
};

}  // namespace nw
