// Where the game's data is: beside an installed binary (PREFIX/bin/nightwood reads
// PREFIX/share/nightwood), else the source tree's game folder the binary was built from, so a
// developer's build runs without installing.
#pragma once

#include <filesystem>
#include <string>

namespace nw {

// The data folder for a binary at `executable`: `installed` (a path relative to the binary's
// folder) when it holds a project.json, else `builtWith`.
std::string FindDataFolder(const std::filesystem::path& executable, const std::filesystem::path& installed,
                           const std::string& builtWith);

// The same for this process, with the paths the build gave it.
std::string DefaultDataFolder();

}  // namespace nw
