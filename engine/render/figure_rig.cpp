/*
 * Supplies a fixed thirteen-bone standing body and finds the head in whichever list of bones it is
 * given. Nothing here changes after start-up, and the rest pose is handed out as a view of static
 * storage, so it stays valid for the whole run.
 */
#include "engine/render/figure_rig.h"

#include <array>

namespace nw {

namespace {
// Long arms hanging almost to the knees and narrow shoulders: wrong on purpose.
constexpr std::array<PosedBone, 13> kRest = {{
    {{0, 1.20f, 0}, {0, 2.14f, 0}, 0.105f},           // spine
    {{0, 2.14f, 0}, {0, 2.32f, 0}, 0.045f},           // neck
    {{0, 2.32f, 0}, {0, 2.62f, 0.01f}, 0.115f},       // head
    {{-0.23f, 2.10f, 0}, {0.23f, 2.10f, 0}, 0.05f},   // shoulders
    {{-0.23f, 2.10f, 0}, {-0.29f, 1.58f, 0.02f}, 0.042f},
    {{-0.29f, 1.58f, 0.02f}, {-0.31f, 0.98f, 0.06f}, 0.036f},
    {{0.23f, 2.10f, 0}, {0.29f, 1.58f, 0.02f}, 0.042f},
    {{0.29f, 1.58f, 0.02f}, {0.31f, 0.98f, 0.06f}, 0.036f},
    {{-0.11f, 1.20f, 0}, {0.11f, 1.20f, 0}, 0.075f},  // hips
    {{-0.11f, 1.20f, 0}, {-0.12f, 0.64f, 0.01f}, 0.065f},
    {{-0.12f, 0.64f, 0.01f}, {-0.13f, 0.06f, 0}, 0.05f},
    {{0.11f, 1.20f, 0}, {0.12f, 0.64f, 0.01f}, 0.065f},
    {{0.12f, 0.64f, 0.01f}, {0.13f, 0.06f, 0}, 0.05f},
}};
}  // namespace

std::span<const PosedBone> FigureRestPose() { return kRest; }

int FigureHeadBone(std::span<const PosedBone> bones) {
    // An empty list leaves -1, so check the result before using it as an index.
    int best = -1;
    float top = -1e30f;
    for (size_t i = 0; i < bones.size(); ++i) {
        // In the rest pose the head's middle is (2.32 + 2.62) / 2 = 2.47, above the neck's 2.23,
        // so index 2 wins.
        float mid = 0.5f * (bones[i].head.y + bones[i].tail.y);
        if (mid > top) {
            top = mid;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace nw
