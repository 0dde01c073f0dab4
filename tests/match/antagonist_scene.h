// A small walkable world for the antagonist's tests: a flat 40 x 40 m ground with a navigation
// mesh, a player, and a template of the figure built like the game's one (agent, trigger
// capsule, animator, footsteps, face and scream children).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/zovozevadu_npc.h"
#include "player/npc_foot_step_system.h"
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {

inline constexpr const char* kLevelKey = "Assembly_NPC_Zovozevadu_Level";

// Where each copy of the figure was made, before its agent could move it.
struct SpawnRecord {
    Vec3 position;
    Quat rotation;
};
inline std::vector<SpawnRecord> g_spawns;

class SpawnProbe : public Component {
public:
    void Awake() override { g_spawns.push_back({GetTransform().Position(), GetTransform().Rotation()}); }
    static void Reflect(TypeBuilder<SpawnProbe>&) {}
};

class AntagonistWorld : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<SpawnProbe>("SpawnProbe");
        g_spawns.clear();
        EngineTest::SetUp();
        engine->GetAssets().Add<Material>("figure skin").SetColor("_EmissionColor", {0, 0, 0, 1});
        engine->GetAssets().Add<Material>("figure eyes").SetColor("_EmissionColor", {0, 0, 0, 1});
        UseModes(R"(["nothing"])");
    }

    // Rebuilds the figure's template with these `posibilities` (JSON array text).
    void UseModes(std::string_view modes, std::string_view levels = R"("zovozevadu_levels")") {
        std::string json = R"({
          "name": "Zovozevadu", "tag": "Zovozevadu",
          "components": [
            {"type": "SpawnProbe"},
            {"type": "NavMeshAgent", "speed": 3.5, "acceleration": 40, "angularSpeed": 720},
            {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 0.5, "height": 2},
            {"type": "Animator"},
            {"type": "NpcFootStepSystem", "anim": "."},
            {"type": "ZovozevaduNpc", "anim": ".", "agent": ".", "screamerSound": "Scream",
             "mats": ["figure skin", "figure eyes"], "emisionName": "_EmissionColor",
             "posibilities": )" + std::string(modes) + R"(, "levels": )" + std::string(levels) + R"(}
          ],
          "children": [
            {"name": "Face", "tag": "Zovozevadu Face", "position": [0, 2.6, 0]},
            {"name": "Scream", "active": false, "components": [{"type": "AudioSource", "playOnAwake": false}]}
          ]})";
        Value v;
        std::string error;
        ASSERT_TRUE(ParseValue(json, v, error)) << error;
        engine->GetAssets().AddTemplate("zovozevadu", v);
    }

    // The ground, its navigation mesh and the player at `player`, plus `extra` objects (JSON
    // object texts, each preceded by a comma).
    void LoadWorld(Vec3 player = {0, 0, 0}, std::string_view extra = "") {
        std::string json = R"({"objects": [
          {"name": "Ground", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
          {"name": "Navigation", "components": [{"type": "NavMeshSurface"}]},
          {"name": "Player", "tag": "Player", "position": [)" +
                           Num(player.x) + ", " + Num(player.y) + ", " + Num(player.z) + R"(],
           "components": [{"type": "CharacterController", "center": [0, 1, 0]}]})" +
                           std::string(extra) + "]}";
        LoadScene(json);
    }

    const Template& FigureTemplate() {
        std::string problem;
        TemplateAsset* t = engine->GetAssets().FindTemplate("zovozevadu", problem);
        EXPECT_NE(t, nullptr) << problem;
        return *t;
    }

    // A copy of the figure made between frames, as the spawner would make it.
    ZovozevaduNpc* Spawn(Vec3 at, Quat rotation = {}) {
        GameObject* o = engine->Instantiate(FigureTemplate(), at, rotation);
        return o ? o->GetComponent<ZovozevaduNpc>() : nullptr;
    }

    // A figure with every part the tests read.
    static bool Complete(const ZovozevaduNpc* npc) {
        return npc && npc->agent.Get() && npc->anim.Get() && npc->screamerSound.Get() &&
               npc->GetComponent<NpcFootStepSystem>();
    }

    // The figures that exist and are not on their way out.
    std::vector<ZovozevaduNpc*> Figures() {
        std::vector<ZovozevaduNpc*> out;
        for (Component* c : engine->GetWorld().ComponentsOfType(TypeIdOf<ZovozevaduNpc>())) {
            if (!c->GetGameObject().IsPendingDestroy()) out.push_back(static_cast<ZovozevaduNpc*>(c));
        }
        return out;
    }

    Transform& PlayerTransform() { return Object("Player")->GetTransform(); }

    static std::string Num(float f) { return std::to_string(f); }
};

}  // namespace nw::test
