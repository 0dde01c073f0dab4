// OpenAL's functions that the sound backend calls, forwarded to libopenal opened at the first
// call (see engine/core/lazy_library.h). Without the library no device opens and the game runs
// on as without a sound device.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/lazy_library.h"

namespace {

nw::LazyLibrary& OpenAl() {
    static nw::LazyLibrary library("libopenal.so.1");
    return library;
}

// No names or values came back: the caller sees zeros, not what its memory held.
template <class T, class N>
void Zeros(N n, T* values) {
    if (values && n > 0) std::fill(values, values + n, T{});
}

}  // namespace

extern "C" {

// Devices and contexts.
NW_FORWARD(OpenAl(), ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename), nullptr)
NW_FORWARD(OpenAl(), ALCboolean, alcCloseDevice, (ALCdevice * device), (device), ALC_FALSE)
NW_FORWARD(OpenAl(), ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attrlist), (device, attrlist),
           nullptr)
NW_FORWARD(OpenAl(), void, alcDestroyContext, (ALCcontext * context), (context), void())
// Before OpenAL is open no device is, so no context can be current (a video asks headless).
NW_FORWARD_IF_OPEN(OpenAl(), ALCcontext*, alcGetCurrentContext, (void), (), nullptr)
NW_FORWARD(OpenAl(), ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context), ALC_FALSE)
NW_FORWARD(OpenAl(), void, alcGetIntegerv, (ALCdevice * device, ALCenum param, ALCsizei size, ALCint* values),
           (device, param, size, values), Zeros(size, values))
NW_FORWARD(OpenAl(), ALCboolean, alcIsExtensionPresent, (ALCdevice * device, const ALCchar* extname),
           (device, extname), ALC_FALSE)
NW_FORWARD(OpenAl(), void*, alcGetProcAddress, (ALCdevice * device, const ALCchar* funcname), (device, funcname),
           nullptr)
NW_FORWARD(OpenAl(), ALboolean, alIsExtensionPresent, (const ALchar* extname), (extname), AL_FALSE)
NW_FORWARD(OpenAl(), void*, alGetProcAddress, (const ALchar* fname), (fname), nullptr)
NW_FORWARD(OpenAl(), ALenum, alGetError, (void), (), AL_INVALID_OPERATION)

// The listener and the world.
NW_FORWARD(OpenAl(), void, alDistanceModel, (ALenum distanceModel), (distanceModel), void())
NW_FORWARD(OpenAl(), void, alDopplerFactor, (ALfloat value), (value), void())
NW_FORWARD(OpenAl(), void, alSpeedOfSound, (ALfloat value), (value), void())
NW_FORWARD(OpenAl(), void, alListenerf, (ALenum param, ALfloat value), (param, value), void())
NW_FORWARD(OpenAl(), void, alListenerfv, (ALenum param, const ALfloat* values), (param, values), void())

// Buffers.
NW_FORWARD(OpenAl(), void, alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers), Zeros(n, buffers))
NW_FORWARD(OpenAl(), void, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers), void())
NW_FORWARD(OpenAl(), void, alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
           (buffer, format, data, size, freq), void())

// Sources.
NW_FORWARD(OpenAl(), void, alGenSources, (ALsizei n, ALuint* sources), (n, sources), Zeros(n, sources))
NW_FORWARD(OpenAl(), void, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources), void())
NW_FORWARD(OpenAl(), void, alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value), void())
NW_FORWARD(OpenAl(), void, alSource3f, (ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3),
           (source, param, value1, value2, value3), void())
NW_FORWARD(OpenAl(), void, alSourcefv, (ALuint source, ALenum param, const ALfloat* values), (source, param, values),
           void())
NW_FORWARD(OpenAl(), void, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value), void())
NW_FORWARD(OpenAl(), void, alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value),
           Zeros(1, value))
NW_FORWARD(OpenAl(), void, alSourcePlay, (ALuint source), (source), void())
NW_FORWARD(OpenAl(), void, alSourcePause, (ALuint source), (source), void())
NW_FORWARD(OpenAl(), void, alSourceStop, (ALuint source), (source), void())
NW_FORWARD(OpenAl(), void, alSourceQueueBuffers, (ALuint source, ALsizei nb, const ALuint* buffers),
           (source, nb, buffers), void())
NW_FORWARD(OpenAl(), void, alSourceUnqueueBuffers, (ALuint source, ALsizei nb, ALuint* buffers), (source, nb, buffers),
           Zeros(nb, buffers))

}  // extern "C"
