// Field limits: a range or an entry count declared once on a field holds for every value a
// scene, an asset file or a script gives it; the loader refuses a scene that breaks one (naming
// file, object, component and field), `--check` reports it, and floats refuse what a float would
// turn into infinity or 0. The game's own counts and sizes that once hung or crashed a load are
// refused the same way.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/script_runner.h"
#include "engine/automation/type_listing.h"
#include "engine/core/scene_loader.h"
#include "platform/reflect.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// LimitedThing declares ranges and entry counts on its fields, and the tests give it values at the
// limits and past them in three ways: by loading a scene, by checking one without loading it, and
// by a script's set. Refusal does the loading for the table tests: it wraps component JSON in a
// fixed scene and returns the loader's message, empty on success. The remaining tests look for the
// same limits in the type listing and try extreme values on the game's own components.
class LimitedThing : public Component {
public:
    // The default lies inside the range, and two tests lean on it: the listing prints it, and a
    // refused set must leave it in place.
    int count = 5;
    float spacing = 1;
    Vec3 offset;
    std::vector<float> weights;
    std::vector<Vec3> places;
    // Has no declared limit, so only the check that the number fits a float applies to it.
    float free = 0;
    static void Reflect(TypeBuilder<LimitedThing>& t) {
        // Both ends belong to the range: 0 and 20 load, -1 and 21 do not.
        NW_FIELD(t, count, Range(0, 20));
        NW_FIELD(t, spacing, Range(0.5, 10));
        // On a vector the range holds for each component by itself, so [0, 101, 0] is refused for
        // its middle one.
        NW_FIELD(t, offset, Range(-100, 100));
        // Two separate limits: the range judges each entry, the maximum judges how many there are.
        // Four zeros pass the first and fail the second.
        NW_FIELD(t, weights, Range(0, 1), MaxEntries(3));
        NW_FIELD(t, places, MaxEntries(2));
        NW_FIELD(t, free);
    }
};

class FieldLimits : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<LimitedThing>("LimitedThing");
        EngineTest::SetUp();
    }
    // The object sits one level down so that messages have to give its full path, Root/A, and not
    // just its name.
    static std::string Scene(const std::string& components) {
        return R"({"objects": [{"name": "Root", "children": [{"name": "A", "components": [)" + components + "]}]}]}";
    }
    // The loader's message for `components` on Root/A, or "" when the scene loads.
    std::string Refusal(const std::string& components) {
        std::string problem;
        // A scene that loads stays in the engine, so a test can go on to read its objects.
        if (engine->LoadSceneFromText("limits", Scene(components), problem)) return "";
        return problem;
    }
};

// The table covers values exactly on a limit, which must load, and values just or far beyond it,
// which must be refused with the number written out.
TEST_F(FieldLimits, ValuesOutsideARangeOrPastTheEntriesAreRefusedNamingTheField) {
    struct Case {
        const char* fields;
        const char* message;  // empty: loads
    };
    // The declared range is judged before the fit to a float: 1e39 on offset is reported as out of
    // range, while 3.5e38 on free, which has no range, is reported as beyond a float, whose
    // largest value is about 3.4e38.
    const Case cases[] = {
        {R"("count": 0, "spacing": 0.5, "offset": [-100, 0, 100], "weights": [0, 1, 0.5])", ""},
        {R"("count": 20, "spacing": 10, "places": [[1, 2, 3], [4, 5, 6]])", ""},
        {R"("count": 21)", "field count: 21 is out of range (0 to 20)"},
        {R"("count": -1)", "field count: -1 is out of range (0 to 20)"},
        {R"("count": 1e9)", "field count: 1000000000 is out of range (0 to 20)"},
        {R"("spacing": 0.4)", "field spacing: 0.4 is out of range (0.5 to 10)"},
        {R"("spacing": 1e-30)", "field spacing: 1e-30 is out of range (0.5 to 10)"},
        {R"("offset": [0, 101, 0])", "field offset: 101 is out of range (-100 to 100)"},
        {R"("weights": [0.5, 2])", "field weights: 2 is out of range (0 to 1)"},
        {R"("weights": [0, 0, 0, 0])", "field weights: holds 4 entries, at most 3 are allowed"},
        {R"("places": [[0, 0, 0], [0, 0, 0], [0, 0, 0]])", "field places: holds 3 entries, at most 2 are allowed"},
        // Past a float: infinity or 0 would be taken for what was written.
        {R"("free": 3.5e38)", "field free: 3.5e+38 is beyond the range of a float"},
        {R"("free": 1e-300)", "field free: 1e-300 is too small for a float (it would read as 0)"},
        {R"("offset": [0, 1e39, 0])", "field offset: 1e+39 is out of range (-100 to 100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string said = Refusal(std::string(R"({"type": "LimitedThing", )") + c.fields + "}");
        // An empty message marks a case that must load. It needs an exact comparison, since
        // searching for an empty text would succeed in any message.
        if (*c.message == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find("object \"Root/A\", component LimitedThing, " + std::string(c.message)), std::string::npos)
                << said;
        }
    }
    // A float field without a range still takes the smallest float that is not 0.
    EXPECT_EQ(Refusal(R"({"type": "LimitedThing", "free": 1e-40})"), "");
    // 1e-40 is below the smallest normal float but can still be held as a subnormal one, so it
    // must arrive as more than 0. 1e-300 in the table is too small even for that.
    EXPECT_GT(Get<LimitedThing>("Root/A")->free, 0);
}

