// Component (platform/scene.h): enabling, scheduling by name and by member pointer, waiting
// sequences, the required-field guard and the one-line authoring report, answered by the
// running core.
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
    if (!m || !m->run) {
        C().GetLog().Write(Log::Level::Error, owner_->Path() + ":" + type_->name + " has no method \"" +
                                                  std::string(method) + "\" without argument to schedule");
        return;
    }
    ScheduleCall(m->id, m->run, firstDelaySeconds, periodSeconds);
}

void Component::ScheduleCall(MemberId method, void (*run)(Component&), float firstDelaySeconds,
                             float periodSeconds) {
    Core& core = C();
    core.GetScheduler().Invoke(*this, method, run, core.GetClock().gameTime + firstDelaySeconds, periodSeconds);
}

// A name no registered method carries can have no pending call: by-name calls need the
// registration, and typed calls of unregistered methods have no name.
void Component::CancelInvoke(std::string_view method) {
    if (const MethodInfo* m = type_->FindMethod(method)) CancelCall(m->id);
}

void Component::CancelInvoke() { C().GetScheduler().CancelAll(handle_); }

bool Component::IsInvoking(std::string_view method) const {
    const MethodInfo* m = type_->FindMethod(method);
    return m && IsCalling(m->id);
}

void Component::CancelCall(MemberId method) { C().GetScheduler().Cancel(handle_, method); }

bool Component::IsCalling(MemberId method) const { return C().GetScheduler().IsInvoking(handle_, method); }

void Component::WaitRealtime(float seconds, std::function<void()> then) {
    Core& core = C();
    core.GetScheduler().WaitRealtime(*this, core.GetClock().realtime + seconds, std::move(then));
}

void Component::WaitUntil(std::function<bool()> done, std::function<void()> then) {
    C().GetScheduler().WaitUntil(*this, std::move(done), std::move(then));
}

void Component::StopSequences() { C().GetScheduler().StopSequences(handle_); }

void Component::ReportUnset(MemberId field) const {
    // Called every frame while the field stays unset: the lookup is by pointer and the line is
    // built only the first time.
    const FieldInfo* f = type_->FindField(field);
    if (!f) {
        ReportAt(-1, "(unregistered field)", "is required but not registered");
        return;
    }
    ReportAt(static_cast<int>(f - type_->fields.data()), f->name,
             f->requiredProblem.empty() ? std::string_view("is not set") : std::string_view(f->requiredProblem));
}

void Component::ReportAuthoringError(std::string_view field, std::string_view problem) const {
    ReportAt(type_->FieldIndex(field), field, problem);
}

void Component::ReportAt(int fieldIndex, std::string_view field, std::string_view problem) const {
    uint64_t bit = uint64_t{1} << (static_cast<unsigned>(fieldIndex < 0 ? 63 : fieldIndex) % 64);
    if (reportedFields_ & bit) return;
    reportedFields_ |= bit;
    Core& core = C();
    core.GetLog().Write(Log::Level::Error, "scene \"" + core.SceneName() + "\": object \"" + owner_->Path() +
                                               "\", component " + type_->name + ", field " + std::string(field) +
                                               ": " + std::string(problem));
}

}  // namespace nw
