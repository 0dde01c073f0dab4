#include "settings/preference_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace nw::prefkeys {
namespace {

TEST(PreferenceKeyTable, HoldsSeventeenDistinctGameKeysInSortedOrder) {
    ASSERT_EQ(kAll.size(), 17u);
    for (size_t i = 0; i < kAll.size(); ++i) {
        SCOPED_TRACE(kAll[i].key);
        // An entry left out of the initialiser would show up here as an empty key.
        EXPECT_TRUE(kAll[i].key.starts_with("Assembly_"));
        EXPECT_GT(kAll[i].key.size(), std::string_view("Assembly_").size());
        if (i > 0) {
            // Strictly increasing: sorted, and no key listed twice.
            EXPECT_LT(kAll[i - 1].key, kAll[i].key);
        }
    }
}

TEST(PreferenceKeyTable, KeysHoldNoCharacterTheStoreWouldRefuse) {
    for (const PrefKey& entry : kAll) {
        for (const char c : entry.key) {
            const auto byte = static_cast<unsigned char>(c);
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
