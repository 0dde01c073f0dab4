// FFmpeg writes its own notes to standard error; the game reports problems itself, so the
// library is kept quiet from the first use on.
#pragma once

namespace nw {
void QuietFfmpeg();
}  // namespace nw
