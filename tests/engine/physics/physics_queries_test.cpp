// The world queries against real Bullet shapes: rays that start inside colliders, what a hit
// reports, layer masks, triggers by the global setting and per query, sphere checks and
// overlaps, terrains and meshes, and colliders following their objects.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Layers of the fixture project: 0 Default, 1 TransparentFX, 2 Ignore Raycast, 3 Water, 4 UI, 5 Player.
class PhysicsQueries : public EngineTest {
protected:
    // The trigger setting is static, so it outlives the test that writes it. The trigger test ends
    // on a row with it off, and without this reset the tests run after it in the same process
    // would start that way.
    void TearDown() override {
        Physics::queriesHitTriggers = true;
        EngineTest::TearDown();
    }
    // A ray from `origin` along +z; the name of what it hits first, or "" for nothing.
    std::string FirstAlongZ(Vec3 origin, LayerMask mask = kDefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal) {
        RaycastHit hit;
        // A miss returns before `hit` is read, so the object is only looked at after a successful
        // cast. The reach is 100 m, well past the objects the tests here put along a ray.
        if (!Physics::Raycast(origin, {0, 0, 1}, hit, 100, mask, triggers)) return "";
        return hit.object->Name();
    }
};

TEST_F(PhysicsQueries, RayStartingInsideAColliderIgnoresItAndHitsWhatIsBehind) {
    struct Case {
        const char* shape;  // the collider around the ray's origin
    };
    // Each shape reaches 1 m from its centre along z, so the origin lies well inside it and not on
    // its surface.
    const std::array<Case, 3> cases{{
        {R"({"type": "BoxCollider", "size": [2, 2, 2]})"},
        {R"({"type": "SphereCollider", "radius": 1})"},
        {R"({"type": "CapsuleCollider", "radius": 1, "height": 3})"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        LoadScene(std::string(R"({"objects": [
            {"name": "Around", "components": [)") + c.shape + R"(]},
            {"name": "Behind", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}
        ]})");
        RaycastHit hit;
        // The cast must pass out through the far side of "Around" at z = 1 without reporting it.
        // "Behind" has its near face at 5 - 0.5 = 4.5, which is also the distance because the ray
        // starts at z = 0.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
        EXPECT_EQ(hit.object->Name(), "Behind");
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        // From outside the same collider is hit.
        EXPECT_EQ(FirstAlongZ({0, 0, -3}), "Around");
    }
}

TEST_F(PhysicsQueries, HitReportsColliderObjectPointNormalAndDistance) {
    LoadScene(R"({"objects": [
        {"name": "Wall", "position": [0, 1, 10], "rotation": [0, 45, 0],
         "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]}
    ]})");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit, 20));  // the direction need not be unit
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Wall"));
    EXPECT_EQ(hit.object, Object("Wall"));
    // The near face of a box 1 m deep turned 45 degrees lies 0.5 / cos 45 = 0.707 m before its centre.
    EXPECT_NEAR(hit.distance, 10 - 0.7071f, 1e-3f);
    // The two agree because the ray starts at z = 0 and runs straight along +z. This also shows
    // that distance is in metres and not in multiples of the direction passed in: with (0, 0, 2) a
    // multiple would come out near 4.65 instead of 9.29.
    EXPECT_NEAR(hit.point.z, hit.distance, 1e-3f);
    // The unturned near face looks along (0, 0, -1); turned 45 degrees about y it looks along
    // (-sin 45, 0, -cos 45). The ray meets that face 0.5 m from its middle, well within the 4 m
    // width, so it is not the box's end that is hit.
    EXPECT_NEAR(hit.normal.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -0.7071f, 1e-3f);
    // The face is 9.29 m away, so a reach of 9 stops just short of it. `hit` is not read after
    // these two misses.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 9)) << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit, 20)) << "no direction";
}

TEST_F(PhysicsQueries, MasksPickLayers) {
    LoadScene(R"({"objects": [
        {"name": "OnDefault", "position": [0, 0, 2], "components": [{"type": "BoxCollider"}]},
        {"name": "OnIgnore", "layer": "Ignore Raycast", "position": [0, 0, 4], "components": [{"type": "BoxCollider"}]},
        {"name": "OnWater", "layer": "Water", "position": [0, 0, 6], "components": [{"type": "BoxCollider"}]}
    ]})");
    struct Case {
        const char* name;
        LayerMask mask;
        const char* first;
    };
    // Taking out layer 0 removes the nearest box, which would otherwise hide the difference
    // between the two masks: the ray then gets to z = 4, where Everything() reports the box and
    // the default layers go on to the one at z = 6.
    const std::array<Case, 6> cases{{
        {"default layers", kDefaultRaycastLayers, "OnDefault"},
        {"default layers skip the ray-ignore layer", kDefaultRaycastLayers.Without(0), "OnWater"},
        {"everything includes the ray-ignore layer", LayerMask::Everything().Without(0), "OnIgnore"},
        {"one layer", LayerMask().With(3), "OnWater"},
        {"nothing", LayerMask::Nothing(), ""},
        {"a layer nobody is on", LayerMask().With(5), ""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstAlongZ({0, 0, 0}, c.mask), c.first);
        // The sphere spans z = 1.8 to 6.2 and so reaches into all three boxes, whose nearest faces
        // are at 2.5 and 5.5 on either side. It therefore finds something exactly when the mask
        // lets the ray hit something. The conversion to std::string makes this a comparison of
        // text and not of pointers.
        EXPECT_EQ(Physics::CheckSphere({0, 0, 4}, 2.2f, c.mask), std::string(c.first) != "");
    }
}

