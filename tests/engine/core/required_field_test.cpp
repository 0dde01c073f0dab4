// The run-time side of a required field: Component::Require gives the field's value, or logs the
// field's authoring line once per component and field and tells the caller to skip.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class Leaner : public Component {
public:
    Ref<Transform> anchor;
    std::vector<float> weights;
    int leaned = 0;
    int skipped = 0;

    void Update() override {
        Transform* a = Require<&Leaner::anchor>();
        const std::vector<float>* w = Require<&Leaner::weights>();
        if (a && w) ++leaned;
        else ++skipped;
    }
    static void Reflect(TypeBuilder<Leaner>& t) {
        NW_FIELD(t, anchor, Required("needs the anchor to lean on"));
        NW_FIELD(t, weights, Required());
    }
};

class RequiredAtRunTime : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<Leaner>("Leaner");
        EngineTest::SetUp();
    }
    long LinesWith(const std::string& needle) {
        const auto& lines = engine->GetLog().Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(needle) != std::string::npos; });
    }
};

TEST_F(RequiredAtRunTime, AnUnsetFieldIsLoggedOncePerComponentAndFieldAndSkipped) {
    LoadScene(R"({"objects": [
        {"name": "Post"},
        {"name": "A", "components": [{"type": "Leaner"}]},
        {"name": "B", "components": [{"type": "Leaner", "anchor": "Post", "weights": [1]}]}]})");
    Leaner* a = Get<Leaner>("A");
    Leaner* b = Get<Leaner>("B");
    ASSERT_TRUE(a && b);
    Frames(30);
    EXPECT_EQ(a->skipped, 30);
    EXPECT_EQ(b->leaned, 30);
    EXPECT_EQ(LinesWith("scene \"test\": object \"A\", component Leaner, field anchor: needs the anchor to lean on"), 1);
    EXPECT_EQ(LinesWith("object \"A\", component Leaner, field weights: must hold at least one entry"), 1);

    // Once set, the work is done; gone again, it is skipped without a second line.
    a->anchor = &Object("Post")->GetTransform();
    a->weights = {2};
    Frames(5);
    EXPECT_EQ(a->leaned, 5);
    Scene::Destroy(*Object("Post"));  // gone at the end of the next frame
    Frames(10);
    EXPECT_EQ(a->leaned, 6);
    EXPECT_EQ(b->leaned, 36);
    EXPECT_EQ(a->skipped, 39);
    EXPECT_EQ(LinesWith("object \"A\", component Leaner, field anchor"), 1);
    EXPECT_EQ(LinesWith("object \"B\", component Leaner, field anchor: needs the anchor to lean on"), 1);
}

}  // namespace
}  // namespace nw::test
