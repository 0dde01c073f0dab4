/*
 * Loads the FFmpeg libraries at run time and fills one table of function pointers, once per
 * process. The first failure is kept, and later calls report it again without another attempt.
 */
#include "engine/video/ffmpeg_api.h"

#include <array>
#include <mutex>

#include "engine/core/shared_library.h"

namespace nw {

namespace {
#define NW_STRING(x) #x
// The extra macro step lets the version constant expand before it becomes text: a major of 59
// gives "libavutil.so.59".
#define NW_SONAME(lib, major) ("lib" lib ".so." NW_STRING(major))
}  // namespace

const FfmpegApi* FfmpegApi::Get(std::string& problem) {
    static FfmpegApi api;
    // The versions the headers were written for: another would not match their structures.
    static std::array<SharedLibrary, 5> libraries;
    // Dependencies come first: avformat needs avcodec, and both need avutil.
    static const std::array<const char*, 5> names = {
        NW_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), NW_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
        NW_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR), NW_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
        NW_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
    static std::string failure;
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < names.size() && failure.empty(); ++i) libraries[i].Open({names[i]}, failure);
        // Searches the libraries in turn, so the function list need not say which one holds a
        // name.
        auto find = [](const char* name, auto& fn) {
            for (const SharedLibrary& l : libraries) {
                if (l.Find(name, fn)) return;
            }
            if (failure.empty()) failure = std::string("FFmpeg has no ") + name;
        };
#define NW_FFMPEG_FIND(name) find(#name, api.name);
        if (failure.empty()) {
            NW_FFMPEG_FUNCTIONS(NW_FFMPEG_FIND)
        }
#undef NW_FFMPEG_FIND
        if (failure.empty()) api.av_log_set_level(AV_LOG_QUIET);
    });
    problem = failure;
    return failure.empty() ? &api : nullptr;
}

}  // namespace nw
