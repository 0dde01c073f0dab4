// Whether an object is active in the hierarchy is kept rather than walked up the parents on each
// question: every switch and every change of parent, however deep, must reach everything below.
#include <functional>
#include <string>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The answer walked afresh up the parents, as the kept flag must give.
bool Walked(const GameObject& o) {
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        if (!t->GetGameObject().ActiveSelf()) return false;
    }
    return true;
}

class ActiveInHierarchy : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [
            {"name": "Root", "children": [
                {"name": "Arm", "children": [{"name": "Hand", "children": [{"name": "Finger"}]}]}]},
            {"name": "Shelf", "active": false, "children": [{"name": "Box"}]}
        ]})");
    }
    GameObject& O(const char* path) { return *Object(path); }
};

TEST_F(ActiveInHierarchy, FollowsEverySwitchAndEveryNewParent) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* probe;  // the deepest object the change reaches, as it is then found
        bool active;
    } cases[] = {
        {"the root goes off", [this] { O("Root").SetActive(false); }, "Root/Arm/Hand/Finger", false},
        {"the middle goes off under an inactive root", [this] { O("Root/Arm").SetActive(false); }, "Root/Arm/Hand/Finger", false},
        {"the root comes back, the middle still off", [this] { O("Root").SetActive(true); }, "Root/Arm/Hand/Finger", false},
        {"the middle comes back", [this] { O("Root/Arm").SetActive(true); }, "Root/Arm/Hand/Finger", true},
        {"the hand goes under the inactive shelf",
         [this] { O("Root/Arm/Hand").GetTransform().SetParent(&O("Shelf").GetTransform()); }, "Shelf/Hand/Finger", false},
        {"the shelf comes on", [this] { O("Shelf").SetActive(true); }, "Shelf/Hand/Finger", true},
        {"the shelf goes off again", [this] { O("Shelf").SetActive(false); }, "Shelf/Box", false},
        {"the hand becomes a root", [this] { O("Shelf/Hand").GetTransform().SetParent(nullptr); }, "Hand/Finger", true},
        {"the finger goes off itself", [this] { O("Hand/Finger").SetActive(false); }, "Hand/Finger", false},
    };
    for (const Case& c : cases) {
        c.change();
        const GameObject* probe = Object(c.probe);
        ASSERT_NE(probe, nullptr) << c.what;
        EXPECT_EQ(probe->ActiveInHierarchy(), c.active) << c.what;
        for (const char* path : {"Root", "Root/Arm", "Shelf", "Shelf/Box", c.probe}) {
            if (const GameObject* o = Object(path)) {
                EXPECT_EQ(o->ActiveInHierarchy(), Walked(*o)) << c.what << ": " << path;
            }
        }
    }
}

}  // namespace
}  // namespace nw::test
