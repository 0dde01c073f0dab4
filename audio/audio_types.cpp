/*
 * Makes the audio components known to the type registry, one call for each type, and keeps no
 * state of its own.
 */
#include "audio/audio_types.h"

#include "audio/audio_box_zone.h"
#include "audio/audio_shot.h"
#include "audio/audio_supressor.h"
#include "audio/audio_zone.h"
#include "audio/box_visualizer.h"
#include "audio/caption_line.h"
#include "audio/captions.h"
#include "audio/global_atmosphere.h"
#include "audio/master_ambience_audio.h"
#include "audio/master_volume.h"
#include "audio/super_audio_zone.h"

namespace nw {

void RegisterAudioTypes(TypeRegistry& r) {
    // The name is a separate string, so renaming a class leaves it unchanged. A component added to
    // this group needs its header included above and a line here.
    r.RegisterComponent<MasterVolume>("MasterVolume");
    r.RegisterComponent<MasterAmbienceAudio>("MasterAmbienceAudio");
    r.RegisterComponent<AudioZone>("AudioZone");
    r.RegisterComponent<SuperAudioZone>("SuperAudioZone");
    r.RegisterComponent<AudioBoxZone>("AudioBoxZone");
    r.RegisterComponent<AudioSupressor>("AudioSupressor");
    r.RegisterComponent<AudioShot>("AudioShot");
    r.RegisterComponent<GlobalAtmosphere>("GlobalAtmosphere");
    r.RegisterComponent<BoxVisualizer>("BoxVisualizer");
    r.RegisterComponent<Captions>("Captions");
    r.RegisterComponent<CaptionLine>("CaptionLine");
}

}  // namespace nw
