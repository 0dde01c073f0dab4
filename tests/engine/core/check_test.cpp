// `nightwood --check`: every scene of the build list and every template on disk is loaded and
// every problem reported, authoring rules included, without running anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"
#include "game/game_types.h"
#include "platform/reflect.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

class RuledThing : public Component {
public:
    std::vector<float> entries;
    std::vector<int> cards;
    static void Reflect(TypeBuilder<RuledThing>& t) {
        NW_FIELD(t, entries);
        NW_FIELD(t, cards);
        t.Rule("entries", "must hold at least one entry", [](const RuledThing& r) { return !r.entries.empty(); });
        t.Rule("cards", "must hold 41 cards", [](const RuledThing& r) { return r.cards.size() == 41; });
    }
};

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class Check : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Types().RegisterComponent<RuledThing>("RuledThing");
        dir = fs::path(::testing::TempDir()) / ("nw_check_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Write(dir / "project.json", R"({"layers": ["Default"], "rayIgnoreLayer": "Default"})");
        Write(dir / "scenes/build.json", R"({"scenes": ["good", "ruled", "broken"]})");
        Write(dir / "scenes/good.json", R"({"objects": [{"name": "A", "components": [
            {"type": "RuledThing", "entries": [1], "cards": []}]}]})");
        // Fixing "cards" here shows that each rule is reported on its own.
        Write(dir / "scenes/ruled.json", R"({"objects": [{"name": "Spawner", "children": [
            {"name": "Inner", "components": [{"type": "RuledThing", "entries": []}]}]}]})");
        Write(dir / "scenes/broken.json", R"({"objects": [{"name": "B", "components": [
            {"type": "RuledThing", "entries": "many"}, {"type": "NoSuchThing"}]}]})");
        Write(dir / "templates/figure.json", R"({"object": {"name": "Figure", "components": [
            {"type": "RuledThing", "entries": [2]}]}})");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Check, ReportsLoadProblemsAndBrokenRulesOfEveryScene) {
    EngineOptions o;
    o.gameDir = dir.string();
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadProject(problems));
    problems = engine.CheckAll();

    auto count = [&](const std::string& needle) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(needle) != std::string::npos; });
    };
    // The good scene breaks only the card rule; the ruled scene both, named down to the field.
    EXPECT_EQ(count("good.json: object \"A\", component RuledThing, field cards: must hold 41 cards"), 1);
    EXPECT_EQ(count("ruled.json: object \"Spawner/Inner\", component RuledThing, field entries: must hold at least one entry"), 1);
    EXPECT_EQ(count("ruled.json: object \"Spawner/Inner\", component RuledThing, field cards: must hold 41 cards"), 1);
    // A scene that does not load says why for each problem, all of them.
    EXPECT_EQ(count("broken.json: object \"B\", component RuledThing, field entries: expected an array"), 1);
    EXPECT_EQ(count("broken.json: object \"B\": unknown component type \"NoSuchThing\""), 1);
    // Templates on disk are checked on their own.
    EXPECT_EQ(count("figure.json: object \"Figure\", component RuledThing, field cards: must hold 41 cards"), 1);
    EXPECT_EQ(count("broken.json: object \"B\", component RuledThing, field cards: must hold 41 cards"), 1);
    // ... but a field that did not decode is not judged by its rule as well.
    EXPECT_EQ(count("broken.json: object \"B\", component RuledThing, field entries: must hold"), 0);
    EXPECT_EQ(problems.size(), 7u) << ::testing::PrintToString(problems);
    // Checking builds nothing live.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 0);
}

}  // namespace
}  // namespace nw::test
