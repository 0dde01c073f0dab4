/*
 * Turns the world's components into what a frame's draw calls need: a view, a ranked list of
 * lights, and one packed array of instance data grouped by mesh slot. PickCamera fills the view
 * that the two collecting calls measure distances from. CollectLights has to run before
 * CollectInstances, because sorting copies by lamp reach and culling shadow casters both use the
 * shadow light it chose; in the other order they would use the previous frame's. The lists are
 * rebuilt on each call, while the record of warnings already given carries over between frames.
 */
#include "engine/render/scene_collector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/assets.h"
#include "engine/core/strings.h"
#include "engine/core/world.h"
#include "engine/render/view_volume.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace nw {

namespace {

glm::vec3 G(Vec3 v) { return {v.x, v.y, v.z}; }

// `position` is the transform's, which the caller has already read.
glm::mat4 ModelMatrix(const Transform& t, glm::vec3 position) {
    const Quat q = t.Rotation();
    // glm's quaternion constructor takes w first.
    glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    const Vec3 s = t.LossyScale();
    // Scaling the rotation's columns equals rotation times scale, so the scale acts along the
    // object's own axes.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(position, 1);
    return m;
}

void Copy4(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// A capsule's straight part: the unit tube (radius 1, y from 0 to 1) stood from head to tail.
glm::mat4 BoneMatrix(glm::vec3 head, glm::vec3 tail, float radius) {
    glm::vec3 axis = tail - head;
    float length = glm::length(axis);
    // A bone of almost no length has no direction of its own; up stands in for it and avoids a
    // division by zero.
    glm::vec3 y = length > 1e-5f ? axis / length : glm::vec3(0, 1, 0);
    // The helper must not be near parallel to the axis, or the cross product shrinks to nothing
    // and normalising it gives NaN. An upright bone (y.y of 1) therefore takes the x axis.
    glm::vec3 helper = std::fabs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 x = glm::normalize(glm::cross(helper, y));
    glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1);
    m[0] = glm::vec4(x * radius, 0);
    // This column carries the full length, so the tube's y = 1 end lands on the tail.
    m[1] = glm::vec4(y * length, 0);
    m[2] = glm::vec4(z * radius, 0);
    m[3] = glm::vec4(head, 1);
    return m;
}

// The centre is written after the scaling, so the radii do not scale it.
glm::mat4 Ball(glm::vec3 centre, glm::vec3 radii) {
    glm::mat4 m = glm::scale(glm::mat4(1), radii);
    m[3] = glm::vec4(centre, 1);
    return m;
}

// Bodies are few and their bones move: they always go to the shadow map.
constexpr glm::vec4 kAlwaysInside{0, 0, 0, -1};

// A renderer's bounds as a world sphere, with room for what the wind and a face's distortion
// move its vertices beyond the bounds it was authored with.
glm::vec4 WorldSphere(const MeshRenderer& r, const glm::mat4& model) {
    constexpr float kSwayMargin = 0.5f;
    const glm::vec3 centre = glm::vec3(model * glm::vec4(G(r.boundsCenter), 1));
    const glm::vec3 half = 0.5f * G(r.boundsSize);
    // The lengths of the model's columns are its scales with the rotation left out. Half the box's
    // diagonal then encloses it however it is turned: an unscaled 2 x 4 x 4 box has halves 1, 2, 2
    // and length 3, so the radius is 3.5 with the margin.
    const glm::vec3 scaled{half.x * glm::length(glm::vec3(model[0])), half.y * glm::length(glm::vec3(model[1])),
                           half.z * glm::length(glm::vec3(model[2]))};
    return {centre, glm::length(scaled) + kSwayMargin};
}

}  // namespace

// Two degrees beyond the cone on each side, so the beam's edge falls inside the map: a 60 degree
// lamp gets 64. The clamp keeps the angle usable for a perspective projection.
float ShadowFieldOfView(const Light& light) { return std::clamp(light.spotAngle + 4.0f, 5.0f, 170.0f); }
// The floor leaves the projection some depth when the lamp's range is zero.
float ShadowFarPlane(const Light& light) { return std::max(0.2f, light.range); }

