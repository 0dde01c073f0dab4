#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/light_order.h"
#include "engine/render/shader_sources.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace nw {

namespace {
constexpr int kShadowUnit = 3;
constexpr int kHeightUnit = 4;
constexpr int kWearUnit = 5;
// The share of the fog past which the grass thins.
constexpr float kThinGrassFog = 0.6f;
}  // namespace

SceneRenderer::~SceneRenderer() {
    if (instances_) glDeleteBuffers(1, &instances_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void SceneRenderer::BindTextureUnits(const GlProgram& program, const LightUniforms& u) {
    program.Use();
    glUniform1i(program.Uniform("uBark"), 0);
    glUniform1i(program.Uniform("uGround"), 1);
    glUniform1i(u.shadowMap, kShadowUnit);
    glUniform1i(u.heights, kHeightUnit);
    glUniform1i(u.wear, kWearUnit);
}

void SceneRenderer::FindLightUniforms(const GlProgram& p, LightUniforms& u) {
    u.cameraPos = p.Uniform("uCameraPos");
    u.ambient = p.Uniform("uAmbient");
    u.fogColor = p.Uniform("uFogColor");
    u.fog = p.Uniform("uFog");
    u.lightCount = p.Uniform("uLightCount");
    u.directionalCount = p.Uniform("uDirectionalCount");
    u.localFirst = p.Uniform("uLocalFirst");
    u.lightPos = p.Uniform("uLightPos");
    u.lightColor = p.Uniform("uLightColor");
    u.lightSpot = p.Uniform("uLightSpot");
    u.shadowLight = p.Uniform("uShadowLight");
    u.lampPos = p.Uniform("uLampPos");
    u.lampColor = p.Uniform("uLampColor");
    u.lampSpot = p.Uniform("uLampSpot");
    u.shadowMatrix = p.Uniform("uShadowMatrix");
    u.shadowMap = p.Uniform("uShadowMap");
    u.mist = p.Uniform("uMist");
    u.mistColor = p.Uniform("uMistColor");
    u.groundRect = p.Uniform("uGroundRect");
    u.groundBase = p.Uniform("uGroundBase");
    u.heights = p.Uniform("uHeights");
    u.wear = p.Uniform("uWear");
}

bool SceneRenderer::BuildLit(SceneShading shading, int lamp, int glow, int others, std::string& problem) {
    const char* names[kSceneShadings] = {"scene", "ground", "patterned scene", "water", "plain scene"};
    LitVariant& v = lit_[static_cast<int>(shading)][lamp][glow][others];
    const std::string name = std::string(names[static_cast<int>(shading)]) + (lamp ? "" : " without the lamp") +
                             (glow || shading == SceneShading::Ground ? "" : " without glow") +
                             (others ? " with other lights" : "");
    if (!v.program.Build(name.c_str(), SceneVertexShader(false),
                         SceneFragmentShader(shading, lamp != 0, glow != 0, others != 0), problem)) {
        return false;
    }
    FindLightUniforms(v.program, v.lights);
    BindTextureUnits(v.program, v.lights);
    return true;
}

bool SceneRenderer::Init(const MeshCatalog& meshes, std::string& problem) {
    // The programs for draws lit by other local lights too are built when a draw first needs one:
    // the moon and the flashlight alone light the game at its default settings.
    for (int i = 0; i < kSceneShadings; ++i) {
        const auto shading = static_cast<SceneShading>(i);
        for (int lamp = 0; lamp < 2; ++lamp) {
            for (int glow = 0; glow < 2; ++glow) {
                // Only the variants the indices resolve to.
                if (LampIndex(shading, lamp != 0) != lamp || GlowIndex(shading, glow != 0) != glow) continue;
                if (!BuildLit(shading, lamp, glow, 0, problem)) return false;
            }
        }
    }
    if (!depth_.Build("shadow", SceneVertexShader(true), DepthFragmentShader(), problem)) return false;
    if (!grass_.Build("grass", GrassVertexShader(), GrassFragmentShader(), problem)) return false;
    if (!sky_.Build("sky", SkyVertexShader(), SkyFragmentShader(), problem)) return false;
    FindLightUniforms(grass_, grassLights_);
    meshes_.Build(meshes);
    textures_.Build();
    MeshData detail;
    for (const MeshDefinition* d : meshes.TerrainDetails()) {
        detail.Clear();
        d->levels.front().build(detail);
        terrain_.AddDetail(detail, d->detailSpacing, d->detailReach);
    }
    glGenBuffers(1, &instances_);
    glGenVertexArrays(1, &emptyVao_);
    BindTextureUnits(grass_, grassLights_);
    return true;
}

LightOrder SceneRenderer::OrderFor(const SceneCollector& scene, bool lamp) const {
    return OrderLights(scene.Lights(), scene.ShadowLight(), lamp, shadowInUse_ > 0);
}

void SceneRenderer::SetLightUniforms(const LightUniforms& u, const SceneCollector& scene, const ViewSetup& view) const {
    SetLightUniforms(u, OrderFor(scene, true), scene, view);
}

void SceneRenderer::SetLightUniforms(const LightUniforms& u, const LightOrder& order, const SceneCollector& scene,
                                     const ViewSetup& view) const {
    glm::vec4 pos[kMaxShadedLights], color[kMaxShadedLights], spot[kMaxShadedLights];
    for (int i = 0; i < order.count; ++i) {
        const ShadedLight& l = scene.Lights()[static_cast<size_t>(order.index[i])];
        pos[i] = l.position;
        color[i] = l.color;
        spot[i] = l.spot;
    }
    const int n = order.count;
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(view.eye));
    glUniform3fv(u.ambient, 1, glm::value_ptr(view.ambient));
    glUniform3f(u.fogColor, view.background.r, view.background.g, view.background.b);
    glUniform2f(u.fog, view.fogStart, view.fogEnd);
    glUniform1i(u.lightCount, n);
    glUniform1i(u.directionalCount, order.directional);
    glUniform1i(u.localFirst, order.localFirst);
    if (n > 0) {
        glUniform4fv(u.lightPos, n, glm::value_ptr(pos[0]));
        glUniform4fv(u.lightColor, n, glm::value_ptr(color[0]));
        glUniform4fv(u.lightSpot, n, glm::value_ptr(spot[0]));
    }
    glUniform1i(u.shadowLight, order.shadowSlot);
    if (order.shadowSlot >= 0) {
        glUniform4fv(u.lampPos, 1, glm::value_ptr(pos[order.shadowSlot]));
        glUniform4fv(u.lampColor, 1, glm::value_ptr(color[order.shadowSlot]));
        glUniform4fv(u.lampSpot, 1, glm::value_ptr(spot[order.shadowSlot]));
    }
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    // The mist lies on the terrain when there is one, else on the plane y = 0.
    const glm::vec2 eye{view.eye.x, view.eye.z};
    const float ground = groundReady_ ? terrain_.HeightAt(eye) : 0.0f;
    glUniform3f(u.mist, view.groundFogDensity, view.groundFogHeight, view.eye.y - ground);
    glUniform3fv(u.mistColor, 1, glm::value_ptr(view.groundFogColor));
    const glm::vec2 origin = terrain_.Origin(), size = terrain_.Size();
    glUniform4f(u.groundRect, origin.x, origin.y, groundReady_ ? size.x : 0.0f, groundReady_ ? size.y : 0.0f);
    glUniform1f(u.groundBase, groundReady_ ? terrain_.Base() : 0.0f);
}

int SceneRenderer::DrawCasters(const SceneCollector& scene) const {
    meshes_.Bind();
    int calls = 0;
    for (int slot = 0; slot < scene.SlotCount(); ++slot) {
        const int count = scene.ShadowCasters(slot);
        if (count <= 0) continue;
        meshes_.Draw(slot, instances_, scene.ShadowOffset(slot), count);
        ++calls;
    }
    return calls;
}

void SceneRenderer::UseLit(SceneShading shading, const SceneCollector& scene, const ViewSetup& view, float time,
                           bool lamp, bool glow) {
    const int lampIndex = LampIndex(shading, lamp), glowIndex = GlowIndex(shading, glow);
    const LightOrder order = OrderFor(scene, lampIndex != 0);
    // The program with the loops over the lights only where this draw has more than the moon
    // and the lamp.
    const int others = order.directional > 1 || order.count > order.localFirst ? 1 : 0;
    LitVariant* v = &lit_[static_cast<int>(shading)][lampIndex][glowIndex][others];
    if (others && !v->program.Id() && lateProblem_.empty() &&
        !BuildLit(shading, lampIndex, glowIndex, others, lateProblem_)) {
        if (lateProblem_.empty()) lateProblem_ = "a lit program did not build";
    }
    if (!v->program.Id()) v = &lit_[static_cast<int>(shading)][lampIndex][glowIndex][0];  // lit without the others
    const LitVariant& chosen = *v;
    const GlProgram& p = chosen.program;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(p.Uniform("uTime"), time);
    SetLightUniforms(chosen.lights, order, scene, view);
}

int SceneRenderer::DrawShaded(const SceneCollector& scene, const ViewSetup& view, float time) {
    // What the lamp reaches first (it stands nearest), then the rest without the lamp's program.
    int calls = 0;
    for (bool lamp : {true, false}) {
        for (int i = 0; i < kSceneShadings * 2; ++i) {
            const auto shading = static_cast<SceneShading>(i / 2);
            const bool glow = i % 2 != 0;  // the slots with a glowing copy last
            bool used = false;
            for (int slot = 0; slot < scene.SlotCount(); ++slot) {
                const int lit = scene.LampLit(slot);
                const int first = lamp ? 0 : lit;
                const int count = lamp ? lit : scene.Count(slot) - lit;
                if (count <= 0 || meshes_.Shading(slot) != shading || scene.Glows(slot) != glow) continue;
                if (!used) {
                    UseLit(shading, scene, view, time, lamp, glow);
                    meshes_.Bind();
                    used = true;
                }
                meshes_.Draw(slot, instances_, scene.Offset(slot) + static_cast<size_t>(first) * sizeof(InstanceData),
                             count);
                ++calls;
            }
        }
    }
    return calls;
}

void SceneRenderer::UploadInstances(const SceneCollector& scene) {
    // This frame's copies, in one upload; the buffer only grows.
    const auto& packed = scene.Packed();
    const size_t bytes = packed.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), packed.data());
}

