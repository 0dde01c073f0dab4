#include "game/bench/bench_render_quality.h"

#include <vector>

#include "platform/rendering.h"

namespace nw {

void BenchRenderQuality::Update() {
    // Every frame is cheap enough, and catches a script's `set` before any frame is drawn.
    if (!lowest || applied_) return;
    applied_ = true;
    QualitySettings::SetAnisotropicFiltering(QualitySettings::AnisotropicFiltering::Disable);
    QualitySettings::SetLodBias(0.5f);
    QualitySettings::SetPixelLightCount(1);
    QualitySettings::SetShadows(QualitySettings::ShadowQuality::Disable);
    QualitySettings::SetMasterTextureLimit(3);
    QualitySettings::SetResolutionScalingFixedDPIFactor(0.5f);
    std::vector<Terrain*> terrains;
    Scene::FindAll(terrains);
    for (Terrain* t : terrains) t->detailObjectDistance = 50;
}

void BenchRenderQuality::Reflect(TypeBuilder<BenchRenderQuality>& t) { NW_FIELD(t, lowest); }

}  // namespace nw
