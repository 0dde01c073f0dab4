// What the player sees in the real forest, drawn on Mesa's software renderer: the figure at 8 m
// in the flashlight (darker than the night behind it, its face pale), the same moment at full
// static (its shapes kept), the capture's last frame before the fade (the face fills the view),
// and the notes (fixed at eye height on something, facing their clearing, read as a page from
// 3 m).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/generators/forest_generator.h"
#include "match/player_status.h"
#include "match/static_camera.h"
#include "match/vidadud_instancer.h"
#include "match/zovozevadu_npc.h"
#include "platform/effects.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "player/mouse_look.h"
#include "settings/preference_keys.h"
#include "support/engine_fixture.h"
#include "support/image_similarity.h"
#include "support/xvfb_server.h"
#include "tests/engine/render/test_window.h"

namespace nw::test {
namespace {

constexpr int kWidth = 800, kHeight = 450;
using Pixels = std::vector<uint8_t>;

double Luma(const Pixels& p, size_t i) { return 0.299 * p[i * 4] + 0.587 * p[i * 4 + 1] + 0.114 * p[i * 4 + 2]; }

class ForestSight : public EngineTest {
protected:
    ForestSight() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        if (std::string problem = UsePrivateDisplay(); !problem.empty()) GTEST_SKIP() << problem;
        EngineTest::SetUp();
        render = AddTestWindow(*engine, simulation, kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        LoadForest();
        render->KeepFrames(true);
    }
    void LoadForest() {
        std::string problem;
        ASSERT_TRUE(engine->LoadSceneNow("forest", problem)) << problem;
        // Figures come only when a test calls one.
        Get<VidadudInstancer>("Player")->SetEnabled(false);
    }

    // One figure `ahead` metres in front of the player (who faces +z), in the given mode.
    ZovozevaduNpc* CallFigure(float ahead, ZovozevaduNpc::searchPlayerMode mode, bool standStill) {
        auto* spawner = Get<VidadudInstancer>("Player");
        spawner->offsets = {Vec3{0, 0, ahead}};
        spawner->InstanceVidadud();
        Frames(1);
        auto* figure = Get<ZovozevaduNpc>("Zovozevadu");
        if (!figure) return nullptr;
        figure->finalBehaviour = mode;
        if (standStill) Get<NavMeshAgent>("Zovozevadu")->speed = 0;
        return figure;
    }
    // The static held off (or at a fixed strength) whatever the figure does.
    void HoldStatic(float strength) {
        Get<StaticCamera>("Player/Camera")->SetEnabled(false);
        Get<Glitch>("Player/Camera")->SetEnabled(false);
        Get<NoiseAndGrain>("Player/Camera")->intensityMultiplier = strength;
    }
    // Stands the player's eyes at `eye` and turns them to `target` the way the look does: the body
    // about the vertical, the camera's pitch in MouseLook (which rewrites the camera every frame).
    void LookFrom(Vec3 eye, Vec3 target) {
        Transform& player = Object("Player")->GetTransform();
        Transform& camera = Object("Player/Camera")->GetTransform();
        player.SetPosition(player.Position() + (eye - camera.Position()));
        Frames(2);  // the body settles on the ground
        const Vec3 to = target - camera.Position();
        player.SetRotation(Quat::LookRotation(Vec3{to.x, 0, to.z}.Normalized(), Vec3::Up()));
        const float flat = std::sqrt(to.x * to.x + to.z * to.z);
        Get<MouseLook>("Player/Camera")->XRot = -std::atan2(to.y, flat) * kRad2Deg;
        Frames(1);
    }
    Pixels Picture() const { return render->KeptPixels(); }

