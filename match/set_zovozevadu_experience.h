// A level adjuster placed in a scene: when the scene starts it moves the stored difficulty level
// one step (up after a win, down after a loss), or in debug mode overwrites it with a fixed level.
#pragma once

#include <array>
#include <string>

#include "platform/reflect.h"

namespace nw {

class SetZovozevaduExperience : public Component {
public:
    enum class VidadudDebugMode { Release = 0, Debug = 1 };
    enum class experienceType { plus = 0, less = 1 };

    std::string key;          // the level's preference key, set at construction
    int value = 0;            // the level read from the store, and in Release the one written back
    VidadudDebugMode xpMode = VidadudDebugMode::Release;
    int debugXp = 0;          // the level written in Debug mode
    experienceType xpBehaviour = experienceType::plus;

    SetZovozevaduExperience();
    void SetXp();
    void SetDebugXp();
    void Start() override;

    static void Reflect(TypeBuilder<SetZovozevaduExperience>& t);
};

template <>
struct EnumNames<SetZovozevaduExperience::VidadudDebugMode> {
    static constexpr std::array names{"Release", "Debug"};
};
template <>
struct EnumNames<SetZovozevaduExperience::experienceType> {
    static constexpr std::array names{"plus", "less"};
};

}  // namespace nw
