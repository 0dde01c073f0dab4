// Reading and ordering version numbers: the check's edge cases for a running version of 1.3
// (and 1.9), and the parts' own rules.
#include "services/version_number.h"

#include <gtest/gtest.h>

namespace nw::test {
namespace {

// The running version is the first argument of CompareVersions and the server's the second;
// swapped, the two verdicts would trade places. For "1.3" against "1.3.0" the parts are 1, 3, -1,
// -1 and 1, 3, 0, -1, so the third part decides. A version that cannot be read on either side
// gives Unreadable.
TEST(VersionNumber, TheChecksVerdictForEachEdgeCase) {
    struct Case {
        const char* current;
        const char* latest;
        VersionVerdict verdict;
    } cases[] = {
        {"1.3", "1.3", VersionVerdict::Installed},
        {"1.3", "1.4", VersionVerdict::NewVersion},
        {"1.3", "1.2", VersionVerdict::Installed},    // a newer local build is not reported
        {"1.3", "1.3.0", VersionVerdict::NewVersion},  // a missing build counts below 0
        {"1.9", "1.10", VersionVerdict::NewVersion},   // parts compare as numbers
        {"1.3", "1.4\n", VersionVerdict::NewVersion},
        {"1.3", "1.4\r\n", VersionVerdict::NewVersion},
        {"1.3", "1", VersionVerdict::Unreadable},
        {"1.3", "1.4.0.0.1", VersionVerdict::Unreadable},
        {"1.3", "v1.4", VersionVerdict::Unreadable},
        {"1.3", "", VersionVerdict::Unreadable},  // nothing arrived
        {"1.3", "<html>404</html>", VersionVerdict::Unreadable},
        {"1.3.0.1", "1.3.0.2", VersionVerdict::NewVersion},
        {"2.0", "1.99.99.99", VersionVerdict::Installed},
        {"garbage", "1.4", VersionVerdict::Unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersions(c.current, c.latest), c.verdict) << c.current << " against \"" << c.latest << "\"";
    }
}

// Absent parts are stored as -1, which puts them below an explicit 0. Spaces around a part, a plus
// sign, leading zeros and "-0" are accepted, but a lone sign, an empty part or a space between
// digits is not. 2147483647 is the largest part that fits; one more is refused and does not wrap.
TEST(VersionNumber, PartsAreWholeNonNegativeNumbersThatFit32Bits) {
    struct Case {
        const char* text;
        bool parses;
        VersionNumber value;
    } cases[] = {
        {"1.4", true, {1, 4, -1, -1}},
        {"1.4.7", true, {1, 4, 7, -1}},
        {"1.4.7.9", true, {1, 4, 7, 9}},
        {" 1 .\t4 ", true, {1, 4, -1, -1}},
        {"+1.+4", true, {1, 4, -1, -1}},
        {"-0.4", true, {0, 4, -1, -1}},
        {"01.004", true, {1, 4, -1, -1}},
        {"2147483647.0", true, {2147483647, 0, -1, -1}},
        {"2147483648.0", false, {}},
        {"99999999999999999999.0", false, {}},
        {"-1.4", false, {}},
        {"-2147483648.0", false, {}},
        {"1..4", false, {}},
        {"1.4.", false, {}},
        {".4", false, {}},
        {"1.4a", false, {}},
        {"1.0x4", false, {}},
        {"1. 4 5", false, {}},
        {"+.4", false, {}},
        {"+-1.4", false, {}},
        {"1,4", false, {}},
    };
    for (const Case& c : cases) {
        const auto v = ParseVersion(c.text);
        ASSERT_EQ(v.has_value(), c.parses) << '"' << c.text << '"';
        // Refused texts have no value to compare, and reading an empty optional would be
        // undefined, so their {} in the table is never used.
        if (v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace nw::test
