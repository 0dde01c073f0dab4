// Cameras, lights, renderers and image effects as state, and the visibility pass that sets each
// renderer's visible flag. The drawing backend reads the same state; headless runs keep it too,
// so sight-based game logic behaves the same with and without a window.
#include "engine/core/render_state.h"

#include <cmath>

#include "platform/effects.h"
#include "platform/rendering.h"

namespace nw {

// Tests the sphere around the box, not the box itself. A box just outside a corner of the view may
// therefore count as seen, but one that reaches into the view is not missed.
bool Camera::SeesBox(Vec3 center, Vec3 halfExtents) const {
    const Transform& t = GetTransform();
    // The center in camera space, with +z forward. The camera's own scale plays no part.
    Vec3 p = t.Rotation().Inverse() * (center - t.Position());
    // The distance from center to corner: half extents (1,2,2) give 3. It is the same however the
    // box is turned, so callers need not rotate the extents.
    float r = halfExtents.Length();
    if (p.z + r < nearClipPlane || p.z - r > farClipPlane) return false;
    // Half the vertical angle, in radians; fieldOfView is the full angle in degrees.
    float a = 0.5f * fieldOfView * kDeg2Rad;
    // The aspect widens the tangent, not the angle: 90 degrees at aspect 2 gives a half width of
    // atan(2), about 63.4 degrees, not 90.
    float b = std::atan(std::tan(a) * aspect);
    // Each side plane passes through the eye; a sphere is outside when it lies wholly beyond one.
    auto beyond = [&](Vec3 n) { return Vec3::Dot(n, p) > r; };
    // The normals point outwards and have length 1, so the dot product is a true distance. With a
    // 90 degree view the top normal is (0, 0.707, -0.707); a center at (0,10,5) lies 3.54 beyond
    // it, so radius 3 is outside and radius 4 still reaches in.
    float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    return !(beyond({0, ca, -sa}) || beyond({0, -ca, -sa}) || beyond({cb, 0, -sb}) || beyond({-cb, 0, -sb}));
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    NW_FIELD(t, fieldOfView);
    NW_FIELD(t, nearClipPlane);
    NW_FIELD(t, farClipPlane);
    NW_FIELD(t, aspect);
    NW_FIELD(t, depth);
    NW_FIELD(t, backgroundColor);
}

void Light::Reflect(TypeBuilder<Light>& t) {
    NW_FIELD(t, lightType);
    NW_FIELD(t, color);
    NW_FIELD(t, intensity);
    NW_FIELD(t, range);
    NW_FIELD(t, spotAngle);
    NW_FIELD(t, shadows);
}

namespace {
// The fields every renderer shares, for the plain and the skinned kind alike.
template <class T>
void ReflectRendererFields(TypeBuilder<T>& t) {
    NW_FIELD(t, mesh);
    NW_FIELD(t, material);
    NW_FIELD(t, boundsCenter);
    NW_FIELD(t, boundsSize);
    NW_FIELD(t, castShadows);
}
}  // namespace

// The shared template registers the fields on the concrete type, which is why each renderer kind
// calls it with its own builder.
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { ReflectRendererFields(t); }

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index > 63) return;  // a figure has a handful of shapes; refuse wild indexes
    if (static_cast<size_t>(index) >= blendShapeWeights.size()) {
        // The gap is filled with zeros: setting index 5 on an empty list makes six entries, the
        // first five 0.
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // An index never set reads as 0, the same as a filled gap.
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    ReflectRendererFields(t);
    NW_FIELD(t, blendShapeWeights);
}

void NoiseAndGrain::Reflect(TypeBuilder<NoiseAndGrain>& t) {
    NW_FIELD(t, intensityMultiplier);
    NW_FIELD(t, grainSize);
}

void Glitch::Reflect(TypeBuilder<Glitch>& t) {
    NW_FIELD(t, intensity);
    NW_FIELD(t, safeFlashes);
}

void ChromaticAberration::Reflect(TypeBuilder<ChromaticAberration>& t) {
    NW_FIELD(t, redRefraction);
    NW_FIELD(t, greenRefraction);
    NW_FIELD(t, blueRefraction);
}

void SunShafts::Reflect(TypeBuilder<SunShafts>& t) {
    NW_FIELD(t, sunTransform);
    NW_FIELD(t, sunColor);
    NW_FIELD(t, intensity);
}

void LensRain::Reflect(TypeBuilder<LensRain>& t) {
    NW_METHOD(t, Play);
    NW_METHOD(t, Stop);
}

namespace {
void MarkVisibility(MeshRenderer& r, const std::vector<Camera*>& cameras) {
    // A disabled renderer must be marked unseen explicitly, or it would keep the flag of the last
    // pass.
    if (!r.IsActiveAndEnabled()) {
        r.SetVisible(false);
        return;
    }
    const Transform& t = r.GetTransform();
    // boundsCenter is in the object's own space, so it moves, turns and scales with the object.
    Vec3 center = t.TransformPoint(r.boundsCenter);
    Vec3 half = Vec3::Scale(t.LossyScale(), r.boundsSize) * 0.5f;
    // A mirrored object has a negative scale, which would otherwise give negative half extents.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    bool seen = false;
    for (const Camera* c : cameras) {
        if (c->SeesBox(center, half)) {
            seen = true;
            break;
        }
    }
    r.SetVisible(seen);
}
}  // namespace

void RenderState::UpdateVisibility(World& world) {
    // The list is rebuilt in each pass, so no pointer to a camera destroyed since the last one is
    // used. With no active camera every renderer ends up unseen.
    cameras_.clear();
    for (Component* c : world.ComponentsOfType(TypeIdOf<Camera>())) {
        if (c->IsActiveAndEnabled()) cameras_.push_back(static_cast<Camera*>(c));
    }
    for (Component* c : world.ComponentsOfType(TypeIdOf<MeshRenderer>())) {
        MarkVisibility(*static_cast<MeshRenderer*>(c), cameras_);
    }
    // The skinned kind is a type of its own in the registry, so it is fetched by its own id; the
    // test is the same.
    for (Component* c : world.ComponentsOfType(TypeIdOf<SkinnedMeshRenderer>())) {
        MarkVisibility(*static_cast<SkinnedMeshRenderer*>(c), cameras_);
    }
}

void Terrain::Reflect(TypeBuilder<Terrain>& t) { NW_FIELD(t, detailObjectDistance); }

void RenderEnvironment::Reflect(TypeBuilder<RenderEnvironment>& t) {
    NW_FIELD(t, ambientColor);
    NW_FIELD(t, fogStart);
    NW_FIELD(t, fogEnd);
    NW_FIELD(t, starBrightness);
}

void RegisterRenderTypes(TypeRegistry& r) {
    r.RegisterComponent<Camera>("Camera", true);
    r.RegisterComponent<Light>("Light", true);
    r.RegisterComponent<MeshRenderer>("MeshRenderer", true);
    r.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer", true);
    r.RegisterComponent<Terrain>("Terrain", true);
    r.RegisterComponent<RenderEnvironment>("RenderEnvironment", true);
    r.RegisterComponent<NoiseAndGrain>("NoiseAndGrain", true);
    r.RegisterComponent<Glitch>("Glitch", true);
    r.RegisterComponent<ChromaticAberration>("ChromaticAberration", true);
    r.RegisterComponent<SunShafts>("SunShafts", true);
    r.RegisterComponent<LensRain>("LensRain", true);
}

}  // namespace nw
