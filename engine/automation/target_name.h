// The syntax of a script's targets, checked before the world is asked: "PATH:Type[N].member"
// and "engine.field".
#pragma once

#include <string>
#include <string_view>

namespace nw {

struct ComponentTargetName {
    std::string_view path;
    std::string_view type;  // without its index
    int index = 0;          // Type[N]: the N-th component of that type, from 0
    std::string_view member;
};

bool ParseComponentTarget(std::string_view text, ComponentTargetName& out, std::string& error);

// What print, set and expect take: an engine field or a component target.
inline bool IsEngineTarget(std::string_view text) { return text.starts_with("engine."); }
bool CheckTargetSyntax(std::string_view text, std::string& error);

}  // namespace nw
