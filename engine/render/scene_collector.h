// What one frame draws, gathered from the scene without touching GL: the main camera, the
// drawn copies of every slot of the mesh catalog (each registered mesh at the level of detail
// its distance and the LOD bias give, shadow casters first; skinned bodies as capsules along
// their rig's bones, the head in the material's "_HeadColor"), the shaded lights (brightest
// first, at most the pixel light count) and the terrain (the MeshRenderer beside a
// TerrainCollider). Buffers are kept between frames, so
// gathering allocates nothing once warmed up.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/rig_pose.h"
#include "engine/core/log.h"
#include "engine/render/mesh_catalog.h"
#include "engine/render/mesh_library.h"
#include "engine/render/shader_sources.h"
#include "engine/render/view_volume.h"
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
class SkinnedMeshRenderer;
class World;

struct ViewSetup {
    const Camera* camera = nullptr;
    glm::vec3 eye{0};
    glm::mat4 view{1}, projection{1}, viewProjection{1};
    float nearPlane = 0.1f, farPlane = 100;
    Color background;
    glm::vec3 ambient{0.03f, 0.035f, 0.05f};
    float fogStart = 5, fogEnd = 60, stars = 1;
    float groundFogDensity = 0, groundFogHeight = 1.5f;
    glm::vec3 groundFogColor{0.05f, 0.06f, 0.08f};
};

struct ShadedLight {
    const Light* light = nullptr;
    glm::vec4 position{0};  // xyz (directional: towards the light), w kind
    glm::vec4 color{0};     // rgb x intensity, w range
    glm::vec4 spot{0};      // direction, cos of the half angle
    float score = 0;
};

// The shadowed spot light's view, which its shadow map is drawn through: square, a little wider
// than the beam so the soft edge still finds the map, from 10 cm out to the light's range.
inline constexpr float kShadowNearPlane = 0.1f;
float ShadowFieldOfView(const Light& light);  // degrees, vertical and horizontal
float ShadowFarPlane(const Light& light);

// The view matrix of an object whose forward is +z: our world is left-handed (x right, y up,
// z forward), so the view flips z into GL's right-handed eye space.
glm::mat4 ViewMatrix(const Transform& t);

class SceneCollector {
public:
    // `meshes` must outlive the collector; `log` hears of names no mesh or rig has.
    SceneCollector(const MeshCatalog& meshes, Log& log);

    // The enabled camera on an active object with the highest depth; false when there is none.
    bool PickCamera(World& world, float aspect, ViewSetup& view) const;
    // The lights first: the copies are sorted by what the shadowed lamp reaches.
    void CollectLights(World& world, const ViewSetup& view, int pixelLightCount, bool shadowsOn);
    // `poses`: where animated bodies take their bones from (nullptr: every body at rest).
    void CollectInstances(World& world, const AssetLibrary& assets, const AnimationModule* poses, const ViewSetup& view,
                          float lodBias);

    const std::vector<InstanceData>& Packed() const { return packed_; }
    // Per slot of the mesh catalog: where its copies start in Packed() (bytes), how many there
    // are, how many of them cast shadows, and how many, listed first, the shadowed lamp's light
    // may reach (its beam and spill, out to its range; all of them without a shadowed lamp). The
    // rest get no light from it at all and are drawn without its shadow map. Each group is
    // listed nearest the eye first.
    size_t Offset(int slot) const { return offsets_[static_cast<size_t>(slot)]; }
    int Count(int slot) const { return counts_[static_cast<size_t>(slot)]; }
    int Casters(int slot) const { return casters_[static_cast<size_t>(slot)]; }
    int LampLit(int slot) const { return lampLit_[static_cast<size_t>(slot)]; }
    // Whether any copy of the slot glows (has an emission colour) this frame.
    bool Glows(int slot) const { return glows_[static_cast<size_t>(slot)] != 0; }
    // Whether the shadowed lamp's light may reach a world sphere.
    bool LampReaches(glm::vec3 centre, float radius) const;
    // Of those casters, the ones whose bounds reach into the shadow light's view (the volume its
    // shadow map is drawn from), nearest the eye first: how many, and where in Packed() (bytes)
    // their copies are. Skinned bodies always count.
    int ShadowCasters(int slot) const { return shadowCasters_[static_cast<size_t>(slot)]; }
    size_t ShadowOffset(int slot) const { return shadowOffsets_[static_cast<size_t>(slot)]; }
    int SlotCount() const { return static_cast<int>(counts_.size()); }
    // The terrain instance sits after every slot in the packed list.
    size_t TerrainOffset() const { return terrainOffset_; }

    // The fog's end held within the farthest distance any mesh is still drawn at this frame's
    // LOD bias, so that at a short draw distance the wood fades into the fog instead of ending
    // before it. Meshes drawn at any distance and terrain details do not count.
    float FogEndWithinDrawnDistance(float fogStart, float fogEnd) const;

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
        float head[4];  // "_HeadColor" (else the main colour): a skinned body's head
        float emission[4];
        float turbulence = 0;
    };
    // A copy with its world bounding sphere (xyz centre, w radius; a negative radius: always
    // inside the lamp's reach and its shadow map's view).
    struct Entry {
        InstanceData data;
        glm::vec4 sphere;
        bool casts = false;
        bool lit = true;  // the lamp may reach it
    };
    MaterialValues Values(const Material* m);
    void Add(int slot, const InstanceData& d, bool castsShadow, glm::vec4 sphere);
    void BeginFrame(const AssetLibrary& assets, float lodBias);
    void CollectTerrain(World& world);
    bool IsTerrain(const MeshRenderer* r) const;
    void CollectModels(World& world, const ViewSetup& view);
    // The catalog's mesh a renderer draws (or the fallback), or -1.
    int MeshOf(const MeshRenderer& r);
    // The slot of the mesh's level for an object `distanceSq` from the eye, or -1 past the last.
    int LevelSlot(int mesh, float distanceSq) const;
    void CollectSkinned(World& world, const AnimationModule* poses);
    void AddBody(const SkinnedMeshRenderer& r, const anim::Rig& rig, std::span<const PosedBone> bones, bool posed);
    void Pack();
    // The shadow light's casters into their own run of Packed(), after the frame's copies.
    void CountShadowCasters();
    // The shadowed lamp's reach as a view volume (false: none to test, everything lit).
    void FindLampReach();
    // Whether the renderer was told of already (one log line per renderer); notes it if not.
    bool Told(const Component& c);

    const MeshCatalog& meshes_;
    Log& log_;
    std::vector<std::vector<Entry>> entries_;
    std::vector<InstanceData> packed_;
    std::vector<size_t> offsets_;
    std::vector<int> counts_;
    std::vector<int> casters_;
    std::vector<int> lampLit_;
    std::vector<char> glows_;
    std::vector<int> shadowCasters_;
    std::vector<size_t> shadowOffsets_;
    float farthestDrawn_ = 0;               // metres, at this frame's bias; 0: no mesh ends
    std::vector<float> levelLimits_;        // per slot: the squared distance where it hands over
    std::vector<const Material*> second_;   // per mesh: its second material this frame
    std::vector<MeshRenderer*> terrains_;   // this frame's terrain renderers
    std::array<PosedBone, anim::kMaxBones> rest_{};
    std::vector<Handle> told_;
    size_t terrainOffset_ = 0;
    bool lampReach_ = false;
    ViewVolume lampVolume_;
    std::vector<MaterialValues> materials_;
    std::vector<ShadedLight> candidates_;
    std::vector<ShadedLight> chosen_;
    int shadowLight_ = -1;
};

}  // namespace nw