TEST_F(PhysicsQueries, LayerMaskFieldsReadLayerNamesAndRefuseUnknownOnes) {
    struct Case {
        const char* value;
        bool loads;
        uint32_t bits;
    };
    // Default is bit 0 and Water bit 3, so the first row gives 1 + 8 = 9. An empty list is a valid
    // mask with no layers, while a bare string is refused even when it names a real layer: the
    // field takes only a list.
    const std::array<Case, 4> cases{{
        {R"(["Default", "Water"])", true, (1u << 0) | (1u << 3)},
        {R"([])", true, 0},
        {R"(["Default", "Lava"])", false, 0},
        {R"("Default")", false, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Value v;
        std::string error;
        // All four values are well-formed JSON, so parsing has to succeed in the refused rows too;
        // the refusal must come from loading the scene.
        ASSERT_TRUE(ParseValue(std::string(R"({"objects": [{"name": "S", "components": [
            {"type": "NavMeshSurface", "layers": )") + c.value + "}]}]}",
                               v, error));
        std::string problem;
        bool loaded = engine->LoadSceneFromValue("masks", "masks.json", v, problem);
        EXPECT_EQ(loaded, c.loads) << problem;
        if (!c.loads) {
            // The message has to name the field at fault. A refused row stops here because the
            // checks below need the loaded component.
            EXPECT_NE(problem.find("layers"), std::string::npos) << problem;
            continue;
        }
        EXPECT_EQ(Get<NavMeshSurface>("S")->layers.Bits(), c.bits);
        // Written back as names, which read back the same.
        Value encoded = FieldCodec<LayerMask>::Encode(Get<NavMeshSurface>("S")->layers);
        // One literal is enough because 9 is the only non-zero mask among the rows that load.
        EXPECT_EQ(FormatValue(encoded), c.bits ? R"(["Default", "Water"])" : "[]");
    }
}

TEST_F(PhysicsQueries, TriggersCountByTheGlobalSettingUnlessTheQuerySays) {
    LoadScene(R"({"objects": [
        {"name": "Zone", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Solid", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}
    ]})");
    struct Case {
        bool global;
        QueryTriggers query;
        const char* first;
    };
    // The rows cover each pairing of the two global values with the three query modes. Collide and
    // Ignore give the same answer whichever way the global is set; only UseGlobal follows it.
    const std::array<Case, 6> cases{{
        {true, QueryTriggers::UseGlobal, "Zone"},
        {false, QueryTriggers::UseGlobal, "Solid"},
        {true, QueryTriggers::Ignore, "Solid"},
        {false, QueryTriggers::Collide, "Zone"},
        {true, QueryTriggers::Collide, "Zone"},
        {false, QueryTriggers::Ignore, "Solid"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.global ? "global on, " : "global off, ") + c.first);
        Physics::queriesHitTriggers = c.global;
        EXPECT_EQ(FirstAlongZ({0, 0, 0}, kDefaultRaycastLayers, c.query), c.first);
        std::vector<Collider*> found;
        // The sphere reaches from z = 2.3 to 4.7. The zone ends at 2.5 and the solid box starts at
        // 4.5, so both are touched, and the count is 2 when triggers take part and 1 when they do
        // not.
        Physics::OverlapSphere({0, 0, 3.5f}, 1.2f, found, kDefaultRaycastLayers, c.query);
        EXPECT_EQ(found.size(), std::string(c.first) == "Zone" ? 2u : 1u);
    }
}