// The inverse of the camera's placement, built directly: its axes become the rows, and the eye is
// projected on each and subtracted. Forward is negated because GL looks down negative z. With the
// eye at z = 5 facing +z, a point at z = 7 gets -7 + 5 = -2, two units ahead. The transform's
// scale plays no part.
glm::mat4 ViewMatrix(const Transform& t) {
    const glm::vec3 e = G(t.Position()), r = G(t.Right()), u = G(t.Up()), f = G(t.Forward());
    glm::mat4 v(1);
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z;
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z;
    v[0][2] = -f.x, v[1][2] = -f.y, v[2][2] = -f.z;
    v[3][0] = -glm::dot(r, e);
    v[3][1] = -glm::dot(u, e);
    v[3][2] = glm::dot(f, e);
    return v;
}

// The arrays are sized once from the catalogue and indexed by slot without growing, so the meshes
// must be registered by now. second_ goes by mesh instead, since a mesh's levels share their
// second material.
SceneCollector::SceneCollector(const MeshCatalog& meshes, Log& log) : meshes_(meshes), log_(log) {
    const size_t slots = static_cast<size_t>(meshes.SlotCount());
    entries_.resize(slots);
    offsets_.resize(slots);
    counts_.resize(slots);
    casters_.resize(slots);
    lampLit_.resize(slots);
    glows_.resize(slots);
    shadowCasters_.resize(slots);
    shadowOffsets_.resize(slots);
    levelLimits_.resize(slots, 0);
    second_.resize(meshes.Meshes().size(), nullptr);
}

bool SceneCollector::PickCamera(World& world, float aspect, ViewSetup& view) const {
    const Camera* best = nullptr;
    for (Component* c : world.ComponentsOfType(TypeIdOf<Camera>())) {
        auto* cam = static_cast<Camera*>(c);
        if (!cam->IsActiveAndEnabled()) continue;
        // The highest depth wins; on a tie the first one found stays. With no active camera the
        // view is left untouched.
        if (!best || cam->depth > best->depth) best = cam;
    }
    if (!best) return false;
    view.camera = best;
    const Transform& t = best->GetTransform();
    view.eye = G(t.Position());
    view.nearPlane = std::max(1e-3f, best->nearClipPlane);
    // Far is at least twice near, so the depth range cannot collapse or invert: near 0.3 with far
    // 0.1 gives 0.6.
    view.farPlane = std::max(view.nearPlane * 2, best->farClipPlane);
    view.view = ViewMatrix(t);
    const float fov = std::clamp(best->fieldOfView, 1.0f, 179.0f);
    view.projection = glm::perspective(glm::radians(fov), std::max(1e-3f, aspect), view.nearPlane, view.farPlane);
    view.viewProjection = view.projection * view.view;
    view.background = best->backgroundColor;
    auto take = [&view](const RenderEnvironment& env) {
        view.ambient = {env.ambientColor.r, env.ambientColor.g, env.ambientColor.b};
        view.fogStart = env.fogStart;
        view.fogEnd = env.fogEnd;
        view.stars = env.starBrightness;
        const float density = env.groundFogDensity, height = env.groundFogHeight;
        // An infinite or NaN density turns the ground fog off, and such a height becomes 1.5. The
        // height's floor keeps it above zero.
        view.groundFogDensity = std::isfinite(density) ? std::max(0.0f, density) : 0.0f;
        view.groundFogHeight = std::isfinite(height) ? std::max(0.05f, height) : 1.5f;
        view.groundFogColor = {env.groundFogColor.r, env.groundFogColor.g, env.groundFogColor.b};
    };
    if (auto* env = static_cast<RenderEnvironment*>(world.FindFirstOfType(TypeIdOf<RenderEnvironment>()))) {
        take(*env);
    } else {
        // Without an environment the component's own defaults go the same way, so no view field
        // keeps an old value.
        take(RenderEnvironment{});
    }
    return true;
}

