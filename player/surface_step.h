// The footstep both the player and the antagonist take: a short ray down finds the surface, its
// tag picks one of six clip lists, and at most one clip of that list sounds per step, no sooner
// than 1 / rate seconds of game time after the last one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace nw {

inline constexpr int kSurfaceCount = 6;

// One component's surfaces: slot k of the tag list pairs with clips[k]. The field names are the
// component's own, so authoring messages point at the right field.
struct SurfaceStep {
    Vec3 origin;
    Vec3 down;
    float length = 0;
    float rate = 1;         // steps per second
    bool gatesOpen = true;  // the component's own conditions for a step
    const std::vector<std::string>* tags = nullptr;
    std::string_view tagsField;
    std::array<const std::vector<AudioClip*>*, kSurfaceCount> clips{};
    std::array<std::string_view, kSurfaceCount> clipFields{};
    AudioSource* source = nullptr;
    std::string_view sourceField;
};

// Takes one step for `owner`; `next` is its next-step time, moved on when a surface matches.
// Returns the tag slot that matched, or -1.
int TakeSurfaceStep(const Component& owner, const SurfaceStep& step, float& next);

}  // namespace nw
