#include "player/run_stamina_effect.h"

#include <limits>

#include "platform/time.h"

namespace nw {

namespace {
constexpr float kLookRate = 0.5f;  // per second: the screen eases slowly in and out of the look
}

void RunStaminaEffect::Awake() { controller = Ref<PlayerController>(Scene::FindFirst<PlayerController>()); }

void RunStaminaEffect::EaseLook(ChromaticAberration& c, float g, float b, float dt) {
    c.greenRefraction = Lerp(c.greenRefraction, g, dt * kLookRate);
    c.blueRefraction = Lerp(c.blueRefraction, b, dt * kLookRate);
}

void RunStaminaEffect::Update() {
    PlayerController* body = controller.Get();
    if (!body) {
        ReportAuthoringError("controller", "no PlayerController in the scene");
        return;
    }
    const float dt = Time::DeltaTime();
    const bool running = body->Running;
    ChromaticAberration* look = Require<&RunStaminaEffect::chromatic>();

    if (running) timeStamina -= dt;
    if (timeStamina <= 0 && running) {
        timeStamina = 0;
        tired = true;
        if (look) EaseLook(*look, green, blue, dt);
    }
    // In the same frame as a reserve that hit 0: standing still refills at once.
    if (!running) timeStamina += dt;
    if (timeStamina >= maxStamina) {
        tired = false;
        timeStamina = maxStamina;
        if (look) EaseLook(*look, kRested, kRested, dt);
    }
    if (!tired) return;
    // Both rhythms share one clock, so the first breath after a switch waits out the old spacing.
    const float now = Time::GameTime();
    if (running && now > cad) Breathe(breathClips, runningCadence, now);
    if (tired && !running && now > cad) Breathe(breathStayClips, stayCadence, now);
}

void RunStaminaEffect::Breathe(const std::vector<AudioClip*>& clips, float cadence, float now) {
    cad = cadence != 0 ? now + 1.0f / cadence : std::numeric_limits<float>::infinity();
    if (clips.empty()) {
        ReportAuthoringError(&clips == &breathClips ? "breathClips" : "breathStayClips",
                             "must hold at least one clip");
        return;
    }
    // The index is shared by lists the scene may give different lengths: one left past the end
    // of this list starts it over.
    if (times < 0 || static_cast<size_t>(times) >= clips.size()) times = 0;
    AudioSource* s = Require<&RunStaminaEffect::source>();
    if (AudioClip* clip = clips[static_cast<size_t>(times)]; s && clip) s->PlayOneShot(clip);
    ++times;
    if (static_cast<size_t>(times) >= clips.size()) times = 0;
}

void RunStaminaEffect::Reflect(TypeBuilder<RunStaminaEffect>& t) {
    NW_FIELD(t, controller);
    NW_FIELD(t, source, Required("needs the source that plays the breaths"));
    NW_FIELD(t, runningCadence);
    NW_FIELD(t, breathClips, Required());
    NW_FIELD(t, stayCadence);
    NW_FIELD(t, breathStayClips, Required());
    NW_FIELD(t, timeStamina);
    NW_FIELD(t, maxStamina);
    NW_FIELD(t, tired, FieldAccess::Runtime);
    NW_FIELD(t, cad, FieldAccess::Runtime);
    NW_FIELD(t, times, FieldAccess::Runtime);
    NW_FIELD(t, chromatic, Required("needs the camera's ChromaticAberration"));
    NW_FIELD(t, green);
    NW_FIELD(t, blue);
}

}  // namespace nw