TEST_F(PhysicsQueries, OverlapSphereFindsEveryColliderItTouchesIntoTheCallersVector) {
    // "Near" overlaps by 0.1 m, since the radii add up to 1.5 and the centres are 1.4 apart.
    // "Touching" has its face exactly 1 m away, so bare contact counts. "Far" begins at z = 2.5,
    // out of reach, and "Off" lies within the sphere but is disabled.
    LoadScene(R"({"objects": [
        {"name": "Near", "position": [1.4, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Touching", "position": [0, 0, -1.5], "components": [{"type": "BoxCollider"}]},
        {"name": "Far", "position": [0, 0, 3], "components": [{"type": "SphereCollider", "radius": 0.5}]},
        {"name": "Off", "position": [0, 0, 0.5], "components": [{"type": "BoxCollider", "enabled": false}]}
    ]})");
    std::vector<Collider*> found{nullptr, nullptr, nullptr};  // stale contents are cleared
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found), 2);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->GetGameObject().Name());
    // Sorted so that the test does not depend on the order in which colliders are found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Touching"}));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 1.6f}, 0.8f, LayerMask::Everything())) << "between them, touching none";
    // "Far" has its nearest point at z = 2.5, 0.9 m from this centre: a radius of 0.8 falls short
    // and 0.95 reaches it. The disabled box ends only 0.6 m away, so the smaller check would also
    // fail if it were still counted.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 1.6f}, 0.95f, LayerMask::Everything()));
}

TEST_F(PhysicsQueries, TerrainAndMeshSurfacesAreHit) {
    // A 10 x 10 m terrain of 3 x 3 samples rising from 0 at x = 0 to 2 m at x = 10, and a
    // one-triangle floor 5 m up.
    LoadScene(R"({"objects": [
        {"name": "Ground", "position": [-5, 0, -5], "components": [{"type": "TerrainCollider",
            "width": 10, "depth": 10, "resolution": 3, "heights": [0, 1, 2, 0, 1, 2, 0, 1, 2]}]},
        {"name": "Shelf", "position": [20, 5, 0], "components": [{"type": "MeshCollider",
            "vertices": [[-2, 0, -2], [2, 0, -2], [0, 0, 3]], "indices": [0, 1, 2]}]}
    ]})");
    RaycastHit hit;
    // The terrain extends from its position as a corner, here over x = -5 to 5, and its samples
    // run along x first. World x = 2.5 is thus 7.5 m in, at a height of 2 * 7.5 / 10 = 1.5.
    ASSERT_TRUE(Physics::Raycast({2.5f, 10, 0}, {0, -1, 0}, hit, 50));
    EXPECT_EQ(hit.object->Name(), "Ground");
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);  // three quarters across the 2 m rise
    // A rise of 0.2 per metre gives the normal (-0.2, 1, 0) before scaling; divided by its length,
    // 1.0198, x becomes -0.196.
    EXPECT_NEAR(hit.normal.x, -0.196f, 1e-2f);  // the slope of 2 m over 10 m faces -x
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit, 50));
    EXPECT_EQ(hit.object->Name(), "Shelf");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 1, 0}, hit, 50)) << "a mesh is hit from below too";
    // The normal points down, towards the side the ray came from.
    EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
    // x = 6 is 1 m past the terrain's edge at x = 5.
    EXPECT_FALSE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, hit, 50)) << "outside the terrain";
}

TEST_F(PhysicsQueries, CollidersFollowTheirObjectsAtTheNextStepAndLeaveWhenSwitchedOff) {
    LoadScene(R"({"objects": [
        {"name": "Crate", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}
    ]})");
    GameObject* crate = Object("Crate");
    crate->GetTransform().SetPosition({3, 0, 5});
    EXPECT_EQ(FirstAlongZ({0, 0, 0}), "Crate") << "until the next step the collider stays";
    Frames(2);
    // Both places are checked: the old one must be empty as well as the new one filled, or a body
    // left behind would go unnoticed.
    EXPECT_EQ(FirstAlongZ({0, 0, 0}), "");
    EXPECT_EQ(FirstAlongZ({3, 0, 0}), "Crate");
    crate->GetTransform().SetLocalScale({1, 1, 4});  // scale rebuilds the shape: near face at z = 3
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);

    // No frames run between the switches below and their rays. Enabling, disabling and
    // deactivating act on the collision world immediately, unlike the transform changes above,
    // which wait for a step.
    Get<BoxCollider>("Crate")->SetEnabled(false);
    EXPECT_EQ(FirstAlongZ({3, 0, 0}), "") << "a disabled collider leaves at once";
    Get<BoxCollider>("Crate")->SetEnabled(true);
    EXPECT_EQ(FirstAlongZ({3, 0, 0}), "Crate");
    crate->SetActive(false);
    EXPECT_EQ(FirstAlongZ({3, 0, 0}), "");
}

