/*
 * Checks that a window mode stored by RememberWindowMode comes back from RecallWindowMode, and
 * what is returned when stored values are missing or out of range. Each case starts with a new
 * PrefStore, and some read or write its keys directly to pin down their names.
 */
#include "engine/app/window_memory.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace nw {
namespace {

const WindowMode kFallback{1280, 720, true};

TEST(WindowMemory, TheModeComesBackAfterARestart) {
    // Both ends of the accepted range are here, 1 and 16384; a width of 20000 is refused further
    // down.
    const WindowMode modes[] = {{1600, 900, false}, {800, 600, true}, {1, 1, false}, {16384, 16384, false}};
    for (const WindowMode& m : modes) {
        SCOPED_TRACE(std::to_string(m.width) + "x" + std::to_string(m.height));
        PrefStore prefs;
        RememberWindowMode(prefs, m);
        EXPECT_EQ(RecallWindowMode(prefs, kFallback), m);
    }
}

TEST(WindowMemory, AFreshStoreOpensTheFallback) {
    PrefStore prefs;
    EXPECT_EQ(RecallWindowMode(prefs, kFallback), kFallback);
}

TEST(WindowMemory, KeysAreTheStoresOwnForm) {
    PrefStore prefs;
    RememberWindowMode(prefs, {1024, 768, false});
    EXPECT_EQ(prefs.GetInt("Assembly_Window_Width", 0), 1024);
    EXPECT_EQ(prefs.GetInt("Assembly_Window_Height", 0), 768);
    // The default of -1 keeps a missing key from passing for a stored windowed mode, which is 0.
    EXPECT_EQ(prefs.GetInt("Assembly_Window_Full_Screen", -1), 0);
}

TEST(WindowMemory, ADamagedSizeFallsBackWhole) {
    constexpr int kAbsent = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        int width, height;  // stored, or kAbsent
    };
    const Case cases[] = {
        {"width zero", 0, 700},        {"negative height", 900, -5},    {"too wide", 20000, 700},
        {"width only", 900, kAbsent},  {"height only", kAbsent, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefStore prefs;
        if (c.width != kAbsent) prefs.SetInt("Assembly_Window_Width", c.width);
        if (c.height != kAbsent) prefs.SetInt("Assembly_Window_Height", c.height);
        const WindowMode got = RecallWindowMode(prefs, kFallback);
        // Width and height stand or fall together: a stored 900 by -5 gives 1280x720, not 900x720.
        EXPECT_EQ(got.width, kFallback.width);
        EXPECT_EQ(got.height, kFallback.height);
    }
}

TEST(WindowMemory, AnImplausibleSizeIsNotStoredButTheModeIs) {
    PrefStore prefs;
    RememberWindowMode(prefs, {1600, 900, true});
    // The zero width discards this whole size, so 1600x900 stays, while full screen is still
    // overwritten with false.
    RememberWindowMode(prefs, {0, 900, false});
    const WindowMode got = RecallWindowMode(prefs, kFallback);
    EXPECT_EQ(got, (WindowMode{1600, 900, false}));
}

}  // namespace
}  // namespace nw