    RenderModule* render = nullptr;
};

// At the first level and the last: the highest levels' red glow lines the figure's edges and
// leaves its suit dark (a strong emission used to flood the whole body with red).
TEST_F(ForestSight, TheFigureInTheFlashlightIsDarkerThanTheNightBehindItAndItsFacePale) {
    struct Level {
        int level;
        bool glows;
    };
    for (const Level& l : {Level{0, false}, Level{40, true}}) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        Prefs::SetInt(prefkeys::kNpcZovozevaduLevel.key, l.level);
        LoadForest();
        HoldStatic(0);
        ASSERT_NE(CallFigure(8.6f, ZovozevaduNpc::searchPlayerMode::lookAt, true), nullptr);
        Frames(90);  // it has turned to face the player
        const Pixels with = Picture();
        Object("Zovozevadu/Body")->SetActive(false);
        Frames(1);
        const Pixels without = Picture();
        // Where the figure stands: the middle of the picture, from its head down to its feet.
        double darkerWith = 0, darkerWithout = 0, paleWith = 0, paleWithout = 0;
        int darker = 0, pale = 0, red = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) {
            for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x) {
                const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
                const uint8_t* px = &with[i * 4];
                const bool isRed = px[0] > 60 && px[0] > 2 * px[1] && px[0] > 2 * px[2];
                red += isRed;
                const double a = Luma(with, i), b = Luma(without, i);
                if (a < b - 6) {
                    ++darker, darkerWith += a, darkerWithout += b;
                } else if (a > b + 30 && !isRed) {
                    ++pale, paleWith += a, paleWithout += b;
                }
            }
        }
        ASSERT_GT(darker, 300) << "the figure covers the night behind it";
        EXPECT_LT(darkerWith / darker, 0.8 * darkerWithout / darker) << "its suit is darker than what it hides";
        ASSERT_GT(pale, 20) << "its face shows";
        EXPECT_GT(paleWith / pale, 110) << "a pale face";
        EXPECT_GT(pale * 8, darker / 8) << "the face is a part of the figure, not a speck";
        if (l.glows) {
            EXPECT_GT(red, 40) << "its edges glow red";
        } else {
            EXPECT_LT(red, 5) << "no glow at the first level";
        }
    }
}

// At its strongest the static keeps the picture's shapes: measured on 4 x 4 blocks of pixels, the
// frame with it keeps a structural similarity of at least 0.45 to the frame without it.
TEST_F(ForestSight, FullStaticKeepsTheFigureAndTheWoodInSight) {
    HoldStatic(0);
    ASSERT_NE(CallFigure(8.6f, ZovozevaduNpc::searchPlayerMode::lookAt, true), nullptr);
    Frames(60);
    const Pixels clear = Picture();
    Get<NoiseAndGrain>("Player/Camera")->intensityMultiplier = 10;
    Frames(1);
    const Pixels full = Picture();
    Frames(1);
    const Pixels next = Picture();
    EXPECT_GE(StructuralSimilarity(full, clear, kWidth, kHeight), 0.45);
    double changed = 0;
    for (size_t i = 0; i < full.size(); ++i) changed += std::abs(int(full[i]) - int(next[i]));
    EXPECT_GT(changed / static_cast<double>(full.size()), 4) << "and it is live static, new every frame";
}

// The capture: the figure walks up to a player standing still; in the last frames before the
// fade the camera has turned to the stooped figure's face, which fills at least a tenth of the
// view, the middle of the view among it.
TEST_F(ForestSight, TheCapturesLastFramesBeforeTheFadeAreTheFace) {
    HoldStatic(0);
    ASSERT_NE(CallFigure(3, ZovozevaduNpc::searchPlayerMode::searchPlayer, false), nullptr);
    auto* status = Get<PlayerStatus>("Player");
    for (int i = 0; i < 600 && !status->catched; ++i) Frames(1);
    ASSERT_TRUE(status->catched);
    // The fade comes `timeToFade` (1 s) after the catch: look two frames before it.
    GameObject* fade = Object("Canvas/Fade");
    ASSERT_NE(fade, nullptr);
    Seconds(1.0 - 3.0 / 60);
    ASSERT_FALSE(fade->ActiveSelf());
    const Pixels last = Picture();
    Object("Zovozevadu/Body")->SetActive(false);
    Frames(1);
    ASSERT_FALSE(fade->ActiveSelf());
    const Pixels hidden = Picture();
    Seconds(0.1);
    EXPECT_TRUE(fade->ActiveSelf()) << "those were the last frames before the fade";
    // The face: what the figure makes brighter (its suit makes the night darker).
    std::vector<bool> isFace(last.size() / 4);
    int face = 0;
    for (size_t i = 0; i < isFace.size(); ++i) face += isFace[i] = Luma(last, i) > Luma(hidden, i) + 15;
    EXPECT_GT(face * 10, kWidth * kHeight) << face << " pixels of face";
    const size_t middle = static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2;
    EXPECT_TRUE(isFace[middle]) << Luma(last, middle) << " " << Luma(hidden, middle);
}

