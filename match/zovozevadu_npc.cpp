/*
 * Drives one figure from creation to removal. Awake checks that it stands on the navigation mesh;
 * Start picks its behaviour, schedules its removal and applies the difficulty card; Update repeats
 * the mesh check, then chases or turns. Touching the player switches it to staring through
 * finalBehaviour and catchPalyer, and the start code respects that flag because the touch can come
 * first.
 */
#include "match/zovozevadu_npc.h"

#include "match/tags.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "player/npc_foot_step_system.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {
constexpr float kRunDampTime = 0.1f;  // seconds for "Run" to follow the agent's speed
constexpr float kTurnRate = 5;        // fraction of the remaining turn closed per second
}  // namespace

ZovozevaduNpc::ZovozevaduNpc() : key(prefkeys::kNpcZovozevaduLevel.key) {}

void ZovozevaduNpc::Awake() { CheckNavMeshState(); }

void ZovozevaduNpc::Start() {
    CheckMyComponents();
    CheckVidadudStatus();
}

void ZovozevaduNpc::Update() {
    CheckNavMeshState();
    CheckBehaviourSatus();
}

// Runs at creation and again every frame, so a figure that loses the mesh later is removed too.
// Without an agent there is nothing to ask, and the figure stays.
void ZovozevaduNpc::CheckNavMeshState() {
    NavMeshAgent* a = Require<&ZovozevaduNpc::agent>();
    if (!a) return;
    // Off the mesh the figure could never reach anyone; it goes at the end of this frame.
    if (!a->IsOnNavMesh()) Scene::Destroy(GetGameObject());
}

void ZovozevaduNpc::CheckMyComponents() {
    if (GameObject* p = Scene::FindWithTag(tags::kPlayer)) {
        player = Ref<Transform>(p->GetTransform());
    } else {
        ReportAuthoringError("player", "no object tagged \"Player\" in the scene");
    }

    if (Require<&ZovozevaduNpc::posibilities>() && !catchPalyer) {
        // A figure that touched the player before its first frame keeps staring at him.
        int i = Random::Range(0, static_cast<int>(posibilities.size()));
        // The index must stay below the list's size. With searchPlayer listed twice beside one
        // lookAt, the chase comes up two times in three.
        finalBehaviour = posibilities[static_cast<size_t>(i)];
    }

    playerStats = Ref<PlayerStatus>(Scene::FindFirst<PlayerStatus>());
    if (PlayerStatus* s = playerStats.Get()) {
        s->GetVidadudFace();
    } else {
        ReportAuthoringError("playerStats", "no PlayerStatus in the scene");
    }

    // A catch cancels the removal; one that came before this first frame must not be undone.
    if (!catchPalyer) Invoke<&ZovozevaduNpc::DestroyVidadud>(kLifetime);
}

void ZovozevaduNpc::CheckVidadudStatus() {
    // Only this copy is clamped: a stored 57 selects card 40 and a stored -3 selects card 0.
    currentVidadudLevel = ClampVidadudLevel(prefkeys::ReadInt(prefkeys::kNpcZovozevaduLevel));
    VidadudExperience* card = VidadudCard(levels, currentVidadudLevel);
    // Leaves before anything is changed, so the figure keeps the speeds its components already
    // had.
    if (!card) {
        ReportAuthoringError("levels", "must hold 41 cards");
        return;
    }
    finalVidadudExperience = card;

    // CheckNavMeshState already reports a missing agent, so this lookup stays quiet.
    if (NavMeshAgent* a = agent.Get()) a->speed = card->speedWalkProgress;
    if (Animator* an = Require<&ZovozevaduNpc::anim>()) an->speed = card->animatorSpeed;
    if (auto* steps = GetComponent<NpcFootStepSystem>()) {
        steps->footStepSpeed = card->footSpeedProgress;
    } else {
        ReportAuthoringError("NpcFootStepSystem", "the figure carries no NpcFootStepSystem");
    }
    // The materials are shared, so figures using the same one all show the colour written last.
    // Null entries are skipped.
    for (Material* m : mats) {
        if (m) m->SetColor(emisionName, card->matColorProgress);
    }
}

