// CaptionBoard: one entry per text and source that a repeating sound keeps alive, held while its
// sound lasts and a while after, then faded and freed; a full board gives up the entry nearest
// its end.
#include "audio/caption_board.h"

#include <gtest/gtest.h>

namespace nw::test {
namespace {

// Drives a CaptionBoard by hand with made-up handles and times, so the timing is exact and no
// engine runs. Heard adds or refreshes an entry, Advance moves the time on, and Find and LiveCount
// read back what is left. The fixture's times hold for the tests: an entry starts to fade 1.5 s
// after its sound ends and is gone 0.5 s later.
constexpr Handle kFigure{1, 1};
constexpr Handle kOther{2, 1};
constexpr int kSteps = 0;
constexpr int kScream = 1;

class CaptionBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.SetCapacity(3);
        board.SetTimes(1.5f, 0.5f);
    }
    // Skips entries that are not live, so a freed entry with the same text and source reads as
    // null.
    const CaptionEntry* Find(int text, Handle source) const {
        for (const CaptionEntry& e : board.Entries()) {
            if (e.Live() && e.text == text && e.source == source) return &e;
        }
        return nullptr;
    }
    CaptionBoard board;
};

// One caption lives 0.45 + 1.5 + 0.5 = 2.45 s, so lasting ten seconds proves that each step
// restarts the time.
TEST_F(CaptionBoardTest, ARepeatingSoundKeepsOneCaptionAliveWhereItWasLastHeard) {
    // Steps half a second apart for ten seconds: far longer than one caption lasts.
    for (int step = 0; step < 20; ++step) {
        board.Heard(kSteps, kFigure, {static_cast<float>(-step), 0, 0}, true, 0.45f);
        board.Advance(0.5f);
        ASSERT_EQ(board.LiveCount(), 1) << step;
        EXPECT_EQ(board.Opacity(*Find(kSteps, kFigure)), 1) << step;
    }
    EXPECT_FLOAT_EQ(Find(kSteps, kFigure)->position.x, -19);
}

TEST_F(CaptionBoardTest, TheSameTextFromAnotherSourceOrAnotherTextFromTheSameSourceIsALineOfItsOwn) {
    board.Heard(kSteps, kFigure, {}, true, 0.45f);
    board.Heard(kSteps, kOther, {}, true, 0.45f);
    board.Heard(kScream, kFigure, {}, true, 2);
    // The board is already full at three; this repeat matches the first entry, so nothing is given
    // up for it.
    board.Heard(kSteps, kFigure, {}, true, 0.45f);
    EXPECT_EQ(board.LiveCount(), 3);
    EXPECT_NE(Find(kSteps, kOther), nullptr);
    EXPECT_NE(Find(kScream, kFigure), nullptr);
}

TEST_F(CaptionBoardTest, ACaptionIsHeldAfterItsSoundThenFadesAndGoes) {
    board.Heard(kScream, kFigure, {}, true, 2);  // 2 s of sound, 1.5 s held, 0.5 s of fade
    struct Moment {
        float at;
        float opacity;  // -1: gone
    };
    // Times count from the sound. The fade runs from 3.5 s to 4 s, so at 3.75 s half of it is left
    // and at 3.9 s 0.1 / 0.5 = 0.2.
    const Moment moments[] = {{1.0f, 1}, {3.4f, 1}, {3.75f, 0.5f}, {3.9f, 0.2f}, {4.05f, -1}};
    float now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        board.Advance(m.at - now);
        now = m.at;
        const CaptionEntry* e = Find(kScream, kFigure);
        if (m.opacity < 0) {
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(board.LiveCount(), 0);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_NEAR(board.Opacity(*e), m.opacity, 1e-4);
        }
    }
}

TEST_F(CaptionBoardTest, AFadingCaptionHeardAgainComesBackToFull) {
    board.Heard(kSteps, kFigure, {}, true, 0.5f);
    // 0.5 s of sound and 1.5 s held end at 2 s, so this is halfway through the fade.
    board.Advance(2.25f);
    ASSERT_LT(board.Opacity(*Find(kSteps, kFigure)), 1);
    board.Heard(kSteps, kFigure, {}, true, 0.5f);
    EXPECT_EQ(board.Opacity(*Find(kSteps, kFigure)), 1);
    EXPECT_EQ(board.LiveCount(), 1);
}

TEST_F(CaptionBoardTest, AFullBoardGivesUpTheCaptionNearestItsEnd) {
    board.Heard(kScream, kFigure, {}, true, 3);  // oldest, but its sound lasts
    board.Advance(1);
    board.Heard(kSteps, kFigure, {}, true, 0.45f);  // ends soonest
    board.Advance(0.5f);
    board.Heard(kSteps, kOther, {}, true, 0.45f);
    // The ends are now 5 s for the figure's scream, 3.45 s for its steps and 3.95 s for the
    // other's steps, so the figure's steps go, though the scream is older.
    board.Heard(kScream, kOther, {}, true, 2);
    EXPECT_EQ(board.LiveCount(), 3);
    EXPECT_EQ(Find(kSteps, kFigure), nullptr);
    EXPECT_NE(Find(kScream, kFigure), nullptr);
    EXPECT_NE(Find(kScream, kOther), nullptr);
}

TEST_F(CaptionBoardTest, CapacityIsHeldToTheBoardsSize) {
    struct Case {
        int asked, held;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{2, 2}, Case{99, CaptionBoard::kMaxEntries}}) {
        SCOPED_TRACE(c.asked);
        board.Clear();
        board.SetCapacity(c.asked);
        EXPECT_EQ(board.Capacity(), c.held);
        // No time passes here, so entries leave only by being displaced.
        for (int source = 1; source <= 6; ++source) board.Heard(kSteps, Handle{static_cast<uint32_t>(source), 1}, {}, true, 1);
        EXPECT_EQ(board.LiveCount(), c.held);
    }
}

}  // namespace
}  // namespace nw::test
