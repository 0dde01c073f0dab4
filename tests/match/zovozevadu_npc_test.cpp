// The antagonist: the card of the stored level, the random pick of its behaviour, its 20-second
// life, the chase and the catch, staring, crouch zones, removal off the mesh, and its guards.
#include "match/zovozevadu_npc.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/antagonist_scene.h"
#include "match/player_status.h"
#include "player/npc_foot_step_system.h"

namespace nw::test {
namespace {

using Mode = ZovozevaduNpc::searchPlayerMode;

// Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a line holding the text
// twice still counts once. Tests that run many frames and expect 1 thereby check both that a
// message appears and that it is not repeated.
int LinesContaining(const Log& log, std::string_view text) {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.find(text) != std::string::npos;
    return n;
}

// ---- the card of the stored level ----

class FigureCard : public AntagonistWorld {};

TEST_F(FigureCard, StoredLevelPicksTheClampedCardAndAppliesIt) {
    // The extra scene text begins with a comma because it continues an object list that already
    // has entries.
    LoadWorld({15, 0, 15}, R"(,
      {"name": "Tree", "components": [{"type": "MeshRenderer", "mesh": "tree", "material": "figure skin"}]})");
    const std::vector<void*>* table =
        engine->GetAssets().FindCollection(TypeIdOf<VidadudExperience>(), "zovozevadu_levels");
    ASSERT_NE(table, nullptr);
    // Fatal, because the loop below indexes the table up to 40 and a shorter one would be read
    // past its end.
    ASSERT_EQ(table->size(), 41u);

    struct Case {
        std::optional<int> stored;
        int level;
    };
    // The case without a stored level has to come first: the loop does not clear the preference,
    // so once a level is set it stays for the later cases. The others cover both ends of 0 to 40
    // and values beyond them, such as 41 and 45, which become 40, and -3, which becomes 0.
    const std::array<Case, 8> cases{{{std::nullopt, 0}, {45, 40}, {-3, 0}, {0, 0}, {1, 1}, {39, 39}, {40, 40}, {41, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never stored");
        if (c.stored) engine->GetPrefs().SetInt(kLevelKey, *c.stored);
        ZovozevaduNpc* npc = Spawn({0, 0, 0});
        ASSERT_TRUE(Complete(npc));
        Frames(1);
        // The collection holds untyped pointers. The cast is valid because the table was looked up
        // by the type id of VidadudExperience. The check below then compares addresses, so the
        // figure must use the table's own card and not an equal copy.
        const auto* card = static_cast<const VidadudExperience*>((*table)[static_cast<size_t>(c.level)]);
        EXPECT_EQ(npc->currentVidadudLevel, c.level);
        EXPECT_EQ(npc->finalVidadudExperience, card);
        EXPECT_FLOAT_EQ(npc->agent.Get()->speed, card->speedWalkProgress);
        EXPECT_FLOAT_EQ(npc->anim.Get()->speed, card->animatorSpeed);
        EXPECT_FLOAT_EQ(npc->GetComponent<NpcFootStepSystem>()->footStepSpeed, card->footSpeedProgress);
        EXPECT_EQ(engine->GetAssets().Find<Material>("figure eyes")->GetColor("_EmissionColor"), card->matColorProgress);
        // The material is shared: a tree drawn with it takes the colour too.
        ASSERT_NE(Get<MeshRenderer>("Tree")->material, nullptr);
        EXPECT_EQ(Get<MeshRenderer>("Tree")->material->GetColor("_EmissionColor"), card->matColorProgress);
        // Destruction takes effect while a frame runs, so the frame after it clears the figure
        // away before the next case spawns another.
        Scene::Destroy(npc->GetGameObject());
        Frames(1);
    }
}

TEST_F(FigureCard, ShortTableLeavesTheFigureAsAuthoredAndSaysSoOnce) {
    UseModes(R"(["nothing"])", R"(["Level 00", "Level 01"])");
    LoadWorld({15, 0, 15});
    // Level 5 is within 0 to 40 but beyond this table of two cards. The level is therefore kept as
    // 5 and no card is chosen: clamping goes by the full range, not by the length of the table.
    engine->GetPrefs().SetInt(kLevelKey, 5);
    ZovozevaduNpc* npc = Spawn({0, 0, 0});
    ASSERT_TRUE(Complete(npc));
    Frames(30);
    EXPECT_EQ(npc->currentVidadudLevel, 5);
    EXPECT_EQ(npc->finalVidadudExperience, nullptr);
    EXPECT_FLOAT_EQ(npc->agent.Get()->speed, 3.5f) << "the template's own speed stays";
    EXPECT_EQ(LinesContaining(engine->GetLog(), "field levels: must hold 41 cards"), 1);
    EXPECT_EQ(Figures().size(), 1u) << "the figure still lives its life";
}

TEST_F(FigureCard, CheckReportsTheAuthoringRules) {
    const TypeInfo* type = Types().Find(std::string_view("ZovozevaduNpc"));
    ASSERT_NE(type, nullptr);
    // The modes are a required array: judged by the field itself, not by a rule.
    const FieldInfo* modes = type->FindField("posibilities");
    ASSERT_TRUE(modes && modes->isSet);
    VidadudExperience card;
    struct Case {
        size_t cards;
        size_t modes;
        bool levelsHold;
        bool modesHold;
    };
    // 40 cards is one short of the required 41. The last case fails on the cards while its modes
    // hold, which shows that the two checks do not depend on each other.
    const Case cases[] = {{41, 1, true, true}, {40, 0, false, false}, {0, 3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.modes) + " modes");
        // This figure is a plain local object in no scene. The rule and the set check receive its
        // address and judge its fields, so nothing has to be spawned or started.
        ZovozevaduNpc npc;
        // Every entry points at the same card, so the levels rule is tested on the number of
        // entries, not on the cards being different. The card is declared outside the loop and
        // outlives the figures that point to it.
        npc.levels.assign(c.cards, &card);
        npc.posibilities.assign(c.modes, Mode::lookAt);
        int judged = 0;
        for (const RuleInfo& r : type->rules) {
            if (r.field == "levels") {
                EXPECT_EQ(r.holds(&npc), c.levelsHold);
                ++judged;
            }
        }
        // Without this count the test would pass even if no rule named the levels field, since the
        // loop would then check nothing.
        EXPECT_EQ(judged, 1);
        EXPECT_EQ(modes->isSet(&npc), c.modesHold);
    }
}

// ---- the behaviour picked at start ----

class FigureModePick : public AntagonistWorld {};

TEST_F(FigureModePick, EachListedEntryIsEquallyLikely) {
    // lookAt is listed twice on purpose: the draw is among entries, not distinct modes, so it
    // should come out two times in three.
    UseModes(R"(["lookAt", "lookAt", "searchPlayer"])");
    LoadWorld({18, 0, 18});
    engine->Reseed(3);
    // The mode's numeric value is the index, so the array has to cover every value the enum can
    // give.
    int counts[3] = {0, 0, 0};
    constexpr int kBatches = 12, kPerBatch = 36;
    for (int b = 0; b < kBatches; ++b) {
        std::vector<Ref<ZovozevaduNpc>> batch;
        // Six columns and six rows 5 m apart, from -15 to 10 on both axes: i = 7 stands at (-10,
        // -10) and i = 35 at (10, 10). That keeps the batch clear of the player at (18, 18), which
        // matters because a catch changes the mode to lookAt and would distort the counts.
        for (int i = 0; i < kPerBatch; ++i) {
            // A grid across the ground, so the agents stand apart on the mesh.
            batch.emplace_back(Spawn({-15.0f + 5.0f * static_cast<float>(i % 6), 0, -15.0f + 5.0f * static_cast<float>(i / 6)}));
        }
        Frames(1);
        for (auto& r : batch) {
            ZovozevaduNpc* npc = r.Get();
            ASSERT_NE(npc, nullptr);
            ++counts[static_cast<int>(npc->finalBehaviour)];
            Scene::Destroy(npc->GetGameObject());
        }
        // Lets the destroyed batch go before the next one is spawned on the same grid points.
        Frames(1);
    }
    const double n = kBatches * kPerBatch;
    EXPECT_EQ(counts[static_cast<int>(Mode::nothing)], 0) << "only listed modes come out";
    // Of 12 x 36 = 432 figures about 288 should be lookAt, and the tolerance of 0.08 accepts 254
    // to 322. The standard deviation of the share is about 0.023, so this is some 3.5 deviations
    // either way, and the fixed seed makes the result repeatable.
    EXPECT_NEAR(counts[static_cast<int>(Mode::lookAt)] / n, 2.0 / 3.0, 0.08);
    EXPECT_NEAR(counts[static_cast<int>(Mode::searchPlayer)] / n, 1.0 / 3.0, 0.08);
}

// ---- life, catch and removal ----

class FigureLife : public AntagonistWorld {};

TEST_F(FigureLife, UncaughtFigureGoesAfterTwentySecondsAndForgetsItsFace) {
    // The player status sits on the player in the game; here on its own to watch the face.
    LoadWorld({15, 0, 15}, R"(, {"name": "Status", "components": [{"type": "PlayerStatus"}]})");
    // Held through a Ref because the figure is destroyed during the test: Get then returns null,
    // where a raw pointer would dangle.
    Ref<ZovozevaduNpc> npc(Spawn({0, 0, 0}));
    Frames(1);
    auto* status = Get<PlayerStatus>("Status");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(npc.Get(), nullptr);
    EXPECT_EQ(npc->playerStats.Get(), status);
    ASSERT_NE(status->vidadudFace.Get(), nullptr) << "the face is registered at start";
    EXPECT_EQ(status->vidadudFace.Get()->GetGameObject().Name(), "Face");
    // With the first frame this comes to about 19.92 s, just short of the 20-second life; the next
    // step of 0.2 s passes it.
    Seconds(19.9);
    EXPECT_NE(npc.Get(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(npc.Get(), nullptr);
    EXPECT_EQ(status->vidadudFace.Get(), nullptr) << "removal forgets the face";
}

TEST_F(FigureLife, ChaserWalksUpAndTheCatchStopsScreamsAndStays) {
    UseModes(R"(["searchPlayer"])");
    LoadWorld({0, 0, 0});
    ZovozevaduNpc* npc = Spawn({0, 0, -9});
    ASSERT_TRUE(Complete(npc));
    int frames = 0;
    float lastDistance = 9;
    // Ends at the catch or after 600 frames, which is 10 s, so a chaser that gets stuck fails the
    // assertion below instead of looping for ever.
    while (!npc->catchPalyer && frames < 600) {
        Frames(1);
        ++frames;
        // The distance is compared once a second, so small frame-to-frame variations do not
        // matter.
        if (frames % 60 == 0) {
            float d = Vec3::Distance(npc->GetTransform().Position(), PlayerTransform().Position());
            EXPECT_LT(d, lastDistance) << "the chaser closes in every second";
            lastDistance = d;
        }
    }
    ASSERT_TRUE(npc->catchPalyer) << "not caught within 10 s";
    EXPECT_TRUE(npc->agent.Get()->isStopped);
    EXPECT_EQ(npc->anim.Get()->TriggerCount("Scream"), 1);
    EXPECT_EQ(npc->finalBehaviour, Mode::lookAt);
    ASSERT_NE(npc->screamerSound.Get(), nullptr);
    EXPECT_TRUE(npc->screamerSound.Get()->ActiveSelf());
    // The catch cancels the scheduled removal. That is why the figure is still there after the
    // long wait at the end.
    EXPECT_FALSE(npc->IsInvoking("DestroyVidadud"));

    Vec3 caughtAt = npc->GetTransform().Position();
    Seconds(1);
    EXPECT_LT(Vec3::Distance(npc->GetTransform().Position(), caughtAt), 0.3f) << "a stopped agent stays put";
    EXPECT_LT(npc->agent.Get()->Velocity().Length(), 0.05f);

    // The player leaves the volume to one side: nothing is undone, and the figure turns to him.
    PlayerTransform().SetPosition({8, 0, caughtAt.z});
    Seconds(3);
    EXPECT_TRUE(npc->catchPalyer);
    EXPECT_TRUE(npc->agent.Get()->isStopped);
    EXPECT_EQ(npc->finalBehaviour, Mode::lookAt);
    Vec3 toPlayer = (PlayerTransform().Position() - npc->GetTransform().Position()).Normalized();
    // The height is dropped from the direction before comparing, because the figure turns about
    // the vertical axis alone. A dot product above 0.99 means it faces the player to within about
    // 8 degrees.
    EXPECT_GT(Vec3::Dot(npc->GetTransform().Forward(), Vec3{toPlayer.x, 0, toPlayer.z}.Normalized()), 0.99f);
    // Longer than the whole 20-second life, so a removal still pending would have happened by now.
    Seconds(25);
    EXPECT_EQ(Figures().size(), 1u) << "a caught figure is never removed by its schedule";
    EXPECT_EQ(npc->anim.Get()->TriggerCount("Scream"), 1);
}

TEST_F(FigureLife, TouchBeforeItsFirstFrameStillCountsAsACatch) {
    // The one listed mode differs from lookAt, so the last check can tell the mode set by the
    // catch from one drawn afterwards by the start.
    UseModes(R"(["searchPlayer"])");
    LoadWorld({0, 0, 0});
    ZovozevaduNpc* npc = Spawn({0.4f, 0, 0});
    ASSERT_NE(npc, nullptr);
    // A long first frame: its physics step delivers the touch before the figure's start runs.
    engine->RunFrame(0.03);
    ASSERT_TRUE(npc->catchPalyer);
    // Past the 20 seconds, so a removal scheduled by a start that ignored the catch would show as
    // a missing figure.
    Seconds(22);
    ASSERT_EQ(Figures().size(), 1u) << "the start must not schedule the removal after the catch";
    EXPECT_EQ(npc->finalBehaviour, Mode::lookAt) << "the start must not replace the caught mode";
}

TEST_F(FigureLife, StandingFigureCatchesThePlayerWhoWalksIntoIt) {
    LoadWorld({6, 0, 0});
    ZovozevaduNpc* npc = Spawn({0, 0, 0});
    ASSERT_NE(npc, nullptr);
    // A few frames at a distance of 6 m first show that nothing is caught yet, so the later catch
    // must come from the approach.
    Frames(5);
    EXPECT_FALSE(npc->catchPalyer);
    auto* controller = Object("Player")->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    // Up to 120 steps of 0.1 m make 12 m, twice the gap, and the loop stops as soon as the catch
    // is registered.
    for (int i = 0; i < 120 && !npc->catchPalyer; ++i) {
        controller->Move({-0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(npc->catchPalyer);
    EXPECT_EQ(npc->finalBehaviour, Mode::lookAt);
}

TEST_F(FigureLife, FigureOffTheMeshIsRemovedInTheFrameItWasMade) {
    LoadWorld({0, 0, 0}, R"(, {"name": "Status", "components": [{"type": "PlayerStatus"}]})");
    ZovozevaduNpc* npc = Spawn({60, 0, 0});
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->GetGameObject().IsPendingDestroy()) << "marked at creation";
    // Taken while the figure is only marked for destruction and its pointer is still valid; after
    // the next frame the raw pointer must not be used.
    Ref<ZovozevaduNpc> ref(npc);
    Frames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    ASSERT_NE(Get<PlayerStatus>("Status"), nullptr);
    EXPECT_EQ(Get<PlayerStatus>("Status")->vidadudFace.Get(), nullptr) << "it never started";
}

TEST_F(FigureLife, EmptyModeListKeepsTheAuthoredModeAndSaysSo) {
    UseModes("[]");
    LoadWorld({15, 0, 15});
    ZovozevaduNpc* npc = Spawn({0, 0, 0});
    ASSERT_NE(npc, nullptr);
    Seconds(1);
    EXPECT_EQ(npc->finalBehaviour, Mode::nothing);
    EXPECT_EQ(LinesContaining(engine->GetLog(), "field posibilities: must hold at least one entry"), 1);
    // Brings the total to 20.5 s, just past the lifetime, which runs even though no mode could be
    // drawn.
    Seconds(19.5);
    EXPECT_TRUE(Figures().empty()) << "the lifetime still applies";
}

// ---- staring ----

class FigureStare : public AntagonistWorld {};

TEST_F(FigureStare, TurnsAboutTheVerticalOnlyClosingAFifthPerSecond) {
    UseModes(R"(["lookAt"])");
    LoadWorld({10, 5, 0});  // to the right and well above
    ZovozevaduNpc* npc = Spawn({0, 0, 0});
    ASSERT_NE(npc, nullptr);
    Frames(1);
    // Slerp with factor dt x 5 turns 1/12 of the 90 degrees in the first frame.
    EXPECT_NEAR(Quat::Angle(npc->GetTransform().Rotation(), Quat::Identity()), 7.5f, 0.2f);
    // Each frame leaves 11/12 of the remaining angle, so after 180 frames the original 90 degrees
    // have shrunk to far less than a thousandth of a degree.
    Seconds(3);
    Vec3 f = npc->GetTransform().Forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    // Looking straight at a player 10 m away and 5 m up would give a forward y of about 0.45, so
    // this fails clearly if the height is not left out.
    EXPECT_NEAR(f.y, 0.0f, 1e-4f) << "no tilt towards a player above";
    EXPECT_NEAR(npc->GetTransform().Up().y, 1.0f, 1e-4f);
    Vec3 before = npc->GetTransform().Position();
    EXPECT_LT(Vec3::Distance(before, {0, before.y, 0}), 1e-3f) << "staring does not walk";
}

TEST_F(FigureStare, ChaserAndStanderDoNotTurnToStare) {
    struct Case {
        const char* modes;
        bool walks;
    };
    const Case cases[] = {{R"(["nothing"])", false}, {R"(["searchPlayer"])", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modes);
        // The test framework calls SetUp once per test, not per case, so the engine is dropped and
        // built again by hand. Figures, modes and the scene of one case then cannot affect the
        // next.
        engine.reset();
        SetUp();
        UseModes(c.modes);
        LoadWorld({10, 0, 0});
        ZovozevaduNpc* npc = Spawn({0, 0, 0});
        ASSERT_TRUE(Complete(npc));
        Seconds(0.5);
        // Measured against the figure's own height, so that a vertical offset on the mesh does not
        // count as walking.
        float moved = Vec3::Distance(npc->GetTransform().Position(), {0, npc->GetTransform().Position().y, 0});
        if (c.walks) {
            EXPECT_GT(moved, 0.3f);
            EXPECT_GT(npc->anim.Get()->GetFloat("Run"), 0.3f) << "Run follows the agent's speed";
        } else {
            EXPECT_LT(moved, 1e-3f);
            EXPECT_LT(Quat::Angle(npc->GetTransform().Rotation(), Quat::Identity()), 0.01f);
            EXPECT_FLOAT_EQ(npc->anim.Get()->GetFloat("Run"), 0.0f);
        }
    }
}

// ---- crouch zones ----

class FigureCrouch : public AntagonistWorld {};

TEST_F(FigureCrouch, ZoneSwitchesCrouchingInEveryModeAndAfterACatch) {
    struct Case {
        const char* modes;
        bool caught;
    };
    const Case cases[] = {{R"(["nothing"])", false},
                          {R"(["lookAt"])", false},
                          {R"(["searchPlayer"])", false},
                          {R"(["nothing"])", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modes) + (c.caught ? " caught" : ""));
        engine.reset();
        SetUp();
        UseModes(c.modes);
        LoadWorld({15, 0, 15}, R"(,
          {"name": "Zone", "tag": "Chrouch Zone", "position": [-15, 0, 15],
           "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]})");
        // The caught case starts 0.4 m from the player, so the touch happens within the 0.2 s
        // below. The others start about 28 m away, too far for even the chaser to arrive during
        // the test.
        ZovozevaduNpc* npc = Spawn(c.caught ? Vec3{15.4f, 0, 15} : Vec3{-5, 0, -5});
        ASSERT_TRUE(Complete(npc));
        Seconds(0.2);
        EXPECT_EQ(npc->catchPalyer, c.caught);
        Animator* anim = npc->anim.Get();
        EXPECT_FALSE(anim->GetBool("isCrouching"));
        Transform& zone = Object("Zone")->GetTransform();
        // The zone is brought to the figure, so the agent is not displaced and its mode goes on
        // undisturbed. Raised by 1, the box of height 3 reaches from 0.5 below the figure's
        // position to 2.5 above it.
        zone.SetPosition(npc->GetTransform().Position() + Vec3{0, 1, 0});
        // A few frames, so that a physics step can deliver the trigger event.
        Seconds(0.1);
        EXPECT_TRUE(anim->GetBool("isCrouching"));
        zone.SetPosition({-15, 0, 15});
        Seconds(0.1);
        EXPECT_FALSE(anim->GetBool("isCrouching"));
        EXPECT_EQ(npc->catchPalyer, c.caught) << "a zone is not the player";
    }
}

}  // namespace
}  // namespace nw::test
