// Cameras, lights, renderers and image effects as state, and the visibility pass that sets each
// renderer's visible flag. The drawing backend reads the same state; headless runs keep it too,
// so sight-based game logic behaves the same with and without a window.
#include "engine/core/render_state.h"

#include <cmath>

#include "platform/effects.h"
#include "platform/rendering.h"

namespace nw {

bool Camera::SeesBox(Vec3 center, Vec3 halfExtents) const {
    const Transform& t = GetTransform();
    Vec3 p = t.Rotation().Inverse() * (center - t.Position());
    float r = halfExtents.Length();
    if (p.z + r < nearClipPlane || p.z - r > farClipPlane) return false;
    float a = 0.5f * fieldOfView * kDeg2Rad;
    float b = std::atan(std::tan(a) * aspect);
    // Each side plane passes through the eye; a sphere is outside when it lies wholly beyond one.
    auto beyond = [&](Vec3 n) { return Vec3::Dot(n, p) > r; };
    float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    return !(beyond({0, ca, -sa}) || beyond({0, -ca, -sa}) || beyond({cb, 0, -sb}) || beyond({-cb, 0, -sb}));
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field<&Camera::fieldOfView>("fieldOfView");
    t.Field<&Camera::nearClipPlane>("nearClipPlane");
    t.Field<&Camera::farClipPlane>("farClipPlane");
    t.Field<&Camera::aspect>("aspect");
    t.Field<&Camera::depth>("depth");
    t.Field<&Camera::backgroundColor>("backgroundColor");
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field<&Light::lightType>("lightType");
    t.Field<&Light::color>("color");
    t.Field<&Light::intensity>("intensity");
    t.Field<&Light::range>("range");
    t.Field<&Light::spotAngle>("spotAngle");
    t.Field<&Light::shadows>("shadows");
}

namespace {
// The fields every renderer shares, for the plain and the skinned kind alike.
template <class T>
void ReflectRendererFields(TypeBuilder<T>& t) {
    t.template Field<&MeshRenderer::mesh>("mesh");
    t.template Field<&MeshRenderer::material>("material");
    t.template Field<&MeshRenderer::boundsCenter>("boundsCenter");
    t.template Field<&MeshRenderer::boundsSize>("boundsSize");
    t.template Field<&MeshRenderer::castShadows>("castShadows");
}
}  // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { ReflectRendererFields(t); }

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index > 63) return;  // a figure has a handful of shapes; refuse wild indexes
    if (static_cast<size_t>(index) >= blendShapeWeights.size()) {
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    ReflectRendererFields(t);
    t.Field<&SkinnedMeshRenderer::blendShapeWeights>("blendShapeWeights");
}

void NoiseAndGrain::Reflect(TypeBuilder<NoiseAndGrain>& t) {
    t.Field<&NoiseAndGrain::intensityMultiplier>("intensityMultiplier");
    t.Field<&NoiseAndGrain::grainSize>("grainSize");
}

void Glitch::Reflect(TypeBuilder<Glitch>& t) {
    t.Field<&Glitch::intensity>("intensity");
    t.Field<&Glitch::safeFlashes>("safeFlashes");
}

void ChromaticAberration::Reflect(TypeBuilder<ChromaticAberration>& t) {
    t.Field<&ChromaticAberration::redRefraction>("redRefraction");
    t.Field<&ChromaticAberration::greenRefraction>("greenRefraction");
    t.Field<&ChromaticAberration::blueRefraction>("blueRefraction");
}

void SunShafts::Reflect(TypeBuilder<SunShafts>& t) {
    t.Field<&SunShafts::sunTransform>("sunTransform");
    t.Field<&SunShafts::sunColor>("sunColor");
    t.Field<&SunShafts::intensity>("intensity");
}

void LensRain::Reflect(TypeBuilder<LensRain>& t) {
    t.Method<&LensRain::Play>("Play");
    t.Method<&LensRain::Stop>("Stop");
}

namespace {
void MarkVisibility(MeshRenderer& r, const std::vector<Camera*>& cameras) {
    if (!r.IsActiveAndEnabled()) {
        r.SetVisible(false);
        return;
    }
    const Transform& t = r.GetTransform();
    Vec3 center = t.TransformPoint(r.boundsCenter);
    Vec3 half = Vec3::Scale(t.LossyScale(), r.boundsSize) * 0.5f;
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
    cameras_.clear();
    for (Component* c : world.ComponentsOfType(TypeIdOf<Camera>())) {
        if (c->IsActiveAndEnabled()) cameras_.push_back(static_cast<Camera*>(c));
    }
    for (Component* c : world.ComponentsOfType(TypeIdOf<MeshRenderer>())) {
        MarkVisibility(*static_cast<MeshRenderer*>(c), cameras_);
    }
    for (Component* c : world.ComponentsOfType(TypeIdOf<SkinnedMeshRenderer>())) {
        MarkVisibility(*static_cast<SkinnedMeshRenderer*>(c), cameras_);
    }
}

void Terrain::Reflect(TypeBuilder<Terrain>& t) { t.Field<&Terrain::detailObjectDistance>("detailObjectDistance"); }

void RenderEnvironment::Reflect(TypeBuilder<RenderEnvironment>& t) {
    t.Field<&RenderEnvironment::ambientColor>("ambientColor");
    t.Field<&RenderEnvironment::fogStart>("fogStart");
    t.Field<&RenderEnvironment::fogEnd>("fogEnd");
    t.Field<&RenderEnvironment::starBrightness>("starBrightness");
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