int SceneRenderer::DrawShadowMap(const SceneCollector& scene, const RenderSettings& settings, bool soft, float time) {
    shadowInUse_ = 0;
    if (settings.shadows == QualitySettings::ShadowQuality::Disable || scene.ShadowLight() < 0) return 0;
    const int size = 512 << std::clamp(static_cast<int>(settings.shadowResolution), 0, 3);
    if (!shadow_.Resize(size, soft)) return 0;
    const ShadedLight& sl = scene.Lights()[static_cast<size_t>(scene.ShadowLight())];
    const Light& light = *sl.light;
    glm::mat4 proj =
        glm::perspective(glm::radians(ShadowFieldOfView(light)), 1.0f, kShadowNearPlane, ShadowFarPlane(light));
    shadowMatrix_ = proj * ViewMatrix(light.GetTransform());
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.Framebuffer());
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The models are closed (a tier's underside shares its top's outline), so the surface nearest
    // the lamp always faces it: the faces turned away would only be drawn over. The light's view
    // flips the world as the camera's does.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform1f(depth_.Uniform("uTime"), time);
    const int calls = DrawCasters(scene);
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowInUse_ = size;
    return calls;
}

void SceneRenderer::BeginScenePass(const ViewSetup& view, const SceneTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    glViewport(0, 0, target.Width(), target.Height());
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view flips our left-handed world, and with it the winding
    textures_.Bind(0);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.Texture());
    glActiveTexture(GL_TEXTURE0 + kHeightUnit);
    glBindTexture(GL_TEXTURE_2D, terrain_.HeightTexture());
    glActiveTexture(GL_TEXTURE0 + kWearUnit);
    glBindTexture(GL_TEXTURE_2D, terrain_.WearTexture());
    glActiveTexture(GL_TEXTURE0);
}

