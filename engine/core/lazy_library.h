// A device or text library that the executable does not link: it is opened the first time one of
// its functions is called, so a headless run that opens no window, no sound device and lays out
// no text never maps it (nor what it links in turn). Each library has one file in engine/libs/
// that includes the library's own header and defines every function we call as a forwarder:
//
//   NW_FORWARD(Sdl(), int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
//
// The header's declaration and the forwarder's definition must agree, so the compiler checks
// each signature. A missing library or function is reported once on standard error and the
// forwarder returns `fallback` (a value that means "failed" to the caller: no window, no device).
// Forwarders keep the function they found in a static, so a call costs one guard check.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/shared_library.h"

namespace nw {

class LazyLibrary {
public:
    // `soname` is a fixed name ("libSDL2-2.0.so.0"), found on the system's library path.
    explicit LazyLibrary(const char* soname) : soname_(soname) {}

    // Opens the library the first time; false when it cannot be, with the reason reported once.
    bool Loaded();
    // Whether the library has been opened, without opening it.
    bool IsOpen() const { return loaded_.load(std::memory_order_acquire); }
    // The first reason the library or one of its functions could not be had ("" while all went
    // well); kept from then on, so the text stays valid for callers that hold it.
    const char* Problem();
    const char* Soname() const { return soname_; }

    // The library's function `name` (null when missing, reported once for each name: callers
    // keep what they get in a static).
    template <class F>
    F Function(const char* name) {
        F fn = nullptr;
        if (Loaded() && !library_.Find(name, fn)) Report(std::string(soname_) + " has no " + name);
        return fn;
    }

private:
    void Report(std::string problem);

    const char* soname_;
    SharedLibrary library_;
    std::once_flag opened_;
    std::atomic<bool> loaded_{false};
    std::mutex problemLock_;
    std::string problem_;
};

}  // namespace nw

#define NW_LAZY_STRING2(x) #x
// The symbol's name after the header's macros (ICU's versioned names: ubidi_open -> ubidi_open_72).
#define NW_LAZY_STRING(x) NW_LAZY_STRING2(x)

// `ret` may be void, with `fallback` void() or a void call (that clears the caller's out-values).
#define NW_FORWARD(library, ret, name, params, args, fallback)                                   \
    ret name params {                                                                            \
        static const auto fn = (library).Function<decltype(&::name)>(NW_LAZY_STRING(name));      \
        if (!fn) return fallback;                                                                \
        return fn args;                                                                          \
    }
// For a question whose answer is known while the library is not open (no device opened, so no
// context is current and no keyboard layout is known): `fallback` then, without opening it.
#define NW_FORWARD_IF_OPEN(library, ret, name, params, args, fallback)                           \
    ret name params {                                                                            \
        if (!(library).IsOpen()) return fallback;                                                \
        static const auto fn = (library).Function<decltype(&::name)>(NW_LAZY_STRING(name));      \
        if (!fn) return fallback;                                                                \
        return fn args;                                                                          \
    }