// Reads each material once a frame and finds it again by pointer; null has its own entry, mid-grey
// without glow. The result is a copy because a later call can grow the vector and move its
// entries, and CollectModels holds one result while it fetches another.
SceneCollector::MaterialValues SceneCollector::Values(const Material* m) {
    for (const MaterialValues& v : materials_) {
        if (v.material == m) return v;
    }
    MaterialValues v;
    v.material = m;
    Color main{0.5f, 0.5f, 0.5f, 1}, emission{0, 0, 0, 0};
    if (m) {
        if (m->HasProperty("_MainColor")) main = m->GetColor("_MainColor");
        if (m->HasProperty("_EmissionColor")) emission = m->GetColor("_EmissionColor");
        v.turbulence = m->HasProperty("_Turbulence") ? m->GetFloat("_Turbulence") : 0.0f;
    }
    const Color head = m && m->HasProperty("_HeadColor") ? m->GetColor("_HeadColor") : main;
    Copy4(v.main, main);
    Copy4(v.head, head);
    Copy4(v.emission, emission);
    // The emission's fourth number carries a head's distortion (AddBody), so the colour's alpha
    // must not reach it.
    v.emission[3] = 0;
    materials_.push_back(v);
    return materials_.back();
}

// A negative radius marks an instance that skips the volume tests and counts as lit.
void SceneCollector::Add(int slot, const InstanceData& d, bool castsShadow, glm::vec4 sphere) {
    const bool lit = sphere.w < 0 || LampReaches(glm::vec3(sphere), sphere.w);
    entries_[static_cast<size_t>(slot)].push_back({d, sphere, castsShadow, lit});
}

// Asks and records in one step: the first call for a component returns false, later ones true.
// Call it just where the warning is written, or the warning is lost.
bool SceneCollector::Told(const Component& c) {
    const Handle h = c.GetHandle();
    for (const Handle& t : told_) {
        if (t == h) return true;
    }
    told_.push_back(h);
    return false;
}

void SceneCollector::BeginFrame(const AssetLibrary& assets, float lodBias) {
    for (auto& v : entries_) v.clear();
    materials_.clear();  // material properties are read anew every frame
    // A negative or NaN bias counts as 0. Finite limits then become 0, which no distance is below,
    // so those meshes disappear while the ones with an infinite limit stay.
    const float bias = lodBias > 0 ? lodBias : 0.0f;
    const auto& meshes = meshes_.Meshes();
    farthestDrawn_ = 0;
    for (size_t k = 0; k < meshes.size(); ++k) {
        const MeshDefinition& def = *meshes[k].definition;
        // The farthest distance at which a mesh with a finite last level still shows; terrain
        // detail is left out. FogEndWithinDrawnDistance uses it.
        if (!def.terrainDetail && !def.levels.empty() && std::isfinite(def.levels.back().until))
            farthestDrawn_ = std::max(farthestDrawn_, def.levels.back().until * bias);
        for (size_t i = 0; i < def.levels.size(); ++i) {
            // A mesh drawn at any distance stays drawn whatever the bias (infinity times 0).
            const float d = def.levels[i].until;
            // Limits are kept squared, so choosing a level needs no square root: until 20 with
            // bias 1.5 gives 30 squared, 900.
            levelLimits_[static_cast<size_t>(meshes[k].firstSlot) + i] = std::isinf(d) ? d : d * bias * d * bias;
        }
        second_[k] = def.secondMaterial.empty() ? nullptr : assets.Find<Material>(def.secondMaterial);
    }
}

// Pulls the fog's end in to where meshes stop being drawn, so they vanish inside full fog. Fog
// from 10 to 200 with meshes drawn to 90 ends at 90; if it starts at 95 it ends at 96. It reads
// the distance set by the last BeginFrame.
float SceneCollector::FogEndWithinDrawnDistance(float fogStart, float fogEnd) const {
    if (farthestDrawn_ <= 0 || !(farthestDrawn_ < fogEnd)) return fogEnd;
    // A metre of fog at the least: the fog's ramp divides by its length.
    return std::min(fogEnd, std::max(farthestDrawn_, fogStart + 1));
}

