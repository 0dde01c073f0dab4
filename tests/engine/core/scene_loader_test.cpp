// Scene files and templates: a broken scene is refused whole with one message that leads to the
// spot, the running scene carries on, and template copies resolve their paths inside themselves.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Feeds scene and template JSON to the engine and compares the live world with what the text asked
// for. The fixture registers one probe component and a few templates; tests then load a scene, or
// make a copy at run time, and look up objects by path to see where their references point. Loads
// that must fail go through one helper that splits the problem text into lines, so a test can
// count mistakes as well as match them. This counter is shared by the probes and outlives them,
// which shows whether a refused scene ever woke a component.
int g_awakes = 0;

// Carries one field of each kind the cases below break: a plain number, an object reference, a
// component reference, an asset and a field closed to scenes.
class LoaderProbe : public Component {
public:
    float speed = 0;
    Ref<GameObject> target;
    Ref<Text> label;
    AudioClip* clip = nullptr;
    int count = 0;  // the game's own state
    // Counted per probe, so a test can tell that one particular component is still being run after
    // a failed load.
    int updates = 0;

    void Awake() override { ++g_awakes; }
    void Update() override { ++updates; }

    static void Reflect(TypeBuilder<LoaderProbe>& t) {
        NW_FIELD(t, speed);
        NW_FIELD(t, target);
        NW_FIELD(t, label);
        NW_FIELD(t, clip);
        // Registered but closed to scenes: a scene that sets it gets its own message, not the "has
        // no field" one that a misspelt name gets.
        NW_FIELD(t, count, FieldAccess::Runtime);
    }
};

class SceneLoading : public EngineTest {
protected:
    // The component type is registered before the base SetUp. The templates follow it because
    // AddTemplate reaches the assets through engine.
    void SetUp() override {
        Types().RegisterComponent<LoaderProbe>("LoaderProbe");
        EngineTest::SetUp();
        // The paths are written in several forms on purpose. "." is the root of the copy; "Bulb"
        // on a Text field names only the object and lets the field's type pick the component;
        // "./Bulb:Text" spells both out. The bulb's own probe also says "Bulb" and means itself,
        // so paths start at the copy's root and not at the object that holds the component.
        AddTemplate("lamp", R"({"name": "Lamp", "components": [
            {"type": "LoaderProbe", "target": ".", "label": "Bulb"}],
            "children": [{"name": "Bulb", "position": [0, 1, 0], "components": [
                {"type": "Text", "text": "bulb"},
                {"type": "LoaderProbe", "target": "Bulb", "label": "./Bulb:Text"}]}]})");
        // Adding this one succeeds, since only its JSON is parsed here; the endless nesting is
        // reported when a scene uses it.
        AddTemplate("loop", R"({"name": "Loop", "children": [{"template": "loop", "name": "Again"}]})");
        // Two copies of one template side by side inside another, so a path that leaked out of its
        // copy would find the wrong lamp or the shelf.
        AddTemplate("shelf", R"({"name": "Shelf", "children": [
            {"template": "lamp", "name": "Left"}, {"template": "lamp", "name": "Right"}]})");
        g_awakes = 0;
    }
    void AddTemplate(const std::string& name, const char* json) {
        Value v;
        std::string error;
        // A fatal assertion returns from this helper alone: the template is then not added, and
        // the caller carries on with the test already marked as failed.
        ASSERT_TRUE(ParseValue(json, v, error)) << name << ": " << error;
        engine->GetAssets().AddTemplate(name, v);
    }
    // Loads `json`, which must be refused; returns the problem lines.
    std::vector<std::string> Refused(const std::string& json) {
        std::string problem;
        // A non-fatal check, because ASSERT macros cannot be used in a function that returns a
        // value; the lines are still split if the load wrongly succeeds.
        EXPECT_FALSE(engine->LoadSceneFromText("broken", json, problem));
        std::vector<std::string> lines;
        size_t start = 0;
        // The loop also runs when start equals the size, so empty text gives one empty line, and
        // so would a newline at the very end.
        while (start <= problem.size()) {
            size_t end = problem.find('\n', start);
            if (end == std::string::npos) end = problem.size();
            std::string line = problem.substr(start, end - start);
            // Indented lines are the mistakes and lose their two spaces. The heading that ends in
            // "was not loaded:" is dropped, and other unindented text is kept as a problem of its
            // own. A heading followed by two indented lines thus returns two entries.
            if (line.starts_with("  ")) lines.push_back(line.substr(2));
            else if (!line.ends_with("was not loaded:")) lines.push_back(line);
            // After the last line this is size + 1, which ends the loop.
            start = end + 1;
        }
        return lines;
    }
};

