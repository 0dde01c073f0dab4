#include "engine/audio/voice_params.h"

#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/al_device.h"

namespace nw {

namespace {
// OpenAL Soft refuses a pitch of 0 or below and caps it at 255; a very small pitch plays as a
// near-frozen sound rather than an error.
constexpr float kMinPitch = 0.001f;
constexpr float kMaxPitch = 16.0f;
// OpenAL Soft's own angles for a stereo clip's channels: 30 degrees to each side.
constexpr float kStereoAngle = 0.52359878f;

bool HasStereoAngles() {
    static const bool has = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    return has;
}
}  // namespace

void VoiceParams::ApplyTo(ALuint source, ALuint filter, float gainScale, const AlDevice& device) const {
    alSourcef(source, AL_GAIN, std::max(0.0f, gain * gainScale));
    alSourcef(source, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
    if (spatial) {
        float reference = std::max(0.01f, minDistance);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(source, AL_POSITION, position.data());
        alSourcefv(source, AL_VELOCITY, velocity.data());
        alSourcef(source, AL_REFERENCE_DISTANCE, reference);
        alSourcef(source, AL_MAX_DISTANCE, std::max(reference, maxDistance));
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // At the listener and moving with it: no panning, no distance, no Doppler.
        const float zero[3] = {0, 0, 0};
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(source, AL_POSITION, zero);
        alSourcefv(source, AL_VELOCITY, zero);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    if (HasStereoAngles()) {
        const float angles[2] = {mono ? 0.0f : kStereoAngle, mono ? 0.0f : -kStereoAngle};
        alSourcefv(source, AL_STEREO_ANGLES, angles);
    }
    if (filter && device.HasEfx() && gainHf < 0.999f) {
        device.filterf(filter, AL_LOWPASS_GAIN, 1.0f);
        device.filterf(filter, AL_LOWPASS_GAINHF, std::clamp(gainHf, 0.0f, 1.0f));
        alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
    } else if (device.HasEfx()) {
        alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    }
}

}  // namespace nw
