// Counting the objects that carry a tag: inactive ones and children count, copies made at run
// time join, a retag moves an object between counts, and a destroyed one leaves at the end of
// its frame.
#include <string>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class CountTagged : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [
          {"name": "A", "tag": "Zovozevadu"},
          {"name": "B", "tag": "Zovozevadu", "active": false},
          {"name": "C", "children": [{"name": "D", "tag": "Zovozevadu"}, {"name": "E", "tag": "Note"}]},
          {"name": "F"}
        ]})");
    }
    int Count(const char* tag) { return engine->GetWorld().CountTagged(tag); }
};

TEST_F(CountTagged, CountsActiveInactiveAndChildObjectsOfThatTagOnly) {
    EXPECT_EQ(Count("Zovozevadu"), 3);
    EXPECT_EQ(Count("Note"), 1);
    EXPECT_EQ(Count("Player"), 0);
    EXPECT_EQ(Count(""), 0) << "untagged objects are not a tag";
}

TEST_F(CountTagged, FollowsRetagsCopiesAndDestructionAtTheEndOfTheFrame) {
    Object("F")->SetTag("Zovozevadu");
    Object("A")->SetTag("Note");
    EXPECT_EQ(Count("Zovozevadu"), 3);
    EXPECT_EQ(Count("Note"), 2);

    Value v;
    std::string error;
    ASSERT_TRUE(ParseValue(R"({"name": "Copy", "tag": "Zovozevadu", "children": [{"name": "Face", "tag": "Zovozevadu"}]})",
                           v, error)) << error;
    engine->GetAssets().AddTemplate("copy", v);
    std::string problem;
    const TemplateAsset* t = engine->GetAssets().FindTemplate("copy", problem);
    ASSERT_NE(t, nullptr) << problem;
    ASSERT_NE(engine->Instantiate(*t, {}, {}), nullptr);
    EXPECT_EQ(Count("Zovozevadu"), 5);

    engine->GetWorld().Destroy(*Object("C"));
    EXPECT_EQ(Count("Zovozevadu"), 5) << "still there until the frame ends";
    Frames(1);
    EXPECT_EQ(Count("Zovozevadu"), 4);
    EXPECT_EQ(Count("Note"), 1);
}

}  // namespace
}  // namespace nw::test
