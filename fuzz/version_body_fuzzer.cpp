// The version check's downloaded body, read as the check reads it against the running version,
// with the order's own rules checked on every input that parses: a body read twice reads the
// same, a version is never newer than itself, and two versions are ordered one way only.
#include <cstdlib>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "services/version_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = nw::fuzz::Text(data, size);
    (void)nw::CompareVersions("0.1.0", body);
    const std::optional<nw::VersionNumber> v = nw::ParseVersion(body);
    if (!v) return 0;
    if (nw::ParseVersion(body) != v) std::abort();
    if (nw::CompareVersions(body, body) != nw::VersionVerdict::Installed) std::abort();
    // The body split in two at its middle gives a second version to order against the first.
    const std::string_view text = body;
    for (size_t cut = 1; cut < text.size(); cut += text.size() / 2 + 1) {
        const std::string_view other = text.substr(cut);
        if (!nw::ParseVersion(other)) continue;
        const bool up = nw::CompareVersions(body, other) == nw::VersionVerdict::NewVersion;
        const bool down = nw::CompareVersions(other, body) == nw::VersionVerdict::NewVersion;
        if (up && down) std::abort();
    }
    return 0;
}
