/*
 * Holds the one shared generator registry, constructed on first call.
 */
#include "engine/audio/synth/sound_generator.h"

namespace nw {

NamedRegistry<SoundGenerator>& SoundGenerators() {
    static NamedRegistry<SoundGenerator> generators;
    return generators;
}

}  // namespace nw
