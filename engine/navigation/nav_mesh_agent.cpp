// The agent talks to the running engine's navigation world; without one it stays off the mesh.
#include "engine/navigation/navigation_world.h"
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace nw {

NavMeshAgent::~NavMeshAgent() {
    if (NavigationWorld* w = NavigationWorld::Current(); w && registered_) w->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    if (NavigationWorld* w = NavigationWorld::Current()) w->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationWorld* w = NavigationWorld::Current()) w->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (NavigationWorld* w = NavigationWorld::Current(); w && registered_) return w->SetDestination(*this, target);
    ++refused_;
    status_ = NavMeshPathStatus::Invalid;
    return false;
}

float NavMeshAgent::RemainingDistance() const {
    NavigationWorld* w = NavigationWorld::Current();
    return w && registered_ ? w->RemainingDistance(*this) : 0;
}

void NavMeshAgent::ResetPath() {
    if (NavigationWorld* w = NavigationWorld::Current(); w && registered_) {
        w->ResetPath(*this);
        return;
    }
    hasDestination_ = false;
    arrived_ = false;
    status_ = NavMeshPathStatus::None;
}

bool NavMeshAgent::Warp(Vec3 position) {
    NavigationWorld* w = NavigationWorld::Current();
    return w && registered_ && w->Warp(*this, position);
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    // The crowd searches around an agent in proportion to its radius and moves it by its speed:
    // bounded here, and clamped to the same bounds when the game sets them at run time.
    NW_FIELD(t, speed, Range(0, kMaxAgentSpeed));
    NW_FIELD(t, acceleration, Range(0, kMaxAgentAcceleration));
    NW_FIELD(t, angularSpeed, Range(0, 100000));
    NW_FIELD(t, stoppingDistance, Range(0, 1000));
    NW_FIELD(t, radius, Range(kMinAgentSize, kMaxAgentRadius));
    NW_FIELD(t, height, Range(kMinAgentSize, kMaxAgentHeight));
    NW_FIELD(t, isStopped);
    NW_FIELD(t, obstacleAvoidanceType);
    NW_METHOD(t, Stop);
    NW_METHOD(t, Resume);
    NW_METHOD(t, ResetPath);
}

}  // namespace nw
