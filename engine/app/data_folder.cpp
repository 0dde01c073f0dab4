/*
 * Picks the data folder by testing one candidate, placed relative to the running binary, for a
 * project.json, and otherwise falls back to the build's path.
 */
#include "engine/app/data_folder.h"

#include <system_error>

namespace nw {

std::string FindDataFolder(const std::filesystem::path& executable, const std::filesystem::path& installed,
                           const std::string& builtWith) {
    if (!executable.empty() && !installed.empty()) {
        std::error_code ec;
        // /usr/bin/x with ../share/y becomes /usr/share/y, by text alone.
        const auto candidate = (executable.parent_path() / installed).lexically_normal();
        if (std::filesystem::is_regular_file(candidate / "project.json", ec)) return candidate.string();
    }
    return builtWith;
}

std::string DefaultDataFolder() {
    std::error_code ec;
    // The binary itself, wherever it was started from and through whatever link.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed link read passes an empty path, so NW_GAME_DIR is returned.
    return FindDataFolder(ec ? std::filesystem::path{} : self, NW_INSTALLED_DATA, NW_GAME_DIR);
}

}  // namespace nw
