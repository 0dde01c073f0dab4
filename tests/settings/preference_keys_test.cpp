/*
 * Checks the two tables of preference keys and the conversion from a slider's float to the stored
 * int. The table tests walk neighbouring entries, so one strict comparison proves both the sorting
 * and the absence of duplicates, and they compare the added keys with the existing ones to keep
 * the two sets apart. A further test joins both tables and checks the characters of each key. No
 * engine is started, as everything here works on constants and a plain function.
 */
#include "settings/preference_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string_view>
#include <vector>

namespace nw::prefkeys {
namespace {

TEST(PreferenceKeyTable, HoldsSeventeenDistinctGameKeysInSortedOrder) {
    ASSERT_EQ(kAll.size(), 17u);
    for (size_t i = 0; i < kAll.size(); ++i) {
        SCOPED_TRACE(kAll[i].key);
        // An entry left out of the initialiser would show up here as an empty key.
        EXPECT_TRUE(kAll[i].key.starts_with("Assembly_"));
        // A bare "Assembly_" would pass the prefix check, so the key must also be longer than it.
        EXPECT_GT(kAll[i].key.size(), std::string_view("Assembly_").size());
        if (i > 0) {
            // Strictly increasing: sorted, and no key listed twice.
            EXPECT_LT(kAll[i - 1].key, kAll[i].key);
        }
    }
}

// The added keys: sorted and distinct, none of them one of the seventeen, each "Assembly_" and
// capitalised words joined by underscores.
TEST(PreferenceKeyTable, AddedKeysAreNewDistinctAndOfTheSameForm) {
    for (size_t i = 0; i < kAdded.size(); ++i) {
        const std::string_view key = kAdded[i].key;
        SCOPED_TRACE(key);
        ASSERT_TRUE(key.starts_with("Assembly_"));
        if (i > 0) {
            EXPECT_LT(kAdded[i - 1].key, key);
        }
        // Sorting within kAdded says nothing about kAll, so each added key is compared with every
        // older one.
        for (const PrefKey& old : kAll) EXPECT_NE(old.key, key);
        const std::string_view words = key.substr(std::string_view("Assembly_").size());
        ASSERT_FALSE(words.empty());
        // True when the next character must be a capital. An underscore sets it again, so
        // "Run_Toggle" passes, while "Run__Toggle" fails at the second underscore and a digit
        // fails anywhere.
        bool wordStart = true;
        for (const char c : words) {
            if (wordStart) {
                EXPECT_TRUE(c >= 'A' && c <= 'Z') << "a word starts with " << c;
            } else {
                EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '_') << c;
            }
            wordStart = c == '_';
        }
        EXPECT_FALSE(wordStart) << "ends with an underscore";
    }
}

TEST(PreferenceKeyTable, KeysHoldNoCharacterTheStoreWouldRefuse) {
    std::vector<PrefKey> every(kAll.begin(), kAll.end());
    every.insert(every.end(), kAdded.begin(), kAdded.end());
    for (const PrefKey& entry : every) {
        for (const char c : entry.key) {
            const auto byte = static_cast<unsigned char>(c);
            // Both bounds are exclusive: space, control characters, DEL and every byte of a
            // multi-byte UTF-8 character are refused.
            EXPECT_TRUE(byte > 0x20 && byte < 0x7f) << entry.key;
        }
    }
}

TEST(SliderToStoredInt, TruncatesTowardZeroAndNeverOverflows) {
    struct Case { float slider; int stored; };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Converting a float outside the int range, or NaN, is undefined in C++, so those inputs need
    // results of their own: the nearest limit, and 0 for NaN. INT_MAX itself has no float; floats
    // just below 2^31 are 128 apart, which makes 2147483520 the last one that converts directly.
    const std::array<Case, 15> cases{{
        {2.7f, 2},
        {2.0f, 2},
        {0.999f, 0},
        {-0.5f, 0},
        {-0.0f, 0},
        {-2.7f, -2},
        {10.0f, 10},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, kMax},
        {1e20f, kMax},
        {-2147483648.0f, kMin},
        {-1e20f, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {kNaN, 0},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(SliderToStoredInt(c.slider), c.stored) << c.slider;
    }
}

}  // namespace
}  // namespace nw::prefkeys
