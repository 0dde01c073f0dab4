// The languages every per-language list follows, by index. Components never hold the count
// themselves: each uses the length of its own list.
#pragma once

#include <array>
#include <string_view>

namespace nw {

inline constexpr std::array<std::string_view, 12> kLanguageNames{
    "English", "Spanish", "Chinese", "Vietnamese", "Arabic",  "French",
    "Russian", "Korean",  "Thai",    "Japanese",   "Italian", "Portuguese",
};

}  // namespace nw
