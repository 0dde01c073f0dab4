// `nightwood --check`: every scene of the build list and every template on disk is loaded and
// every problem reported, authoring rules included, without running anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

// Every reference, asset and array a designer must fill in, required on the field itself.
class NeedyThing : public Component {
public:
    Ref<Transform> anchor;
    std::vector<float> weights;
    Template* figure = nullptr;
    static void Reflect(TypeBuilder<NeedyThing>& t) {
        NW_FIELD(t, anchor, Required("needs the anchor to stand on"));
        NW_FIELD(t, weights, Required());
        NW_FIELD(t, figure, Required("needs the figure template"));
    }
};

long Count(const std::vector<std::string>& problems, const std::string& needle) {
    return std::count_if(problems.begin(), problems.end(),
                         [&](const std::string& p) { return p.find(needle) != std::string::npos; });
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class Check : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Types().RegisterComponent<RuledThing>("RuledThing");
        Types().RegisterComponent<NeedyThing>("NeedyThing");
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

    auto count = [&](const std::string& needle) { return Count(problems, needle); };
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

TEST_F(Check, ReportsEveryRequiredFieldLeftUnsetInTheRulesWording) {
    Write(dir / "scenes/build.json", R"({"scenes": ["needy"]})");
    Write(dir / "templates/figure.json", R"({"object": {"name": "Figure"}})");
    Write(dir / "scenes/needy.json", R"({"objects": [
        {"name": "Unset", "components": [{"type": "NeedyThing"}]},
        {"name": "Set", "components": [
            {"type": "NeedyThing", "anchor": "Unset", "weights": [1], "figure": "figure"}]},
        {"name": "Misnamed", "components": [
            {"type": "NeedyThing", "anchor": "Nowhere", "weights": [], "figure": "figure"}]}]})");
    EngineOptions o;
    o.gameDir = dir.string();
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadProject(problems));
    problems = engine.CheckAll();

    const char* expected[] = {
        "needy.json: object \"Unset\", component NeedyThing, field anchor: needs the anchor to stand on",
        // Without words of its own an array gets the usual ones.
        "needy.json: object \"Unset\", component NeedyThing, field weights: must hold at least one entry",
        "needy.json: object \"Unset\", component NeedyThing, field figure: needs the figure template",
        // A reference that did not load is reported for that alone.
        "needy.json: object \"Misnamed\", component NeedyThing, field anchor: no object at path \"Nowhere\"",
        "needy.json: object \"Misnamed\", component NeedyThing, field weights: must hold at least one entry",
    };
    for (const char* e : expected) EXPECT_EQ(Count(problems, e), 1) << e;
    EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
}

// The game fills a run-time field itself: no scene could be told to set it.
struct FilledAtRunTime : Component {
    Ref<Transform> found;
    static void Reflect(TypeBuilder<FilledAtRunTime>& t) {
        NW_FIELD(t, found, FieldAccess::Runtime, Required("needs something found"));
    }
};

TEST(RequiredField, CannotBeARunTimeField) {
    TypeInfo info;
    TypeBuilder<FilledAtRunTime> builder(info);
    EXPECT_THROW(FilledAtRunTime::Reflect(builder), std::logic_error);
}

}  // namespace
}  // namespace nw::test
