// World positions, rotations and scales derived through the parents stay right while they are
// cached: every change above an object reaches it, however deep, and reading changes nothing.
#include <functional>
#include <string>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Checks the world values that transforms report against a second answer, worked out by recursion
// from the local values alone. The fixture loads a chain of three objects and one unrelated
// object. One test changes the chain step by step and compares the lowest object with the
// recomputed pose each time; the other watches that object's version number, which must move with
// changes above it and stay put otherwise.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The world pose composed afresh from the local values up the chain, as the cache must give.
Pose Composed(const Transform& t) {
    const Transform* p = t.Parent();
    // Without a parent the local values are the world values, which ends the recursion.
    if (!p) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    Pose up = Composed(*p);
    // The order matters: the offset is scaled by the parent, then turned, then moved. For Arm, [0,
    // 1, 0] doubles to [0, 2, 0], the turn about y leaves it alone, and Root's [1, 2, 3] makes it
    // [1, 4, 3].
    return {up.position + up.rotation * Vec3::Scale(up.scale, t.LocalPosition()),
            (up.rotation * t.LocalRotation()).Normalized(), Vec3::Scale(up.scale, t.LocalScale())};
}

class TransformCache : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [
            {"name": "Root", "position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [2, 2, 2], "children": [
                {"name": "Arm", "position": [0, 1, 0], "rotation": [10, 0, 0], "children": [
                    {"name": "Hand", "position": [0.5, 0, 0.25], "scale": [1, 3, 1]}]}]},
            {"name": "Other", "position": [-4, 0, 7], "rotation": [0, -90, 0]}
        ]})");
    }
    // The path must name a live object, as the result is dereferenced unchecked, and it follows
    // the current parents: after a move, Arm is found under Other.
    Transform& T(const char* path) { return Object(path)->GetTransform(); }
    static void ExpectComposed(const Transform& t, const std::string& after) {
        const Pose want = Composed(t);
        EXPECT_EQ(t.Position(), want.position) << after;
        EXPECT_EQ(t.Rotation(), want.rotation) << after;
        EXPECT_EQ(t.LossyScale(), want.scale) << after;
    }
};

TEST_F(TransformCache, EveryChangeAboveAnObjectReachesItsWorldValues) {
    struct Case {
        const char* what;
        // The changes run in order on one scene and build on each other: "Other/Arm" exists only
        // once the earlier case has moved Arm there.
        std::function<void()> change;
    } cases[] = {
        {"the root moves", [this] { T("Root").SetLocalPosition({5, 0, -2}); }},
        {"the root turns", [this] { T("Root").SetRotation(Quat::Euler(0, 75, 5)); }},
        {"the root grows", [this] { T("Root").SetLocalScale({1, 4, 0.5f}); }},
        {"the middle turns about itself", [this] { T("Root/Arm").Rotate({1, 0, 0}, 40); }},
        {"the middle is placed in world space", [this] { T("Root/Arm").SetPosition({9, 9, 9}); }},
        {"the hand is placed in world space", [this] { T("Root/Arm/Hand").SetPosition({0, 1, 0}); }},
        {"the middle goes under another parent",
         [this] { T("Root/Arm").SetParent(&T("Other")); }},
        {"the new parent moves", [this] { T("Other").SetLocalPosition({0, -3, 0}); }},
        {"the middle becomes a root", [this] { T("Other/Arm").SetParent(nullptr); }},
    };
    // Fetched once, before the moves: the path stops being valid when Arm changes parent, but the
    // object stays the same.
    const Transform& hand = T("Root/Arm/Hand");
    for (const Case& c : cases) {
        // Read first, so what follows is a change to cached values.
        (void)hand.Position();
        c.change();
        ExpectComposed(hand, c.what);
        // Checked again after a frame, so that the engine's own work in the frame does not disturb
        // the values.
        Frames(1);
        ExpectComposed(hand, std::string(c.what) + " and a frame");
    }
}

TEST_F(TransformCache, TheWorldVersionMovesWithAnyChangeAboveAndOnlyThen) {
    Transform& hand = T("Root/Arm/Hand");
    uint32_t seen = hand.WorldVersion();
    (void)hand.Position();
    (void)T("Root").Rotation();
    // Other is not above the hand yet, so moving it must leave the hand's version alone.
    T("Other").SetLocalPosition({1, 1, 1});
    Frames(2);
    EXPECT_EQ(hand.WorldVersion(), seen) << "reading, frames and a stranger moving change nothing";

    auto changed = [&](const char* what, const std::function<void()>& change) {
        change();
        const uint32_t now = hand.WorldVersion();
        EXPECT_NE(now, seen) << what;
        // Each change is compared with the version left by the one before, not with the first.
        seen = now;
    };
    changed("the root moves", [&] { T("Root").SetLocalPosition({0, 0, 1}); });
    changed("the middle scales", [&] { T("Root/Arm").SetLocalScale({2, 1, 1}); });
    changed("the hand turns", [&] { hand.SetLocalRotation(Quat::Euler(0, 0, 30)); });
    // The second move arrives before anything has read the result of the first, and the version
    // must still have moved on by the end.
    changed("the root moves twice unread", [&] {
        T("Root").SetLocalPosition({0, 0, 2});
        T("Root").SetLocalPosition({0, 0, 3});
    });
    changed("the middle changes parent", [&] { T("Root/Arm").SetParent(&T("Other")); });
}

}  // namespace
}  // namespace nw::test