void SceneCollector::CollectTerrain(World& world) {
    // Cleared first, so a ground that has been removed or disabled leaves no old pointer behind.
    terrainRenderer = nullptr;
    terrainCollider = nullptr;
    terrain = nullptr;
    terrains_.clear();
    // The ground is drawn from its collider's heights, by the renderer beside it.
    for (Component* c : world.ComponentsOfType(TypeIdOf<TerrainCollider>())) {
        auto* tc = static_cast<TerrainCollider*>(c);
        auto* r = tc->GetComponent<MeshRenderer>();
        if (!r) continue;
        // Noted before the enabled test, so IsTerrain knows a ground's renderer even when it is
        // not the one drawn. Of several enabled grounds the last one found is drawn.
        terrains_.push_back(r);
        if (!r->IsActiveAndEnabled()) continue;
        terrainRenderer = r;
        terrainCollider = tc;
        terrain = r->GetComponent<Terrain>();
        const MaterialValues mv = Values(r->material);
        terrainColor = {mv.main[0], mv.main[1], mv.main[2], mv.main[3]};
    }
}

bool SceneCollector::IsTerrain(const MeshRenderer* r) const {
    for (const MeshRenderer* t : terrains_) {
        if (t == r) return true;
    }
    return false;
}

// The fallback can itself be negative, which tells the caller to skip the renderer.
int SceneCollector::MeshOf(const MeshRenderer& r) {
    const int mesh = meshes_.Find(r.mesh);
    if (mesh >= 0) return mesh;
    const int fallback = meshes_.Fallback();
    if (!Told(r)) {
        const std::string drawn =
            fallback >= 0 ? "drawn as " + Quote(meshes_.Meshes()[static_cast<size_t>(fallback)].name) : "not drawn";
        log_.Write(Log::Level::Warning, "drawing: " + r.GetGameObject().Path() + ":MeshRenderer, field mesh: " +
                                            Quote(r.mesh) + " names no registered mesh; " + drawn);
    }
    return fallback;
}

// The first level whose limit lies beyond the distance wins, so levels must be listed from near to
// far. With limits 30 and 80 (900 and 6400 squared), a distance of 50 (2500) takes the second; at
// 100 the result is -1 and nothing is drawn.
int SceneCollector::LevelSlot(int mesh, float distanceSq) const {
    const MeshCatalog::Mesh& m = meshes_.Meshes()[static_cast<size_t>(mesh)];
    const int levels = static_cast<int>(m.definition->levels.size());
    for (int i = 0; i < levels; ++i) {
        if (distanceSq < levelLimits_[static_cast<size_t>(m.firstSlot + i)]) return m.firstSlot + i;
    }
    return -1;
}

void SceneCollector::CollectModels(World& world, const ViewSetup& view) {
    // One record serves the whole loop, so a field set under a condition must be set on the other
    // path too, or it carries over from the previous model.
    InstanceData d{};
    for (Component* c : world.ComponentsOfType(TypeIdOf<MeshRenderer>())) {
        auto* r = static_cast<MeshRenderer*>(c);
        if (!r->IsVisible() || IsTerrain(r)) continue;
        const int mesh = MeshOf(*r);
        if (mesh < 0) continue;
        const Transform& t = r->GetTransform();
        const glm::vec3 p = G(t.Position());
        const float distanceSq = glm::dot(p - view.eye, p - view.eye);
        const int slot = LevelSlot(mesh, distanceSq);
        if (slot < 0) continue;
        const MeshDefinition& def = *meshes_.Meshes()[static_cast<size_t>(mesh)].definition;
        const glm::mat4 model = ModelMatrix(t, p);
        std::memcpy(d.model, glm::value_ptr(model), sizeof d.model);
        const MaterialValues mv = Values(r->material);
        std::memcpy(d.colorA, mv.main, sizeof d.colorA);
        std::memcpy(d.emission, mv.emission, sizeof d.emission);
        d.params[0] = mv.turbulence;
        // Neighbours get different phases and do not sway in step, while a standing object keeps
        // its own from frame to frame: x 10 and z 20 give 3.7 + 4.6 = 8.3.
        d.params[1] = model[3][0] * 0.37f + model[3][2] * 0.23f;  // wind phase by place
        d.params[2] = 1;
        if (!def.secondMaterial.empty()) {
            const MaterialValues lv = Values(second_[static_cast<size_t>(mesh)]);
            std::memcpy(d.colorB, lv.main, sizeof d.colorB);
            // An instance has one turbulence for both materials, so the stronger one applies.
            d.params[0] = std::max(mv.turbulence, lv.turbulence);
        } else {
            std::memcpy(d.colorB, mv.main, sizeof d.colorB);
        }
        // A mesh can have a part sized by the value of another component on the same object;
        // without that component the definition's fallback applies.
        if (def.partScale.component) {
            const Component* part = r->GetGameObject().GetComponentOfType(def.partScale.component);
            d.params[2] = part ? def.partScale.read(*part) : def.partScale.fallback;
        }
        // Pack sorts by this; squared distances give the same order as plain ones.
        d.params[3] = distanceSq;
        Add(slot, d, r->castShadows, WorldSphere(*r, model));
    }
}

