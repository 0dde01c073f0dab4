/*
 * Opens and closes one OpenAL device with its context, either the system's output or a loopback
 * device. Both ways in close whatever was open, get a device, then share CreateContext, which
 * makes the context current and looks up the filter functions. render_ is set on the loopback path
 * alone, so it doubles as the mode flag and leaves Render without effect on an output device. A
 * failed open ends closed, with the reason in problem.
 */
#include "engine/audio/al_device.h"

namespace nw {

AlDevice::~AlDevice() { Close(); }

bool AlDevice::OpenOutput(const std::string& name, std::string& problem) {
    Close();
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device_) {
        problem = name.empty() ? "there is no audio output device" : "there is no audio device \"" + name + "\"";
        return false;
    }
    if (!CreateContext(nullptr, problem)) return false;
    // No rate was requested, so the device is asked which one it runs at.
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    sampleRate_ = rate;
    return true;
}

bool AlDevice::OpenLoopback(int sampleRate, std::string& problem) {
    Close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        problem = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        problem = "this OpenAL's loopback entry points are missing";
        return false;
    }
    device_ = open(nullptr);
    if (!device_) {
        problem = "the loopback audio device could not be opened";
        return false;
    }
    // From here the device is open, so a refusal has to close it again.
    if (!supported(device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        problem = "the loopback device cannot mix stereo float at " + std::to_string(sampleRate) + " Hz";
        Close();
        return false;
    }
    // Plain stereo panning, never head-related filtering: a capture must not depend on whatever
    // HRTF data the machine has installed.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!CreateContext(attributes, problem)) return false;
    // Stored only once the context stands, so IsLoopback never answers true after a failed open.
    render_ = render;
    sampleRate_ = sampleRate;
    return true;
}

// Expects device_ to be open, and closes it on failure, so callers need only return false.
bool AlDevice::CreateContext(const ALCint* attributes, std::string& problem) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        problem = "the audio device refused a context";
        Close();
        return false;
    }
    LoadEfx();
    return true;
}

// Runs after the context is made current, because alGetProcAddress belongs to the AL side.
void AlDevice::LoadEfx() {
    if (!alcIsExtensionPresent(device_, "ALC_EXT_EFX")) return;
    genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    // All four or none: HasEfx tests genFilters alone, so a partial set would let callers reach a
    // null pointer.
    if (!genFilters || !deleteFilters || !filteri || !filterf) {
        genFilters = nullptr;
        deleteFilters = nullptr;
        filteri = nullptr;
        filterf = nullptr;
    }
}

// Works on a closed or half-opened object too, since each handle is tested and then nulled. The
// context goes first, detached if current, because alcCloseDevice refuses a device that still has
// one.
void AlDevice::Close() {
    if (context_) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
    render_ = nullptr;
    genFilters = nullptr;
    deleteFilters = nullptr;
    filteri = nullptr;
    filterf = nullptr;
    sampleRate_ = 0;
}

void AlDevice::MakeCurrent() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AlDevice::Render(float* interleaved, int frames) const {
    if (render_ && frames > 0) render_(device_, interleaved, frames);
}

}  // namespace nw
