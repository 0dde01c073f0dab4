// The OpenAL Soft device and context the sound backend plays through: either the system's output
// or a loopback device that mixes only when asked (captures and headless runs), plus the EFX
// entry points for filters.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <string>

namespace nw {

class AlDevice {
public:
    AlDevice() = default;
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // The system's output (`name` empty: the default device). False with `problem` when there is
    // no usable device; the object then stays closed.
    bool OpenOutput(const std::string& name, std::string& problem);
    // A device that renders stereo float frames only through Render(), sample-exact.
    bool OpenLoopback(int sampleRate, std::string& problem);
    void Close();

    bool IsOpen() const { return context_ != nullptr; }
    bool IsLoopback() const { return render_ != nullptr; }
    int SampleRate() const { return sampleRate_; }
    // Makes this device's context the one AL calls go to.
    void MakeCurrent() const;
    // Loopback only: mixes `frames` stereo frames into `interleaved` (2 x frames floats).
    void Render(float* interleaved, int frames) const;

    // EFX (null when the device has none: sources then play unfiltered).
    bool HasEfx() const { return genFilters != nullptr; }
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

private:
    bool CreateContext(const ALCint* attributes, std::string& problem);
    void LoadEfx();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    int sampleRate_ = 0;
};

}  // namespace nw
