// The level adjuster: one step up or down (or a forced debug level) each time its scene starts,
// never clamped on write, and the card the next antagonist would play with.
#include "match/set_zovozevadu_experience.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "match/vidadud_experience.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr const char* kLevelKey = "Assembly_NPC_Zovozevadu_Level";

std::string AdjusterScene(const char* fields) {
    return std::string(R"({"objects": [{"name": "Difficulty", "components": [{"type": "SetZovozevaduExperience")") +
           (*fields ? ", " : "") + fields + "}]}]}";
}

class LevelAdjuster : public EngineTest {
protected:
    int Stored() { return engine->GetPrefs().GetInt(kLevelKey, 0); }

    // Loads a scene with one adjuster and runs it past its start.
    void RunAdjusterScene(const char* fields) {
        LoadScene(AdjusterScene(fields));
        Frames(2);
    }

    // The card an antagonist starting now would use, by the stored level.
    std::string CurrentCardName() {
        const std::vector<void*>* c =
            engine->GetAssets().FindCollection(TypeIdOf<VidadudExperience>(), "zovozevadu_levels");
        if (!c) return "no card table";
        std::vector<VidadudExperience*> table;
        for (void* p : *c) table.push_back(static_cast<VidadudExperience*>(p));
        VidadudExperience* card = VidadudCard(table, ClampVidadudLevel(Stored()));
        return card ? card->name : "no card";
    }
};

TEST_F(LevelAdjuster, StepsOrForcesTheStoredLevelWhenItsSceneStarts) {
    struct Case {
        std::optional<int> stored;  // empty: the key was never written
        const char* fields;
        int expectStored;
        const char* expectCard;
    };
    const std::array<Case, 12> cases{{
        {std::nullopt, R"("xpBehaviour": "plus")", 1, "Level 01"},
        {std::nullopt, R"("xpBehaviour": "less")", -1, "Level 00"},
        {std::nullopt, "", 1, "Level 01"},  // plus and Release are the defaults
        {40, R"("xpBehaviour": "plus")", 41, "Level 40"},
        {41, R"("xpBehaviour": "less")", 40, "Level 40"},
        {-2, R"("xpBehaviour": "plus")", -1, "Level 00"},
        {1, R"("xpBehaviour": "less")", 0, "Level 00"},
        {38, R"("xpBehaviour": "plus")", 39, "Level 39"},
        {5, R"("xpMode": "Debug", "debugXp": 55, "xpBehaviour": "plus")", 55, "Level 40"},
        {5, R"("xpMode": "Debug", "debugXp": 55, "xpBehaviour": "less")", 55, "Level 40"},
        {5, R"("xpMode": "Debug", "debugXp": -7)", -7, "Level 00"},
        {std::nullopt, R"("xpMode": "Debug")", 0, "Level 00"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " from " + (c.stored ? std::to_string(*c.stored) : "empty"));
        // A fresh engine per case: its store starts empty.
        engine.reset();
        SetUp();
        if (c.stored) engine->GetPrefs().SetInt(kLevelKey, *c.stored);
        RunAdjusterScene(c.fields);
        EXPECT_EQ(Stored(), c.expectStored);
        EXPECT_EQ(CurrentCardName(), c.expectCard);
    }
}

TEST_F(LevelAdjuster, ActsOncePerLoadOfItsScene) {
    RunAdjusterScene(R"("xpBehaviour": "plus")");
    EXPECT_EQ(Stored(), 1);
    Seconds(2);
    EXPECT_EQ(Stored(), 1) << "the step is taken at the start only, not every frame";
    RunAdjusterScene(R"("xpBehaviour": "plus")");
    EXPECT_EQ(Stored(), 2) << "loading the scene again steps again";
}

TEST_F(LevelAdjuster, WinsPastTheTopNeedAsManyLossesToComeBack) {
    engine->GetPrefs().SetInt(kLevelKey, 40);
    for (int i = 0; i < 3; ++i) RunAdjusterScene(R"("xpBehaviour": "plus")");
    EXPECT_EQ(Stored(), 43);
    EXPECT_EQ(CurrentCardName(), "Level 40");
    for (int i = 0; i < 3; ++i) RunAdjusterScene(R"("xpBehaviour": "less")");
    EXPECT_EQ(CurrentCardName(), "Level 40") << "43 needs four steps down before card 39";
    RunAdjusterScene(R"("xpBehaviour": "less")");
    EXPECT_EQ(Stored(), 39);
    EXPECT_EQ(CurrentCardName(), "Level 39");
}

}  // namespace
}  // namespace nw::test
