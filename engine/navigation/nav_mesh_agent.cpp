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
    NW_FIELD(t, speed);
    NW_FIELD(t, acceleration);
    NW_FIELD(t, angularSpeed);
    NW_FIELD(t, stoppingDistance);
    NW_FIELD(t, radius);
    t.Rule("radius", "must be above 0", [](const NavMeshAgent& a) { return a.radius > 0; });
    NW_FIELD(t, height);
    t.Rule("height", "must be above 0", [](const NavMeshAgent& a) { return a.height > 0; });
    NW_FIELD(t, isStopped);
    NW_METHOD(t, Stop);
    NW_METHOD(t, Resume);
    NW_METHOD(t, ResetPath);
}

}  // namespace nw