// Posed bones arrive in world space, and rest bones in the rig's own space, to be moved by the
// transform here. The head becomes one egg; each other bone becomes a tube and a ball at its tail,
// which closes the joint to the next.
void SceneCollector::AddBody(const SkinnedMeshRenderer& r, const anim::Rig& rig, std::span<const PosedBone> bones,
                             bool posed) {
    const glm::mat4 model = ModelMatrix(r.GetTransform(), G(r.GetTransform().Position()));
    const MaterialValues mv = Values(r.material);
    InstanceData d{};
    std::memcpy(d.colorA, mv.main, sizeof d.colorA);
    std::memcpy(d.colorB, mv.main, sizeof d.colorB);
    std::memcpy(d.emission, mv.emission, sizeof d.emission);
    d.params[2] = 1;
    // Blend shape weights run from 0 to 100: 35 gives 0.35, and above 100 stays at 1.
    const float distortion = std::clamp(r.GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < bones.size(); ++i) {
        const PosedBone& b = bones[i];
        glm::vec3 a = G(b.head), e = G(b.tail);
        float radius = b.radius;
        if (!posed) {
            a = glm::vec3(model * glm::vec4(a, 1));
            e = glm::vec3(model * glm::vec4(e, 1));
            // A radius is a single number, so the x scale stands for all three axes.
            radius *= glm::length(glm::vec3(model[0]));
        }
        if (static_cast<int>(i) == rig.head) {
            // The head: a bare egg without a face, in the material's head colour, which the
            // blend shape twists.
            InstanceData h = d;
            std::memcpy(h.colorA, mv.head, sizeof h.colorA);
            h.emission[3] = distortion;
            float half = 0.5f * glm::length(e - a);
            const glm::vec3 mid = 0.5f * (a + e);
            const glm::vec3 dir = half > 1e-5f ? (e - a) / (2 * half) : glm::vec3(0, 1, 0);
            // A segment of length 1 and radius 1 makes this a pure rotation and position, ready
            // for the egg's own radii below.
            glm::mat4 m = BoneMatrix(mid, mid + dir, 1);
            m[0] *= radius;
            // The egg is at least as tall as it is wide: a half length of 0.05 with radius 0.09
            // gives a ball of 0.09.
            m[1] *= std::max(half, radius);
            m[2] *= radius;
            std::memcpy(h.model, glm::value_ptr(m), sizeof h.model);
            Add(meshes_.HeadSlot(), h, r.castShadows, kAlwaysInside);
            continue;
        }
        glm::mat4 m = BoneMatrix(a, e, radius);
        std::memcpy(d.model, glm::value_ptr(m), sizeof d.model);
        Add(meshes_.BoneSlot(), d, r.castShadows, kAlwaysInside);
        m = Ball(e, glm::vec3(radius));
        std::memcpy(d.model, glm::value_ptr(m), sizeof d.model);
        Add(meshes_.BallSlot(), d, r.castShadows, kAlwaysInside);
    }
}

void SceneCollector::CollectSkinned(World& world, const AnimationModule* poses) {
    for (Component* c : world.ComponentsOfType(TypeIdOf<SkinnedMeshRenderer>())) {
        auto* r = static_cast<SkinnedMeshRenderer*>(c);
        if (!r->IsVisible()) continue;
        if (const PosedRig* pose = RendererPose(poses, *r)) {
            AddBody(*r, *pose->rig, pose->Bones(), true);
            continue;
        }
        // Nothing animates it: the rig its mesh names, standing at rest.
        const anim::Rig* rig = Rigs().Find(r->mesh);
        // The rig is checked before RestBones uses it. The check repeats each frame, the warning
        // does not.
        const bool usable = rig && anim::RigProblem(*rig).empty();
        if (!usable) {
            if (!Told(*r)) {
                log_.Write(Log::Level::Warning, "drawing: " + r->GetGameObject().Path() +
                                                    ":SkinnedMeshRenderer, field mesh: " + Quote(r->mesh) +
                                                    " names no usable rig; not drawn");
            }
            continue;
        }
        // rest_ is scratch space shared by the rigs at rest, so the span holds until the next one;
        // AddBody has copied the bones into instances by then.
        const int n = RestBones(*rig, rest_);
        AddBody(*r, *rig, {rest_.data(), static_cast<size_t>(n)}, false);
    }
}

