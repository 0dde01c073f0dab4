// Version numbers as the version check reads them: two to four parts split at ".", read as
// major, minor, build and revision. Each part is a decimal integer that fits 32 bits, may have
// white space around it and a leading sign, and is not negative; a missing build or revision is
// -1, below any written value. Anything else does not parse.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace nw {

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;
    // Major, then minor, then build, then revision: the first part that differs decides.
    auto operator<=>(const VersionNumber&) const = default;
};

std::optional<VersionNumber> ParseVersion(std::string_view text);

// What the check shows for the running version and the downloaded one.
enum class VersionVerdict {
    Unreadable,  // either does not parse: nothing changes
    NewVersion,  // the running version is lower
    Installed,   // equal or higher
};
VersionVerdict CompareVersions(std::string_view current, std::string_view latest);

}  // namespace nw
