/*
 * Fades an image in by scaling its alpha. Awake stores the authored alpha, OnEnable restarts the
 * clock at zero, and Update advances it until the duration is reached. Awake has to read the alpha
 * before Apply first overwrites it.
 */
#include "menu/fade_in.h"

#include "platform/time.h"

namespace nw {

void FadeIn::Awake() {
    if (!image) image = GetComponent<Image>();
    if (Image* i = image.Get()) opaque_ = i->color.a;
}

void FadeIn::OnEnable() {
    elapsed = 0;
    Apply();
}

void FadeIn::Update() {
    // With a duration of 0 or less this never returns early, so full alpha is written again each
    // frame.
    if (duration > 0 && elapsed >= duration) return;
    elapsed += Time::UnscaledDeltaTime();
    Apply();
}

void FadeIn::Apply() {
    Image* i = image.Get();
    if (!i) {
        ReportAuthoringError("image", "needs an Image to fade (on its own object or named)");
        return;
    }
    // With duration 2, elapsed 0.5 and an authored alpha of 0.8, t is 0.25 and the alpha 0.2. The
    // clamp keeps the last step from overshooting.
    const float t = duration > 0 ? Clamp01(elapsed / duration) : 1.0f;
    i->color.a = opaque_ * t;
}

void FadeIn::Reflect(TypeBuilder<FadeIn>& t) {
    NW_FIELD(t, image);
    NW_FIELD(t, duration);
    NW_FIELD(t, elapsed, FieldAccess::Runtime);
}

}  // namespace nw
