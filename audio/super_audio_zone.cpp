/*
 * Awake looks up the tagged player once and keeps its transform; each Update then compares the
 * distance to it with the radius and moves the source's volume part of the way to one of two
 * levels.
 */
#include "audio/super_audio_zone.h"

#include "match/tags.h"
#include "platform/time.h"

namespace nw {

void SuperAudioZone::Awake() {
    if (GameObject* p = Scene::FindWithTag(tags::kPlayer)) player = Ref<Transform>(p->GetTransform());
}

void SuperAudioZone::Update() {
    AudioSource* s = Require<&SuperAudioZone::mainSource>();
    if (!s) return;
    Transform* p = player.Get();
    if (!p) {
        ReportAuthoringError("player", "no object tagged \"Player\" in the scene");
        return;
    }
    // The edge itself counts as inside.
    const float d = Vec3::Distance(GetTransform().Position(), p->Position());
    const float target = d <= minDistance ? maxAudio : minAudio;
    // A share of the remaining gap is closed each frame: at speed 1 and a 0.02 s frame, 0 heading
    // for 1 becomes 0.02, then 0.0396.
    s->SetVolume(Lerp(s->volume, target, Time::DeltaTime() * speed));
}

void SuperAudioZone::Reflect(TypeBuilder<SuperAudioZone>& t) {
    NW_FIELD(t, gizmoColor);
    NW_FIELD(t, mainSource, Required("needs the source whose volume it drives"));
    NW_FIELD(t, maxAudio);
    NW_FIELD(t, minAudio);
    NW_FIELD(t, speed);
    NW_FIELD(t, minDistance);
    NW_FIELD(t, player, FieldAccess::Runtime);
}

}  // namespace nw