void ZovozevaduNpc::CheckBehaviourSatus() {
    Transform* target = player.Get();
    if (target) {
        // The destination is renewed each frame because the player moves; the flag keeps a caught
        // figure from being sent off again.
        if (finalBehaviour == searchPlayerMode::searchPlayer && !catchPalyer) {
            // Refused while off the mesh; the figure is removed at the end of this frame anyway.
            if (NavMeshAgent* a = agent.Get()) a->SetDestination(target->Position());
        }
        if (finalBehaviour == searchPlayerMode::lookAt) TurnTowardsPlayer(*target);
    }

    NavMeshAgent* a = agent.Get();
    Animator* an = anim.Get();
    // Uses the agent's actual velocity, not the card's speed, so the animation also slows when the
    // agent does.
    if (a && an) an->SetFloat("Run", a->Velocity().Length(), kRunDampTime, Time::DeltaTime());
}

void ZovozevaduNpc::TurnTowardsPlayer(const Transform& target) {
    Transform& self = GetTransform();
    Vec3 n = (target.Position() - self.Position()).Normalized();
    // Dropping the height difference makes the figure turn about the vertical only, without
    // leaning towards a higher or lower player.
    Vec3 flat{n.x, 0, n.z};
    // Straight above or below there is no heading to turn to; keep the current one.
    if (flat.SqrLength() <= 0) return;
    Quat look = Quat::LookRotation(flat, Vec3::Up());
    // Closes a share of the remaining angle: at 0.02 s a tenth, so 90 degrees becomes 81, then
    // 72.9.
    self.SetRotation(Quat::Slerp(self.Rotation(), look, Time::DeltaTime() * kTurnRate));
}

void ZovozevaduNpc::DestroyVidadud() { Scene::Destroy(GetGameObject()); }

void ZovozevaduNpc::OnTriggerEnter(Collider& other) {
    GameObject& o = other.GetGameObject();
    if (o.CompareTag(tags::kPlayer)) {
        if (NavMeshAgent* a = agent.Get()) a->Stop();
        if (Animator* an = anim.Get()) an->SetTrigger("Scream");
        finalBehaviour = searchPlayerMode::lookAt;
        // Tells a Start that has yet to run neither to pick another behaviour nor to schedule the
        // removal.
        catchPalyer = true;
        if (GameObject* s = Require<&ZovozevaduNpc::screamerSound>()) s->SetActive(true);
        // Covers a touch after Start, when the removal is already scheduled.
        CancelInvoke<&ZovozevaduNpc::DestroyVidadud>();
    }
    if (o.CompareTag(tags::kChrouchZone)) {
        if (Animator* an = anim.Get()) an->SetBool("isCrouching", true);
    }
}

void ZovozevaduNpc::OnTriggerExit(Collider& other) {
    if (!other.GetGameObject().CompareTag(tags::kChrouchZone)) return;
    if (Animator* an = anim.Get()) an->SetBool("isCrouching", false);
}

void ZovozevaduNpc::OnDestroy() {
    // If the figure goes before its Start, playerStats is still unset, so DeleteVidadudFace is not
    // called without an earlier GetVidadudFace.
    if (PlayerStatus* s = playerStats.Get()) s->DeleteVidadudFace();
}

void ZovozevaduNpc::Reflect(TypeBuilder<ZovozevaduNpc>& t) {
    NW_FIELD(t, anim, Required("needs the figure's Animator"));
    NW_FIELD(t, agent, Required("needs the NavMeshAgent that moves the figure"));
    NW_FIELD(t, finalBehaviour);
    NW_FIELD(t, posibilities, Required());
    NW_FIELD(t, catchPalyer, FieldAccess::Runtime);
    NW_FIELD(t, player, FieldAccess::Runtime);
    NW_FIELD(t, playerStats, FieldAccess::Runtime);
    NW_FIELD(t, screamerSound, Required("needs the inactive scream object"));
    NW_FIELD(t, mats);
    NW_FIELD(t, emisionName);
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, currentVidadudLevel, FieldAccess::Runtime);
    NW_FIELD(t, finalVidadudExperience, FieldAccess::Runtime);
    NW_FIELD(t, levels);
    t.Rule("levels", "must hold 41 cards", [](const ZovozevaduNpc& c) {
        // Extra cards are accepted, but a null entry fails the rule wherever it stands, even past
        // the last level.
        if (c.levels.size() < static_cast<size_t>(kVidadudLevelCount)) return false;
        for (const VidadudExperience* card : c.levels) {
            if (!card) return false;
        }
        return true;
    });
    NW_METHOD(t, CheckNavMeshState);
    NW_METHOD(t, CheckMyComponents);
    NW_METHOD(t, CheckVidadudStatus);
    NW_METHOD(t, CheckBehaviourSatus);
    NW_METHOD(t, DestroyVidadud);
}

}  // namespace nw
