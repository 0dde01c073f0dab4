// Layer masks ask the running engine's project for layer names and the ray-ignore layer.
#include "engine/core/core.h"
#include "platform/physics.h"

namespace nw {

uint32_t LayerMask::Bits() const {
    if (!exceptRayIgnore_) return bits_;
    Core* e = Core::CurrentOrNull();
    int ignore = e ? e->GetAssets().RayIgnoreLayer() : -1;
    return ignore >= 0 && ignore < 32 ? bits_ & ~(1u << ignore) : bits_;
}

int LayerMask::NameToLayer(std::string_view name) {
    Core* e = Core::CurrentOrNull();
    return e ? e->GetAssets().LayerIndex(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    Core* e = Core::CurrentOrNull();
    if (!e || layer < 0) return {};
    const auto& layers = e->GetAssets().Layers();
    return static_cast<size_t>(layer) < layers.size() ? layers[static_cast<size_t>(layer)] : std::string();
}

}  // namespace nw