int SceneRenderer::DrawGrass(const SceneCollector& scene, const ViewSetup& view, float time) {
    // On the terrain only.
    const float detail = scene.terrain && scene.terrain->IsActiveAndEnabled() ? scene.terrain->detailObjectDistance : 0;
    if (terrain_.Details().empty() || !(detail > 0.5f)) return 0;
    const Transform& eye = view.camera->GetTransform();
    const Vec3 fwd = eye.Forward();
    // Half the horizontal view angle, from the vertical field of view and the aspect.
    const float tanHalf = std::tan(glm::radians(std::clamp(view.camera->fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float halfAngle = std::atan(tanHalf * std::max(0.1f, view.camera->aspect)) + 0.1f;
    glDisable(GL_CULL_FACE);
    grass_.Use();
    glUniformMatrix4fv(grass_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(grass_.Uniform("uTime"), time);
    glUniform2f(grass_.Uniform("uCentre"), view.eye.x, view.eye.z);
    glUniform2f(grass_.Uniform("uTerrainOrigin"), terrain_.Origin().x, terrain_.Origin().y);
    glUniform2f(grass_.Uniform("uTerrainSize"), terrain_.Size().x, terrain_.Size().y);
    glUniform1f(grass_.Uniform("uTerrainBase"), terrain_.Base());
    const Color g = scene.terrainColor;
    glUniform3f(grass_.Uniform("uGrassColor"), g.r * 0.9f, g.g * 1.1f, g.b * 0.8f);
    glUniform1f(grass_.Uniform("uTurbulence"), 25.0f);
    SetLightUniforms(grassLights_, scene, view);
    const glm::vec2 eyeXz{view.eye.x, view.eye.z}, fwdXz{fwd.x, fwd.z};
    int calls = 0;
    float seed = 0;
    for (const TerrainRenderer::DetailLayer& layer : terrain_.Details()) {
        seed += 37.1f;  // each layer scatters its own way
        const float reach = std::min(detail * layer.reach, view.farPlane);
        // Past the fog's end a tuft is the fog's colour over ground of the fog's colour: it is not
        // drawn. The spacing stays that of the whole reach, so the tufts keep their places.
        const float drawn = std::min(reach, std::max(view.fogEnd, 1.0f));
        if (!(drawn > 0.5f)) continue;
        const float spacing = TerrainRenderer::GrassCells(eyeXz, fwdXz, halfAngle, reach, layer.spacing).spacing;
        glUniform1f(grass_.Uniform("uDistance"), drawn);
        glUniform1f(grass_.Uniform("uLayerSeed"), seed);
        glBindVertexArray(layer.vao);
        // Where the fog has taken most of a tuft's colour, one tuft in four is drawn: the grid of
        // twice the spacing holds every other tuft of the fine one (the same tuft, a little
        // further from its cell's point).
        const float thin = view.fogStart + kThinGrassFog * (view.fogEnd - view.fogStart);
        if (thin > spacing && thin + 4 * spacing < drawn) {
            calls += DrawGrassBand(layer, spacing, thin, 0, eyeXz, fwdXz, halfAngle);
            calls += DrawGrassBand(layer, 2 * spacing, drawn, thin, eyeXz, fwdXz, halfAngle);
        } else {
            calls += DrawGrassBand(layer, spacing, drawn, 0, eyeXz, fwdXz, halfAngle);
        }
    }
    glEnable(GL_CULL_FACE);
    return calls;
}

int SceneRenderer::DrawGrassBand(const TerrainRenderer::DetailLayer& layer, float spacing, float distance,
                                 float hollow, glm::vec2 eye, glm::vec2 forward, float halfAngle) {
    const TerrainRenderer::GrassBlock block = TerrainRenderer::GrassCells(eye, forward, halfAngle, distance, spacing);
    TerrainRenderer::GrassStrips(eye, forward, halfAngle, distance, block, strips_, hollow);
    glUniform1f(grass_.Uniform("uSpacing"), block.spacing);
    const GLint cellMin = grass_.Uniform("uCellMin"), grid = grass_.Uniform("uGrid");
    for (const TerrainRenderer::GrassBlock& strip : strips_) {
        glUniform2i(cellMin, strip.minX, strip.minZ);
        glUniform1i(grid, strip.columns);
        glDrawElementsInstanced(GL_TRIANGLES, layer.indices, GL_UNSIGNED_INT, nullptr, strip.columns * strip.rows);
    }
    return static_cast<int>(strips_.size());
}

void SceneRenderer::DrawSky(const ViewSetup& view) {
    // The sky fills what nothing else covered (depth still at the far plane).
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // the full-screen triangle is wound the other way
    sky_.Use();
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky_.Uniform("uCameraPos"), 1, glm::value_ptr(view.eye));
    glUniform3f(sky_.Uniform("uFogColor"), view.background.r, view.background.g, view.background.b);
    glUniform1f(sky_.Uniform("uStars"), view.stars);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

int SceneRenderer::Draw(const SceneCollector& scene, const ViewSetup& view, const RenderSettings& settings,
                        const SceneTarget& target, float time) {
    // The image effects run between our frames and may leave blending or a scissor on.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    textures_.Apply(settings.anisotropic, settings.masterTextureLimit);
    UploadInstances(scene);
    const bool terrainReady = scene.terrainCollider && terrain_.Sync(*scene.terrainCollider);
    groundReady_ = terrainReady;
    terrain_.SyncWear(terrainReady ? scene.terrain : nullptr);

    const bool soft = settings.shadows == QualitySettings::ShadowQuality::All;
    // Each finished pass is handed on at once (glFlush): a software rasteriser then shades it on
    // its own threads while this one still prepares the next pass, instead of doing all the
    // shading after the last draw; a GPU takes it as a hint.
    int calls = DrawShadowMap(scene, settings, soft, time);
    glFlush();

    BeginScenePass(view, target);
    calls += DrawShaded(scene, view, time);
    glFlush();
    if (terrainReady) {
        // The grass before the ground it stands on, so that the ground under the blades is not
        // shaded only to be covered.
        calls += DrawGrass(scene, view, time);
        glFlush();
        UseLit(SceneShading::Ground, scene, view, time);
        calls += terrain_.DrawGround(instances_, scene.TerrainOffset(), view.viewProjection);
    }
    DrawSky(view);
    return calls + 1;
}

}  // namespace nw
