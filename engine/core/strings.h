// Small string helpers the engine shares.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nw {

// Lets hashed containers keyed by std::string be searched with a string_view, without building
// a string for every lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A name as messages show it: in double quotes.
inline std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace nw
