// MeshRenderer and SkinnedMeshRenderer (platform/rendering.h).
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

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
    NW_FIELD(t, blendShapeWeights);
}

}  // namespace nw
