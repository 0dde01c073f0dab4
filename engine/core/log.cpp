/*
 * Prefixes each line by level, then echoes and stores it, dropping the oldest beyond `keep`.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace nw {

void Log::Write(Level level, std::string_view line) {
    std::string text;
    if (level == Level::Warning) text = "warning: ";
    if (level == Level::Error) text = "error: ";
    text += line;
    if (echo) std::fprintf(stderr, "%s\n", text.c_str());
    // The move gives `text` away, so the echo has to come first.
    lines_.push_back(std::move(text));
    while (lines_.size() > keep) lines_.pop_front();
}

bool Log::Contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace nw