// Fields written in code and a parent's move reach the collision world at the next step, while a
// body nothing changed keeps its shape and place.
TEST_F(PhysicsQueries, WrittenFieldsAndAMovedParentReshapeOrMoveTheBodyAtTheNextStep) {
    // `change` is a plain function pointer, so the lambdas capture nothing. Each casts the base
    // collider to the type named in its own row's JSON; the cast is unchecked, so the two must be
    // kept in agreement.
    struct Case {
        const char* what;
        const char* collider;      // on "Thing", the child of "Holder" at z = 5
        void (*change)(GameObject& holder, Collider& c);
        float nearFace;            // along +z from the origin, after the change
    };
    // The thing sits at z = 5, and each expected value is the centre less half the depth. A 4 m
    // deep box gives 5 - 2 = 3, a centre moved by -1 gives 4 - 0.5 = 3.5, the 4 m capsule laid
    // along z gives 5 - 2 = 3, and a parent scaled by 3 gives 5 - 1.5 = 3.5. The first row is the
    // control, with nothing changed.
    const std::array<Case, 7> cases{{
        {"nothing", R"({"type": "BoxCollider"})", [](GameObject&, Collider&) {}, 4.5f},
        {"box size", R"({"type": "BoxCollider"})",
         [](GameObject&, Collider& c) { static_cast<BoxCollider&>(c).size = {1, 1, 4}; }, 3},
        {"box center", R"({"type": "BoxCollider"})",
         [](GameObject&, Collider& c) { static_cast<BoxCollider&>(c).center = {0, 0, -1}; }, 3.5f},
        {"sphere radius", R"({"type": "SphereCollider"})",
         [](GameObject&, Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }, 3},
        {"capsule direction", R"({"type": "CapsuleCollider", "height": 4})",
         [](GameObject&, Collider& c) { static_cast<CapsuleCollider&>(c).direction = CapsuleAxis::Z; }, 3},
        {"parent moved", R"({"type": "BoxCollider"})",
         [](GameObject& h, Collider&) { h.GetTransform().SetPosition({0, 0, 4}); }, 3.5f},
        {"parent scaled", R"({"type": "BoxCollider"})",
         [](GameObject& h, Collider&) { h.GetTransform().SetLocalScale({1, 1, 3}); }, 3.5f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScene(std::string(R"({"objects": [{"name": "Holder", "position": [0, 0, 5], "children": [
            {"name": "Thing", "components": [)") + c.collider + "]}]}]}");
        // Stepping before the change puts the body into the world in its original form, so that
        // the change has to reach an existing body and is not simply picked up on creation.
        Frames(2);
        // The row's collider is the only component listed on the child, so it is the first one;
        // adding another ahead of it in the JSON would break this cast.
        auto* collider = static_cast<Collider*>(Object("Holder/Thing")->Components()[0].get());
        c.change(*Object("Holder"), *collider);
        Frames(2);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
        EXPECT_NEAR(hit.distance, c.nearFace, 1e-3f);
    }
}

TEST_F(PhysicsQueries, BadMeshAndTerrainDataMakeNoShapeAndSayWhy) {
    struct Case {
        const char* component;
        const char* logged;
    };
    // Each row breaks one rule: index 7 where the vertices are 0 to 2, two indices where a
    // triangle needs three, and four heights where a resolution of 3 needs 9.
    const std::array<Case, 3> cases{{
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 7]})",
         "7 is not a vertex"},
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0]], "indices": [0, 1]})", "three per triangle"},
        {R"({"type": "TerrainCollider", "resolution": 3, "heights": [0, 0, 0, 0]})", "resolution x resolution"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        LoadScene(std::string(R"({"objects": [{"name": "Bad", "components": [)") + c.component + "]}]}");
        Collider* collider = static_cast<Collider*>(Object("Bad")->Components()[0].get());
        // The scene still loads and the component exists; bad data only keeps it out of the
        // collision world.
        EXPECT_FALSE(collider->IsInWorld());
        // The three phrases differ, so a message left by an earlier row cannot satisfy a later
        // one.
        EXPECT_TRUE(engine->GetLog().Contains(c.logged));
    }
    // A terrain waiting for a generator is quiet, and joins once its heights arrive.
    LoadScene(R"({"objects": [{"name": "Later", "position": [-1, 0, -1], "components": [
        {"type": "TerrainCollider", "width": 2, "depth": 2}]}]})");
    auto* terrain = Get<TerrainCollider>("Later");
    EXPECT_FALSE(terrain->IsInWorld());
    // Resolution and heights are both set before any frame runs, so the next step sees a matching
    // pair, 2 x 2 = 4. The terrain then covers -1 to 1 on both axes, with the ray below falling on
    // its middle.
    terrain->resolution = 2;
    terrain->heights = {1, 1, 1, 1};
    Frames(2);
    EXPECT_TRUE(terrain->IsInWorld());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    // The count and the resolution stay as they were and only the values differ, so the terrain is
    // told of the edit before the next step. The surface must then rise from 1 to 3.
    terrain->heights[0] = terrain->heights[1] = terrain->heights[2] = terrain->heights[3] = 3;
    terrain->MarkShapeChanged();  // edited in place
    Frames(2);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}

}  // namespace
}  // namespace nw::test