TEST_F(SceneLoading, BrokenScenesAreRefusedWholeWithOneMessageThatFindsTheSpot) {
    LoadScene(R"({"objects": [{"name": "Keep", "components": [{"type": "LoaderProbe"}]}]})");
    // Held as a Ref and not a bare pointer, so the check in the loop can notice if the component
    // has gone.
    Ref<LoaderProbe> kept = Get<LoaderProbe>("Keep");
    Frames(1);
    const int objectsBefore = Scene::ObjectCount();

    // Every case is one mistake in this otherwise good scene: Root, its child A and a LoaderProbe.
    auto scene = [](const std::string& componentExtra, const std::string& objectExtra = "") {
        // The extras are spliced in right after a finished value, so each must begin with its own
        // comma: `, "speed": 2` turns the component into {"type": "LoaderProbe", "speed": 2}.
        return R"({"objects": [{"name": "Root", "children": [{"name": "A")" + objectExtra +
               R"(, "components": [{"type": "LoaderProbe")" + componentExtra + "}]}]}]}";
    };
    // Column 16 in the first case is the second of the two commas: two spaces, then {"name": "A",
    // fills columns 3 to 15.
    struct Case {
        const char* what;
        std::string json;
        // Looked for as a part of the line, so the self-including template can be matched by the
        // end of its message alone.
        std::string message;
    } cases[] = {
        {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}",
         "scene \"broken\": not valid JSON at line 2, column 16"},
        {"unknown component type", R"({"objects": [{"name": "Root", "children": [{"name": "A",
            "components": [{"type": "Lantern"}]}]}]})",
         "scene \"broken\": object \"Root/A\": unknown component type \"Lantern\""},
        {"unknown field", scene(R"(, "sped": 2)"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe: LoaderProbe has no field \"sped\""},
        {"wrong type", scene(R"(, "speed": "fast")"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field speed: expected a number, got a string"},
        {"wrong enabled", scene(R"(, "enabled": 1)"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field enabled: expected true or false"},
        {"dangling object reference", scene(R"(, "target": "Root/B")"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field target: no object at path \"Root/B\""},
        {"missing component", scene(R"(, "label": "Root")"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field label: object \"Root\" has no Text"},
        {"component of another type", scene(R"(, "label": "Root/A:LoaderProbe")"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field label: \"Root/A:LoaderProbe\" is a LoaderProbe, the field wants a Text"},
        {"runtime field", scene(R"(, "count": 3)"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field count: is set by the game at run time, not by scenes"},
        {"unknown asset", scene(R"(, "clip": "thunder")"),
         "scene \"broken\": object \"Root/A\", component LoaderProbe, field clip: no AudioClip named \"thunder\""},
        {"unknown layer", scene("", R"(, "layer": "Lava")"),
         "scene \"broken\": object \"Root/A\", layer: not one of the project's layers"},
        {"bad position", scene("", R"(, "position": [1, 2])"),
         "scene \"broken\": object \"Root/A\", position: expected an array of 3 numbers"},
        {"unknown object key", scene("", R"(, "colour": "red")"),
         "scene \"broken\": object \"Root/A\": unknown key \"colour\""},
        {"missing template", R"({"objects": [{"template": "ghost", "name": "G"}]})",
         "scene \"broken\": object \"G\", template: no template named \"ghost\""},
        {"template copy with a path in its name", R"({"objects": [{"template": "lamp", "name": "a/b"}]})",
         "scene \"broken\": object \"a/b\", name: names may not contain '/' or ':' (they build paths)"},
        {"template copy with a non-bool persistent", R"({"objects": [{"template": "lamp", "name": "L", "persistent": "yes"}]})",
         "scene \"broken\": object \"L\", persistent: expected true or false"},
        {"template including itself", R"({"objects": [{"template": "loop", "name": "L"}]})",
         "does one include itself?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = Refused(c.json);
        // Exactly one line: a single mistake must not drag follow-on errors behind it. The
        // assertion also guards lines[0] below.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        // Nothing of the refused scene is live, nothing of it ran, and the old scene goes on.
        EXPECT_EQ(Scene::ObjectCount(), objectsBefore);
        EXPECT_EQ(Object("Root"), nullptr);
        // The one awake is Keep's from before the loop; the count does not grow over the cases.
        EXPECT_EQ(g_awakes, 1);
        ASSERT_TRUE(kept);
        int updates = kept->updates;
        Frames(1);
        // Exactly one more update for one frame: the old scene neither stops nor runs twice.
        EXPECT_EQ(kept->updates, updates + 1);
    }
    // The refused loads were named "broken", and that name must not stick either.
    EXPECT_EQ(engine->SceneName(), "test");
}

TEST_F(SceneLoading, EveryMistakeOfAScenesIsListed) {
    std::vector<std::string> lines = Refused(R"({"objects": [
        {"name": "A", "components": [{"type": "LoaderProbe", "speed": true, "target": "Z"}]},
        {"name": "B", "layer": "Lava", "components": [{"type": "Nothing"}]}]})");
    // Two on A (speed is a bool, no object Z) and two on B (the layer, the component type). A
    // mistake in one object does not hide those in the next.
    EXPECT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
}

TEST_F(SceneLoading, TemplatePathsResolveInsideEachCopy) {
    LoadScene(R"({"objects": [
        {"template": "lamp", "name": "L1", "position": [1, 2, 3]},
        {"template": "lamp", "name": "L2", "position": [-4, 0, 0], "rotation": [0, 90, 0]},
        {"name": "Watcher", "components": [{"type": "LoaderProbe", "target": "L2/Bulb", "label": "L1/Bulb"}]}
    ]})");
    for (const char* name : {"L1", "L2"}) {
        SCOPED_TRACE(name);
        GameObject* root = Object(name);
        ASSERT_NE(root, nullptr) << "the copy takes the name given";
        GameObject* bulb = root->FindChild("Bulb");
        ASSERT_NE(bulb, nullptr);
        auto* rootProbe = root->GetComponent<LoaderProbe>();
        auto* bulbProbe = bulb->GetComponent<LoaderProbe>();
        ASSERT_TRUE(rootProbe && bulbProbe);
        // "." is the copy's own root and "Bulb" its own child: never the other copy's parts.
        EXPECT_EQ(rootProbe->target.Get(), root);
        EXPECT_EQ(rootProbe->label.Get(), bulb->GetComponent<Text>());
        EXPECT_EQ(bulbProbe->target.Get(), bulb);
    }
    // The template's own root name is replaced by the one given, not kept beside it.
    EXPECT_EQ(Object("Lamp"), nullptr);
    EXPECT_EQ(Object("L1")->GetTransform().Position(), (Vec3{1, 2, 3}));
    // The bulb sits at [0, 1, 0] in the template and the copy at [1, 2, 3], which adds up to [1,
    // 3, 3] in the world.
    EXPECT_EQ(Object("L1/Bulb")->GetTransform().Position(), (Vec3{1, 3, 3}));
    Vec3 turned = Object("L2")->GetTransform().Forward();
    // A quarter turn about y swings forward onto +x; the tolerance absorbs the rounding of the
    // rotation.
    EXPECT_NEAR(turned.x, 1, 1e-5);
    // The scene names parts of copies by the copies' names.
    auto* watcher = Get<LoaderProbe>("Watcher");
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->target.Get(), Object("L2/Bulb"));
    EXPECT_EQ(watcher->label.Get(), Object("L1/Bulb")->GetComponent<Text>());
}

TEST_F(SceneLoading, CopiesInsideATemplateResolveInsideThemselves) {
    LoadScene(R"({"objects": [{"template": "shelf", "name": "S"}]})");
    for (const char* side : {"S/Left", "S/Right"}) {
        SCOPED_TRACE(side);
        GameObject* lamp = Object(side);
        ASSERT_NE(lamp, nullptr);
        auto* probe = lamp->GetComponent<LoaderProbe>();
        ASSERT_NE(probe, nullptr);
        // "." stops at the lamp's own root even though the lamp is nested in the shelf.
        EXPECT_EQ(probe->target.Get(), lamp);
        EXPECT_EQ(probe->label.Get(), lamp->FindChild("Bulb")->GetComponent<Text>());
    }
}

TEST_F(SceneLoading, ACopyMadeAtRunTimeResolvesItsOwnParts) {
    LoadScene(R"({"objects": [{"template": "lamp", "name": "L1"}]})");
    std::string problem;
    TemplateAsset* lamp = engine->GetAssets().FindTemplate("lamp", problem);
    ASSERT_NE(lamp, nullptr) << problem;
    GameObject* copy = Scene::Instantiate(*lamp, {0, 0, 5}, Quat::Identity());
    ASSERT_NE(copy, nullptr);
    // The position passed in becomes the place of the copy's root.
    EXPECT_EQ(copy->GetTransform().Position(), (Vec3{0, 0, 5}));
    auto* probe = copy->GetComponent<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target.Get(), copy);
    EXPECT_EQ(probe->label.Get(), copy->FindChild("Bulb")->GetComponent<Text>());
    // No frame has run since the copy was made, so its probes were woken within Instantiate.
    EXPECT_EQ(g_awakes, 4) << "two probes in the scene's copy, two in this one";
}

TEST_F(SceneLoading, ATemplateThatDoesNotBuildIsRefusedAtRunTimeWithALogLine) {
    LoadScene(R"({"objects": [{"name": "A"}]})");
    AddTemplate("bad", R"({"name": "Bad", "components": [{"type": "LoaderProbe", "target": "Nope"}]})");
    std::string problem;
    TemplateAsset* bad = engine->GetAssets().FindTemplate("bad", problem);
    // The template is found, as its JSON is well formed; the dangling path comes out only when a
    // copy is built.
    ASSERT_NE(bad, nullptr) << problem;
    int before = Scene::ObjectCount();
    EXPECT_EQ(Scene::Instantiate(*bad, {}, Quat::Identity()), nullptr);
    EXPECT_EQ(Scene::ObjectCount(), before);
    // The probe of the half-made copy must not have been woken before the reference failed.
    EXPECT_EQ(g_awakes, 0);
    EXPECT_TRUE(engine->GetLog().Contains("no object at path \"Nope\""));
}

// Twelve small templates, each holding six copies of the next: 6^11 objects if built.
TEST_F(SceneLoading, TemplatesMultiplyingPastTheObjectLimitAreRefusedBeforeTheyAreBuilt) {
    for (int i = 0; i < 12; ++i) {
        std::string children;
        // The test on i leaves nest11 without children, which ends the nesting.
        for (int k = 0; i < 11 && k < 6; ++k) {
            children += std::string(k ? ", " : "") + R"({"template": "nest)" + std::to_string(i + 1) + R"(", "name": "C)" +
                        std::to_string(k) + "\"}";
        }
        // Only the outermost template has a probe, so even a build given up early would show in
        // g_awakes if it woke its root.
        const std::string probe = i == 0 ? R"("components": [{"type": "LoaderProbe"}], )" : "";
        // The joined string is a temporary that lives until the call returns, which is long enough
        // because AddTemplate parses it right away.
        AddTemplate("nest" + std::to_string(i), (R"({"name": "N", )" + probe + R"("children": [)" + children + "]}").c_str());
    }
    LoadScene(R"({"objects": [{"name": "Keep"}]})");
    const int before = Scene::ObjectCount();
    std::vector<std::string> lines = Refused(R"({"objects": [{"template": "nest0", "name": "Wood"}]})");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("this would build more than 100000 objects in one load"), std::string::npos) << lines[0];
    EXPECT_EQ(Scene::ObjectCount(), before);
    EXPECT_EQ(g_awakes, 0);

    // A copy made at run time is refused the same way and the world keeps what it had.
    std::string problem;
    TemplateAsset* nest = engine->GetAssets().FindTemplate("nest0", problem);
    ASSERT_NE(nest, nullptr) << problem;
    EXPECT_EQ(Scene::Instantiate(*nest, {}, Quat::Identity()), nullptr);
    EXPECT_EQ(Scene::ObjectCount(), before);
    EXPECT_TRUE(engine->GetLog().Contains("more than 100000 objects"));

    // Six levels (1 + 6 + ... + 6^5 = 9331 objects) stay within it.
    TemplateAsset* small = engine->GetAssets().FindTemplate("nest6", problem);
    ASSERT_NE(small, nullptr) << problem;
    ASSERT_NE(Scene::Instantiate(*small, {}, Quat::Identity()), nullptr);
    // nest6 to nest11 are the six levels, and their objects come on top of the one scene object.
    EXPECT_EQ(Scene::ObjectCount(), before + 9331);
}

}  // namespace
}  // namespace nw::test
