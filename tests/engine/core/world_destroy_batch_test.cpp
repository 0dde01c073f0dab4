// Destroying many objects at once (a scene change, several destructions in one frame): each
// registry loses exactly the objects destroyed and keeps the rest in their order.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr int kEach = 6;

// Six tagged roots R0..R5 and a root Grove with six tagged children C0..C5, each with a Text.
std::string Scene() {
    auto object = [](const std::string& name) {
        return R"({"name": ")" + name + R"(", "tag": "Note", "components": [{"type": "Text"}]})";
    };
    std::string roots, children;
    for (int i = 0; i < kEach; ++i) {
        roots += object("R" + std::to_string(i)) + ",";
        children += (i ? "," : "") + object("C" + std::to_string(i));
    }
    return R"({"objects": [)" + roots + R"({"name": "Grove", "children": [)" + children + "]}]}";
}

std::vector<std::string> Names(std::span<GameObject* const> objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->Name());
    return names;
}

struct BatchCase {
    const char* what;
    std::vector<std::string> destroyed;  // paths, destroyed in the same frame
    std::vector<std::string> roots;      // what stays, in order
    std::vector<std::string> grove;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.what; }

class DestroyBatch : public EngineTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(DestroyBatch, LeavesExactlyTheOthersInEveryRegistryInOrder) {
    const BatchCase& c = GetParam();
    LoadScene(Scene());
    World& world = engine->GetWorld();
    for (const std::string& path : c.destroyed) {
        GameObject* o = world.Find(path);
        ASSERT_NE(o, nullptr) << path;
        world.Destroy(*o);
    }
    Frames(1);

    EXPECT_EQ(Names(world.Roots()), c.roots);
    GameObject* grove = world.Find("Grove");
    EXPECT_EQ(grove ? Names(grove->Children()) : std::vector<std::string>{}, c.grove);
    // What carries a Text and the tag is what stays, roots first, in the scene's order.
    std::vector<std::string> texts;
    for (Component* t : world.ComponentsOfType(TypeIdOf<Text>())) texts.push_back(t->GetGameObject().Name());
    std::vector<std::string> tagged = c.roots;
    std::erase(tagged, "Grove");
    tagged.insert(tagged.end(), c.grove.begin(), c.grove.end());
    EXPECT_EQ(texts, tagged);
    EXPECT_EQ(world.CountTagged("Note"), static_cast<int>(tagged.size()));
    for (const std::string& path : c.destroyed) EXPECT_EQ(world.Find(path), nullptr) << path;
}

const std::vector<std::string> kAllRoots = {"R0", "R1", "R2", "R3", "R4", "R5", "Grove"};
const std::vector<std::string> kAllGrove = {"C0", "C1", "C2", "C3", "C4", "C5"};

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyBatch,
    ::testing::Values(
        BatchCase{"every_other_root", {"R0", "R2", "R4"}, {"R1", "R3", "R5", "Grove"}, kAllGrove},
        BatchCase{"every_other_child", {"Grove/C1", "Grove/C3", "Grove/C5"}, kAllRoots, {"C0", "C2", "C4"}},
        BatchCase{"a_child_and_its_parent", {"Grove/C2", "Grove", "R5"}, {"R0", "R1", "R2", "R3", "R4"}, {}},
        BatchCase{"the_last_of_each", {"R5", "Grove/C5"}, {"R0", "R1", "R2", "R3", "R4", "Grove"},
                  {"C0", "C1", "C2", "C3", "C4"}}),
    [](const ::testing::TestParamInfo<BatchCase>& param) { return std::string(param.param.what); });

class SceneChangeRegistries : public EngineTest {};

TEST_F(SceneChangeRegistries, EmptyEveryRegistryOfTheOldScene) {
    LoadScene(Scene());
    LoadScene(R"({"objects": [{"name": "Next", "tag": "Note", "components": [{"type": "Text"}]}]})", "next");
    World& world = engine->GetWorld();
    EXPECT_EQ(Names(world.Roots()), std::vector<std::string>{"Next"});
    ASSERT_EQ(world.ComponentsOfType(TypeIdOf<Text>()).size(), 1u);
    EXPECT_EQ(world.ComponentsOfType(TypeIdOf<Text>())[0]->GetGameObject().Name(), "Next");
    EXPECT_EQ(world.CountTagged("Note"), 1);
    EXPECT_EQ(world.ObjectCount(), 1);
}

}  // namespace
}  // namespace nw::test