// Every spot a note can be put on hangs it at eye height on a trunk, a post or a wall, facing the
// middle of its clearing, where the player comes from, within 40 degrees (a page seen 40 degrees off
// its facing still shows three quarters of its width).
TEST_F(ForestSight, NoteSpotsHangAtEyeHeightOnSomethingAndFaceTheirClearing) {
    const auto* ground = Get<ForestGenerator>("Forest");
    ASSERT_NE(ground, nullptr);
    int spots = 0;
    for (int note = 1; note <= 8; ++note) {
        const Transform* centre = &Object("Waypoints/Centre " + std::to_string(note))->GetTransform();
        for (int spot = 1; spot <= 3; ++spot) {
            const std::string name = "Note Spots/Note " + std::to_string(note) + " Spot " + std::to_string(spot);
            SCOPED_TRACE(name);
            const GameObject* o = Object(name);
            ASSERT_NE(o, nullptr);
            const Vec3 at = o->GetTransform().Position(), facing = o->GetTransform().Forward();
            const float above = at.y - ground->GroundHeight(at.x, at.z);
            EXPECT_GT(above, 1.4f);
            EXPECT_LT(above, 1.75f);
            RaycastHit hit;
            EXPECT_TRUE(Physics::Raycast(at + facing * 0.05f, facing * -1.0f, hit, 0.4f)) << "nothing behind it";
            const Vec3 toCentre = Vec3{centre->Position().x - at.x, 0, centre->Position().z - at.z}.Normalized();
            EXPECT_GT(Vec3::Dot(Vec3{facing.x, 0, facing.z}.Normalized(), toCentre), std::cos(40 * kDeg2Rad));
            ++spots;
        }
    }
    EXPECT_EQ(spots, 24);
}

// A note on a trunk seen from 3 m, a little from the side, is a page: a bright patch there only
// because of it covers at least a quarter of a percent of the view (40 x 58 pixels at 1280 x 720).
TEST_F(ForestSight, ANoteOnATrunkFromThreeMetresReadsAsAPage) {
    HoldStatic(0);
    GameObject* note = Object("Notes/Note 1");
    const Transform& spot = Object("Note Spots/Note 1 Spot 1")->GetTransform();
    note->GetTransform().SetPosition(spot.Position());
    note->GetTransform().SetRotation(spot.Rotation());
    // 3 m out along a line 20 degrees off the page's facing, the eyes at the note's height.
    const float a = 20 * kDeg2Rad;
    const Vec3 f = spot.Forward(), side{f.z, 0, -f.x};
    const Vec3 eye = spot.Position() + (f * std::cos(a) + side * std::sin(a)) * 3.0f;
    LookFrom(eye, spot.Position());
    const Vec3 view = Object("Player/Camera")->GetTransform().Forward();
    const Vec3 toNote = (spot.Position() - Object("Player/Camera")->GetTransform().Position()).Normalized();
    ASSERT_GT(Vec3::Dot(view, toNote), std::cos(2 * kDeg2Rad)) << "the camera looks at the note";
    const Pixels shown = Picture();
    note->SetActive(false);
    Frames(1);
    const Pixels hidden = Picture();
    int page = 0;
    for (size_t i = 0; i < shown.size() / 4; ++i) page += Luma(shown, i) > Luma(hidden, i) + 25;
    EXPECT_GT(page * 400, kWidth * kHeight) << page << " pixels of page";
}

}  // namespace
}  // namespace nw::test
