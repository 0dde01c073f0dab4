// The difficulty cards as shipped in game/data and the lookup from a stored level to a card.
#include "match/vidadud_experience.h"

#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// A walking player covers 3 m/s; a fresh player must be able to walk away from the antagonist.
constexpr float kPlayerWalkSpeed = 3.0f;

std::string CardName(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "Level %02d", level);
    return name;
}

std::vector<VidadudExperience*> Collection(Engine& engine) {
    std::vector<VidadudExperience*> cards;
    const std::vector<void*>* c =
        engine.GetAssets().FindCollection(TypeIdOf<VidadudExperience>(), "zovozevadu_levels");
    if (c) {
        for (void* p : *c) cards.push_back(static_cast<VidadudExperience*>(p));
    }
    return cards;
}

// The real game folder, so the table checked is the one the game ships.
class ShippedCardTable : public EngineTest {
protected:
    ShippedCardTable() : EngineTest(std::string(NW_TEST_FIXTURES) + "/../../game") {}
};

TEST_F(ShippedCardTable, HoldsOneCardPerLevelInLevelOrder) {
    std::vector<VidadudExperience*> cards = Collection(*engine);
    ASSERT_EQ(cards.size(), static_cast<size_t>(kVidadudLevelCount));
    for (int level = 0; level < kVidadudLevelCount; ++level) {
        ASSERT_NE(cards[static_cast<size_t>(level)], nullptr);
        EXPECT_EQ(cards[static_cast<size_t>(level)]->name, CardName(level));
    }
}

TEST_F(ShippedCardTable, GetsHarderWithEveryLevel) {
    std::vector<VidadudExperience*> cards = Collection(*engine);
    ASSERT_EQ(cards.size(), static_cast<size_t>(kVidadudLevelCount));
    for (size_t i = 0; i < cards.size(); ++i) {
        const VidadudExperience& c = *cards[i];
        SCOPED_TRACE(c.name);
        // A card left at its all-zero defaults would freeze the antagonist.
        EXPECT_GT(c.speedWalkProgress, 0);
        EXPECT_GT(c.footSpeedProgress, 0);
        EXPECT_GT(c.animatorSpeed, 0);
        EXPECT_GT(c.matColorProgress.a, 0);
        if (i == 0) continue;
        const VidadudExperience& prev = *cards[i - 1];
        EXPECT_GE(c.speedWalkProgress, prev.speedWalkProgress);
        EXPECT_GE(c.footSpeedProgress, prev.footSpeedProgress);
        EXPECT_GE(c.animatorSpeed, prev.animatorSpeed);
        EXPECT_GT(c.matColorProgress.r, prev.matColorProgress.r);
    }
    EXPECT_LT(cards.front()->speedWalkProgress, kPlayerWalkSpeed);
    EXPECT_GT(cards.back()->speedWalkProgress, cards.front()->speedWalkProgress);
}

TEST(VidadudLevelLookup, ClampsTheStoredLevelIntoTheTable) {
    struct Case { int stored; int card; };
    const std::array<Case, 12> cases{{
        {INT_MIN, 0}, {-7, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2},
        {20, 20}, {39, 39}, {40, 40}, {41, 40}, {55, 40}, {INT_MAX, 40},
    }};
    for (const Case& c : cases) EXPECT_EQ(ClampVidadudLevel(c.stored), c.card) << c.stored;
}

TEST(VidadudLevelLookup, ATableTooShortHasNoCardBeyondItsEnd) {
    VidadudExperience a, b;
    const std::vector<VidadudExperience*> shortTable{&a, &b};
    EXPECT_EQ(VidadudCard(shortTable, 0), &a);
    EXPECT_EQ(VidadudCard(shortTable, 1), &b);
    EXPECT_EQ(VidadudCard(shortTable, 2), nullptr);
    EXPECT_EQ(VidadudCard(shortTable, ClampVidadudLevel(40)), nullptr);
    EXPECT_EQ(VidadudCard(shortTable, -1), nullptr);
    EXPECT_EQ(VidadudCard({}, 0), nullptr);
}

}  // namespace
}  // namespace nw::test