void SceneCollector::Pack() {
    // What the lamp reaches first, then the rest, each nearest first, so the depth test spares
    // the shading of what lies behind (the canopy overlaps itself many times along a view
    // through the wood).
    auto order = [](const Entry& a, const Entry& b) {
        return a.lit != b.lit ? a.lit : a.data.params[3] < b.data.params[3];
    };
    for (auto& v : entries_) std::sort(v.begin(), v.end(), order);

    // Per slot its copies; the terrain's one instance after them, then the shadow casters' run.
    packed_.clear();
    for (size_t k = 0; k < entries_.size(); ++k) {
        // Offsets are in bytes from the array's start, while counts are in copies. An empty slot
        // has a count of 0.
        offsets_[k] = packed_.size() * sizeof(InstanceData);
        int casters = 0, lit = 0;
        bool glows = false;
        for (const Entry& e : entries_[k]) {
            packed_.push_back(e.data);
            casters += e.casts ? 1 : 0;
            lit += e.lit ? 1 : 0;
            glows = glows || e.data.emission[0] > 0 || e.data.emission[1] > 0 || e.data.emission[2] > 0;
        }
        glows_[k] = glows ? 1 : 0;
        casters_[k] = casters;
        // Because of the sort this one number splits the slot's run: with 3 lit of 10, copies 0 to
        // 2 are within the lamp's reach and 3 to 9 are not.
        lampLit_[k] = lit;
        counts_[k] = static_cast<int>(entries_[k].size());
    }
    terrainOffset_ = packed_.size() * sizeof(InstanceData);
    InstanceData g{};
    const glm::mat4 identity(1);
    std::memcpy(g.model, glm::value_ptr(identity), sizeof g.model);
    Copy4(g.colorA, terrainColor);
    Copy4(g.colorB, terrainColor);
    g.params[2] = 1;
    // Added even when no ground was found, so terrainOffset_ points at a real instance.
    packed_.push_back(g);
    // Last, because it appends to packed_ and would otherwise shift the offsets taken above.
    CountShadowCasters();
}

// The order matters: BeginFrame empties the lists, CollectTerrain finds the grounds that
// CollectModels must leave out, and Pack needs the entries complete.
void SceneCollector::CollectInstances(World& world, const AssetLibrary& assets, const AnimationModule* poses,
                                      const ViewSetup& view, float lodBias) {
    BeginFrame(assets, lodBias);
    CollectTerrain(world);
    CollectModels(world, view);
    CollectSkinned(world, poses);
    Pack();
}

