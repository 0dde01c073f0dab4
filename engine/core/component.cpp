// Component (platform/scene.h): enabling, by-name scheduling, waiting sequences and the one-line
// authoring report, answered by the running core.
#include "engine/core/core.h"
#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

namespace {
Core& C() { return Core::Current(); }
}  // namespace

Component::~Component() = default;

void Component::SetEnabled(bool enabled) { C().GetWorld().SetComponentEnabled(*this, enabled); }

void Component::Invoke(std::string_view method, float delaySeconds) {
    InvokeRepeating(method, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds) {
    const MethodInfo* m = type_->FindMethod(method);
    Core& core = C();
    if (!m || !m->argType.empty()) {
        core.GetLog().Write(Log::Level::Error, owner_->Path() + ":" + type_->name + " has no method \"" +
                                                   std::string(method) + "\" without argument to schedule");
        return;
    }
    core.GetScheduler().Invoke(*this, *m, core.GetClock().gameTime + firstDelaySeconds, periodSeconds);
}

void Component::CancelInvoke(std::string_view method) { C().GetScheduler().Cancel(handle_, method); }

void Component::CancelInvoke() { C().GetScheduler().CancelAll(handle_); }

bool Component::IsInvoking(std::string_view method) const { return C().GetScheduler().IsInvoking(handle_, method); }

void Component::WaitRealtime(float seconds, std::function<void()> then) {
    Core& core = C();
    core.GetScheduler().WaitRealtime(*this, core.GetClock().realtime + seconds, std::move(then));
}

void Component::WaitUntil(std::function<bool()> done, std::function<void()> then) {
    C().GetScheduler().WaitUntil(*this, std::move(done), std::move(then));
}

void Component::StopSequences() { C().GetScheduler().StopSequences(handle_); }

void Component::ReportAuthoringError(std::string_view field, std::string_view problem) const {
    int index = type_->FieldIndex(field);
    uint64_t bit = uint64_t{1} << (static_cast<unsigned>(index < 0 ? 63 : index) % 64);
    if (reportedFields_ & bit) return;
    reportedFields_ |= bit;
    Core& core = C();
    core.GetLog().Write(Log::Level::Error, "scene \"" + core.SceneName() + "\": object \"" + owner_->Path() +
                                               "\", component " + type_->name + ", field " + std::string(field) +
                                               ": " + std::string(problem));
}

}  // namespace nw
