#include "audio/audio_shot.h"

namespace nw {

void AudioShot::Start() {
    source = Ref<AudioSource>(GetComponent<AudioSource>());
    if (timers.empty()) return;  // nothing to draw from: the emitter stays silent
    const float period = timers[static_cast<size_t>(Random::Range(0, static_cast<int>(timers.size())))];
    // A period of 0 or less would run once at once, or every frame: neither is a rhythm.
    if (!(period > 0)) {
        ReportAuthoringError("timers", "every period must be above 0 seconds");
        return;
    }
    InvokeRepeating<&AudioShot::Shot>(period, period);
}

void AudioShot::Shot() {
    AudioClip* c = Require<&AudioShot::clip>();
    if (!c) return;
    if (AudioSource* s = source.Get()) {
        s->PlayOneShot(c);
    } else {
        ReportAuthoringError("source", "needs an AudioSource on its own object");
    }
}

void AudioShot::Reflect(TypeBuilder<AudioShot>& t) {
    NW_FIELD(t, clip, Required("needs the clip it plays"));
    NW_FIELD(t, timers);
    t.Rule("timers", "every period must be above 0 seconds", [](const AudioShot& c) {
        for (float p : c.timers) {
            if (!(p > 0)) return false;
        }
        return true;
    });
    NW_FIELD(t, source, FieldAccess::Runtime);
    NW_METHOD(t, Shot);
}

}  // namespace nw