void SceneCollector::CollectLights(World& world, const ViewSetup& view, int pixelLightCount, bool shadowsOn) {
    candidates_.clear();
    chosen_.clear();
    shadowLight_ = -1;
    for (Component* c : world.ComponentsOfType(TypeIdOf<Light>())) {
        auto* l = static_cast<Light*>(c);
        // Written as a negated comparison so that a NaN intensity is dropped too.
        if (!l->IsActiveAndEnabled() || !(l->intensity > 0)) continue;
        const Transform& t = l->GetTransform();
        ShadedLight s;
        s.light = l;
        s.color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity,
                   std::max(0.01f, l->range)};
        const glm::vec3 forward = G(t.Forward());
        if (l->lightType == Light::Kind::Directional) {
            // The fourth number tells the kinds apart: 0 directional, 1 point, 2 spot. For a
            // directional light the first three are the direction towards it, not a place.
            s.position = glm::vec4(-forward, 0);
            s.score = 40.0f * l->intensity;  // as bright as a lamp of 40 m range standing at the eye
        } else {
            const glm::vec3 p = G(t.Position());
            const float dist = glm::length(p - view.eye);
            if (dist > l->range + view.farPlane) continue;  // cannot light anything in view
            s.position = glm::vec4(p, l->lightType == Light::Kind::Spot ? 2.0f : 1.0f);
            // The cosine of half the cone's angle, to compare with a dot product: 60 degrees gives
            // cos 30, about 0.87.
            s.spot = glm::vec4(forward, std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)));
            // Stronger and nearer lamps rank higher, and the 1 avoids a division by zero at the
            // eye. Intensity 2 and range 10 at 4 m score 20 / 5 = 4.
            s.score = l->intensity * l->range / (1.0f + dist);
        }
        candidates_.push_back(s);
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const ShadedLight& a, const ShadedLight& b) { return a.score > b.score; });
    const size_t keep = static_cast<size_t>(std::clamp(pixelLightCount, 0, kMaxShadedLights));
    for (size_t i = 0; i < candidates_.size() && i < keep; ++i) chosen_.push_back(candidates_[i]);
    // One light at most casts shadows: the highest-scoring kept spot that asks for them.
    // shadowLight_ is its index in chosen_, or -1.
    if (shadowsOn) {
        for (size_t i = 0; i < chosen_.size(); ++i) {
            if (chosen_[i].light->shadows && chosen_[i].light->lightType == Light::Kind::Spot) {
                shadowLight_ = static_cast<int>(i);
                break;
            }
        }
    }
    FindLampReach();
}

void SceneCollector::FindLampReach() {
    lampReach_ = false;
    if (shadowLight_ < 0) return;
    const Light& light = *chosen_[static_cast<size_t>(shadowLight_)].light;
    // The beam's spill reaches out to twice its half angle (LightAt in the lighting shader): a
    // square view that wide holds that cone. Past a half-space there is no volume to test.
    const float across = 2.0f * std::clamp(light.spotAngle, 1.0f, 179.0f);
    // A 60 degree lamp gives a 120 degree volume; from 89 degrees up there is none, and
    // LampReaches then accepts everything. The negated tests turn NaN away as well.
    if (!(across < 178.0f) || !(light.range > 0)) return;
    const Transform& t = light.GetTransform();
    lampVolume_ = ViewVolume::Make(t.Position(), t.Rotation(), across, 1, 0, light.range);
    lampReach_ = true;
}

bool SceneCollector::LampReaches(glm::vec3 centre, float radius) const {
    return !lampReach_ || lampVolume_.SeesSphere({centre.x, centre.y, centre.z}, radius);
}

void SceneCollector::CountShadowCasters() {
    std::fill(shadowCasters_.begin(), shadowCasters_.end(), 0);
    // Zero counts and offsets at the array's end are what a frame without a shadow light keeps, so
    // nothing from the previous frame remains.
    std::fill(shadowOffsets_.begin(), shadowOffsets_.end(), packed_.size() * sizeof(InstanceData));
    if (shadowLight_ < 0) return;
    // The volume the shadow map is drawn from (SceneRenderer::DrawShadowMap projects the same):
    // a caster outside it cannot write into the map, though its vertices would still be run.
    const Light& light = *chosen_[static_cast<size_t>(shadowLight_)].light;
    const Transform& t = light.GetTransform();
    const ViewVolume volume = ViewVolume::Make(t.Position(), t.Rotation(), ShadowFieldOfView(light), 1,
                                               kShadowNearPlane, ShadowFarPlane(light));
    for (size_t k = 0; k < entries_.size(); ++k) {
        // Casters are scattered through a slot's main run, but one instanced draw needs them side
        // by side, so they are copied into a second run. Of 10 copies with 4 casting and 1 of
        // those outside the volume, 3 are added.
        shadowOffsets_[k] = packed_.size() * sizeof(InstanceData);
        int n = 0;
        for (const Entry& e : entries_[k]) {
            if (!e.casts) continue;
            const glm::vec4& c = e.sphere;
            if (c.w >= 0 && !volume.SeesSphere({c.x, c.y, c.z}, c.w)) continue;
            packed_.push_back(e.data);
            ++n;
        }
        shadowCasters_[k] = n;
    }
}

}  // namespace nw
