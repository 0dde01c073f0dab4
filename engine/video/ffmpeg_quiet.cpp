/*
 * Turns off FFmpeg's log output, once however often it is called.
 */
#include "engine/video/ffmpeg_quiet.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace nw {

void QuietFfmpeg() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace nw
