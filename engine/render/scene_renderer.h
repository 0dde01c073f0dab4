// The scene passes of a frame, in order: the flashlight's shadow map (skipped when shadows are
// off), then into the scene target the models, the grass, the ground under it and the sky
// behind them, everything in distance fog and in the mist that lies on the ground.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/render_settings.h"
#include "engine/render/gl_program.h"
#include "engine/render/light_order.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_targets.h"
#include "engine/render/scene_collector.h"
#include "engine/render/surface_textures.h"
#include "engine/render/terrain_renderer.h"

namespace nw {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds every slot of `meshes` into the model buffers, and the terrain's grass from its
    // registered detail mesh.
    bool Init(const MeshCatalog& meshes, std::string& problem);
    // The textures' pixels, started before there was a context (Init uploads them).
    void UseTexturePixels(std::future<SurfaceTextures::Pixels> pending) { textures_.UsePixels(std::move(pending)); }
    // Draws into `target`; returns the number of draw calls made.
    int Draw(const SceneCollector& scene, const ViewSetup& view, const RenderSettings& settings,
             const SceneTarget& target, float time);

    int ShadowMapSizeInUse() const { return shadowInUse_; }
    // Why a program built at its first use did not build (its draws then leave out the lights
    // it was for), or empty.
    const std::string& LateProblem() const { return lateProblem_; }
    const SurfaceTextures& Textures() const { return textures_; }
    void SetAnisotropyCap(float cap) { textures_.SetAnisotropyCap(cap); }

private:
    struct LightUniforms {
        GLint cameraPos, ambient, fogColor, fog, lightCount, directionalCount, localFirst, lightPos, lightColor, lightSpot;
        GLint shadowLight, lampPos, lampColor, lampSpot, shadowMatrix, shadowMap;
        GLint mist, mistColor, groundRect, groundBase, heights, wear;
    };
    void FindLightUniforms(const GlProgram& p, LightUniforms& u);
    // Points a program's samplers at the units the scene pass binds.
    static void BindTextureUnits(const GlProgram& program, const LightUniforms& u);
    // The order this frame's lights go to a program in; `lamp` false: the shadowed lamp left out
    // (for the programs built without it).
    LightOrder OrderFor(const SceneCollector& scene, bool lamp) const;
    void SetLightUniforms(const LightUniforms& u, const SceneCollector& scene, const ViewSetup& view) const;
    void SetLightUniforms(const LightUniforms& u, const LightOrder& order, const SceneCollector& scene,
                          const ViewSetup& view) const;
    // The shadow casters, with the bound program.
    int DrawCasters(const SceneCollector& scene) const;
    // Every copy, each shading's slots with its own program.
    int DrawShaded(const SceneCollector& scene, const ViewSetup& view, float time);
    // Builds a variant the first time a draw needs it (see lit_).
    void UseLit(SceneShading shading, const SceneCollector& scene, const ViewSetup& view, float time, bool lamp = true,
                bool glow = true);
    bool BuildLit(SceneShading shading, int lamp, int glow, int others, std::string& problem);
    // One lit program: with or without the lamp, with or without the glowing rim. The shadings
    // that cover most of a picture (the common one, the plain one and the ground) have the
    // lighter ones; the ground never glows.
    struct LitVariant {
        GlProgram program;
        LightUniforms lights{};
    };
    static bool Covers(SceneShading s) { return s == SceneShading::Common || s == SceneShading::Plain; }
    static int LampIndex(SceneShading s, bool lamp) {
        return lamp || (!Covers(s) && s != SceneShading::Ground) ? 1 : 0;
    }
    static int GlowIndex(SceneShading s, bool glow) {
        if (s == SceneShading::Ground) return 0;
        return glow || !Covers(s) ? 1 : 0;
    }
    void UploadInstances(const SceneCollector& scene);
    // The chosen spot light's shadow map; returns the draw calls made.
    int DrawShadowMap(const SceneCollector& scene, const RenderSettings& settings, bool soft, float time);
    void BeginScenePass(const ViewSetup& view, const SceneTarget& target);
    // Grass out to the terrain's detail distance; returns the draw calls made.
    int DrawGrass(const SceneCollector& scene, const ViewSetup& view, float time);
    // One layer's tufts on the grid of `spacing` out to `distance`, leaving out the cells within
    // `hollow` of the eye; returns the draw calls made.
    int DrawGrassBand(const TerrainRenderer::DetailLayer& layer, float spacing, float distance, float hollow,
                      glm::vec2 eye, glm::vec2 forward, float halfAngle);
    void DrawSky(const ViewSetup& view);

    // [shading][lamp][glow][other lights]: a draw lit by at most one directional light and the
    // shadowed lamp takes the program without the loops over the lights (built at Init); the
    // ones with them are built at their first use.
    LitVariant lit_[kSceneShadings][2][2][2];
    std::string lateProblem_;
    GlProgram depth_, grass_, sky_;
    LightUniforms grassLights_{};
    std::vector<TerrainRenderer::GrassBlock> strips_;  // this frame's grass bands, kept between frames
    MeshLibrary meshes_;
    SurfaceTextures textures_;
    TerrainRenderer terrain_;
    ShadowMap shadow_;
    GLuint instances_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    glm::mat4 shadowMatrix_{1};
    int shadowInUse_ = 0;
    bool groundReady_ = false;  // this frame's terrain heights are uploaded
};

}  // namespace nw