TEST_F(FieldLimits, CheckReportsThemAndScriptsCannotSetPastThem) {
    std::vector<std::string> problems;
    Value doc;
    std::string error;
    ASSERT_TRUE(ParseValue(Scene(R"({"type": "LimitedThing", "count": 99})"), doc, error)) << error;
    // The loader is used directly on a parsed document. The file name passed to CheckScene only
    // labels the messages.
    SceneLoader loader(engine->GetWorld(), engine->GetAssets());
    loader.CheckScene("limits.json", doc, problems);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // Compared whole, unlike the searches elsewhere, to pin the order of file, object, component,
    // field and reason.
    EXPECT_EQ(problems[0], "limits.json: object \"Root/A\", component LimitedThing, field count: 99 is out of range (0 to 20)");

    // Checking put no object in the world for a script to reach, so the scene is now loaded, with
    // count at its default of 5.
    LoadScene(Scene(R"({"type": "LimitedThing"})"));
    std::ostringstream out, err;
    ScriptRunner runner(*engine, out, err, [&] { engine->RunFrame(); });
    // A value past the limit is an error of the script itself, hence 2 and not the 1 of a failed
    // expect.
    EXPECT_EQ(runner.RunText("set Root/A:LimitedThing.count 25\n", "set.nws"), 2);
    EXPECT_NE(err.str().find("25 is out of range (0 to 20)"), std::string::npos) << err.str();
    // The limit is judged before the field is written, so the default is still there.
    EXPECT_EQ(Get<LimitedThing>("Root/A")->count, 5);
    // The same runner takes another script after the failed one, and the upper limit itself is
    // accepted.
    EXPECT_EQ(runner.RunText("set Root/A:LimitedThing.count 20\n", "set.nws"), 0) << err.str();
    EXPECT_EQ(Get<LimitedThing>("Root/A")->count, 20);
}

TEST_F(FieldLimits, TheTypeListingShowsThem) {
    // The listing is made from the registered types alone, with no scene loaded by this test. The
    // default column shows the member initialisers, such as 5 for count.
    const std::string listing = ListTypesMarkdown(Types());
    EXPECT_NE(listing.find("| `count` | int (0 to 20) | `5` | scene |"), std::string::npos);
    EXPECT_NE(listing.find("| `weights` | array of float (0 to 1, at most 3 entries) | `[]` | scene |"),
              std::string::npos);
    // Taken from one of the game's own components, whose limits are listed in the same form as
    // those declared here.
    EXPECT_NE(listing.find("| `treeCount` | int (0 to 20000) | `2500` | scene |"), std::string::npos);
}

// The values that once hung or crashed a load, each now refused when the scene loads.
TEST_F(FieldLimits, AbsurdCountsSizesAndSpacingsOfTheGameAreRefused) {
    // The component text is a std::string because the clearings case is put together at run time;
    // a pointer into that temporary would dangle.
    struct Case {
        std::string component;
        const char* message;
    };
    // 2147483647 is the largest 32-bit int, so it fits an int and only the range can stop it. The
    // font size is the one case answered by the float check instead of a declared limit.
    const Case cases[] = {
        {R"({"type": "ForestGenerator", "treeCount": 1e9})", "field treeCount: 1000000000 is out of range (0 to 20000)"},
        {R"({"type": "ForestGenerator", "rockCount": 1e9})", "field rockCount: 1000000000 is out of range (0 to 20000)"},
        {R"({"type": "ForestGenerator", "treeSpacing": 1e-30})", "field treeSpacing: 1e-30 is out of range"},
        {R"({"type": "ForestGenerator", "hillHeight": 1e39})", "field hillHeight: 1e+39 is out of range (0 to 1000)"},
        {R"({"type": "ForestGenerator", "clearings": [[0, 1, 0])" +
             [] {
                 std::string more;
                 // 64 more entries after the one already written make 65, one past the maximum.
                 for (int i = 0; i < 64; ++i) more += ", [0, 1, 0]";
                 return more;
             }() + "]}",
         "field clearings: holds 65 entries, at most 64 are allowed"},
        {R"({"type": "TerrainCollider", "width": 1e30})", "field width: 1e+30 is out of range (0.1 to 100000)"},
        {R"({"type": "TerrainCollider", "resolution": 100000})", "field resolution: 100000 is out of range (0 to 1025)"},
        {R"({"type": "NavMeshSurface", "cellSize": 1e-4})", "field cellSize: 0.0001 is out of range (0.01 to 10)"},
        {R"({"type": "NavMeshSurface", "maxAgents": 2147483647})", "field maxAgents: 2147483647 is out of range (1 to 1024)"},
        {R"({"type": "NavMeshSurface", "tileSize": 2147483647})", "field tileSize: 2147483647 is out of range (8 to 1024)"},
        {R"({"type": "NavMeshAgent", "radius": 1e30})", "field radius: 1e+30 is out of range (0.01 to 10)"},
        {R"({"type": "BenchGrove", "treeCount": 1e9})", "field treeCount: 1000000000 is out of range (0 to 20000)"},
        {R"({"type": "BenchGrove", "width": 1e30})", "field width: 1e+30 is out of range (0 to 100000)"},
        {R"({"type": "Text", "fontSize": 3.5e38})", "field fontSize: 3.5e+38 is beyond the range of a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string said = Refusal(c.component);
        // Only the field and the reason are searched for, as the object path in front is covered
        // by the tests above.
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace nw::test
