// The platform functions components call, answered by the running engine.
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/object_access.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/value.h"

// POSIX leaves this declaration to the program; OpenURL passes it on so that the child inherits
// the game's environment.
extern char** environ;

namespace nw {

namespace {
// Whatever goes through E() or W() needs a running engine; only detail::Resolve below copes with
// there being none.
Engine& E() { return Engine::Current(); }
World& W() { return E().GetWorld(); }
}  // namespace

// ---- handles and registries ----

void* detail::Resolve(Handle h, TypeId type) {
    // Handles may be resolved while no engine exists; they then give null.
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetWorld().Resolve(h, type) : nullptr;
}

// The span owns nothing, so do not keep it across changes to the world's components.
std::span<Component* const> detail::ComponentsOfType(TypeId type) { return W().ComponentsOfType(type); }

// ---- GameObject ----

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) { W().SetTag(*this, std::move(tag)); }

// Walks up to the root on each call, so one inactive ancestor is enough to make the whole subtree
// inactive, whatever the object's own flag says.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) { W().SetActive(*this, active); }

// Matches the exact type id, so asking for a base type does not find a derived component. With
// several of one type, the first in components_ wins.
Component* GameObject::GetComponentOfType(TypeId type) const {
    for (const auto& c : components_) {
        if (c->Type().id == type) return c.get();
    }
    return nullptr;
}

// Matches one path segment per level, starting at the direct children. For "Arm/Hand" the head is
// "Arm" and the rest goes to that child. If two children are called "Arm" and only the second has
// a "Hand", the first search returns null and the loop goes on to the second.
GameObject* GameObject::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Names are joined root first and not escaped; FindChild splits at every slash, so it cannot find
// an object whose own name holds one.
std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// ---- Transform ----

Vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is exact only while rotated children sit
    // under uniform scales. Parent (2,1,1) and local (3,1,1) give (6,1,1).
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
}

// Nothing is cached: each level asks its parent for position, rotation and scale again, so deep
// hierarchies cost more per call.
Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// The order is scale, rotate, move. At position (10,0,0), unrotated and with scale 2, the local
// point (1,0,0) lands at (12,0,0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    Vec3 s = p->LossyScale();
    // An axis scaled to nearly zero is divided by 1 instead, which keeps the stored position
    // finite. TransformPoint multiplies by that scale again, so the wanted coordinate cannot be
    // reached on such an axis.
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    // Undoes the parent's TransformPoint backwards: move, rotation, then scale. For a parent at
    // (10,0,0) with scale 2, world (12,0,0) becomes (2,0,0) and then local (1,0,0).
    Vec3 local = p->Rotation().Inverse() * (world - p->Position());
    localPosition_ = {local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)};
}

Quat Transform::Rotation() const {
    Transform* p = Parent();
    // Normalized at each level so that rounding does not build up along the chain.
    return p ? (p->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    // The inverse goes on the left because Rotation() has the parent on the left; swapping them
    // gives a different rotation.
    localRotation_ = p ? (p->Rotation().Inverse() * q).Normalized() : q.Normalized();
}

void Transform::Rotate(Vec3 axis, float degrees) {
    // Multiplying on the right turns about the object's own axis, not the parent's.
    localRotation_ = (localRotation_ * Quat::AngleAxis(degrees, axis)).Normalized();
}

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent) {
    // The world pose must be read before Reparent, since afterwards the same getters answer
    // through the new parent. The local scale is not adjusted, so the world scale may change.
    Vec3 pos = Position();
    Quat rot = Rotation();
    W().Reparent(*owner_, parent ? &parent->GetGameObject() : nullptr);
    SetPosition(pos);
    SetRotation(rot);
}

// ---- Component ----

Component::~Component() = default;

void Component::SetEnabled(bool enabled) { W().SetComponentEnabled(*this, enabled); }

void Component::Invoke(std::string_view method, float delaySeconds) {
    // A single call is scheduled as a repeating one with period 0, so both share the method check
    // below.
    InvokeRepeating(method, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds) {
    // The name is looked up in the component's type when scheduling. An unknown method, or one
    // that takes an argument, is logged and nothing is scheduled.
    const MethodInfo* m = type_->FindMethod(method);
    if (!m || !m->argType.empty()) {
        E().GetLog().Write(Log::Level::Error, owner_->Path() + ":" + type_->name + " has no method \"" +
                                                  std::string(method) + "\" without argument to schedule");
        return;
    }
    // The scheduler takes an absolute due time on the game clock: at game time 12 a delay of 0.5
    // is due at 12.5. WaitRealtime does the same on the realtime clock.
    E().GetScheduler().Invoke(*this, *m, E().GetClock().gameTime + firstDelaySeconds, periodSeconds);
}

void Component::CancelInvoke(std::string_view method) { E().GetScheduler().Cancel(handle_, method); }

void Component::CancelInvoke() { E().GetScheduler().CancelAll(handle_); }

bool Component::IsInvoking(std::string_view method) const {
    return E().GetScheduler().IsInvoking(handle_, method);
}

void Component::WaitRealtime(float seconds, std::function<void()> then) {
    E().GetScheduler().WaitRealtime(*this, E().GetClock().realtime + seconds, std::move(then));
}

void Component::WaitUntil(std::function<bool()> done, std::function<void()> then) {
    E().GetScheduler().WaitUntil(*this, std::move(done), std::move(then));
}

void Component::StopSequences() { E().GetScheduler().StopSequences(handle_); }

void Component::ReportAuthoringError(std::string_view field, std::string_view problem) const {
    int index = type_->FieldIndex(field);
    // One bit per field: index 3 uses bit 3, index 67 shares it, and a field the type does not
    // know takes bit 63.
    uint64_t bit = uint64_t{1} << (static_cast<unsigned>(index < 0 ? 63 : index) % 64);
    // Keeps a check that runs every frame from flooding the log. A later, different problem with
    // the same field stays silent too.
    if (reportedFields_ & bit) return;
    reportedFields_ |= bit;
    E().GetLog().Write(Log::Level::Error, "scene \"" + E().SceneName() + "\": object \"" + owner_->Path() +
                                              "\", component " + type_->name + ", field " +
                                              std::string(field) + ": " + std::string(problem));
}

// ---- Scene ----

Component* Scene::FindFirstOfType(TypeId type) { return W().FindFirstOfType(type); }

void Scene::FindAllOfType(TypeId type, std::vector<Component*>& out) {
    // Cleared first, so callers can reuse one vector. The filter looks at the object only: a
    // disabled component on an active object is still listed.
    out.clear();
    for (Component* c : W().ComponentsOfType(type)) {
        if (c->GetGameObject().ActiveInHierarchy()) out.push_back(c);
    }
}

GameObject* Scene::FindWithTag(std::string_view tag) { return W().FindWithTag(tag); }
GameObject* Scene::Find(std::string_view path) { return W().Find(path); }

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
    return E().Instantiate(tmpl, position, rotation);
}

void Scene::Destroy(GameObject& obj) { W().Destroy(obj); }
void Scene::DontDestroyOnLoad(GameObject& obj) { W().MarkPersistent(obj); }
int Scene::ObjectCount() { return W().ObjectCount(); }

// ---- Time ----

float Time::GameTime() { return static_cast<float>(E().GetClock().gameTime); }
float Time::DeltaTime() { return E().GetClock().deltaTime; }
float Time::UnscaledDeltaTime() { return E().GetClock().unscaledDeltaTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(E().GetClock().realtime); }
float Time::FixedDeltaTime() { return E().GetClock().fixedDeltaTime; }
int Time::FrameCount() { return E().GetClock().frameCount; }
float Time::TimeScale() { return E().GetClock().timeScale; }

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused too. A refused
    // value leaves the old scale in force.
    if (!(scale >= 0) || std::isinf(scale)) {
        E().GetLog().Write(Log::Level::Error, "time scale must be 0 or more");
        return;
    }
    E().GetClock().timeScale = scale;
}

// ---- Input ----

float Input::GetAxis(std::string_view name) { return E().GetInput().Axis(name); }
bool Input::GetButton(std::string_view name) { return E().GetInput().Button(name); }
bool Input::GetButtonDown(std::string_view name) { return E().GetInput().ButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return E().GetInput().ButtonUp(name); }
std::span<const std::string> Input::GetJoystickNames() { return E().GetInput().Gamepads(); }
int Input::TouchCount() { return static_cast<int>(E().GetInput().Touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = E().GetInput().Touches();
    // An index outside the current touches gives a default Touch rather than reading past the
    // list.
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return {};
    return t[static_cast<size_t>(index)];
}

Vec2 Input::MousePosition() { return E().GetInput().Mouse(); }

// ---- Prefs ----

int Prefs::GetInt(std::string_view key, int defaultValue) { return E().GetPrefs().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return E().GetPrefs().GetFloat(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) { E().GetPrefs().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { E().GetPrefs().SetFloat(key, value); }

// ---- Application ----

void Application::LoadScene(std::string_view sceneName) { E().RequestScene(sceneName); }
int Application::ActiveSceneBuildIndex() { return E().BuildIndex(); }
const std::string& Application::ActiveSceneName() { return E().SceneName(); }
void Application::Quit() { E().Quit(); }

const std::string& Application::Version() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::string version = NW_VERSION;
    return version;
}

namespace {
// Only a plain web address may leave the game: http or https, a host, and no characters that
// could be read as anything but one address.
bool IsWebAddress(std::string_view url) {
    // Ignores case in the address only; the prefix must be given in lower case. The cast matters
    // because tolower is undefined for negative char values.
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    size_t rest;
    // The offset at which the host begins, that is, the length of the matched prefix.
    if (startsWith("https://")) rest = 8;
    else if (startsWith("http://")) rest = 7;
    else return false;
    if (url.size() > 2048) return false;
    // A host: what comes before the path, query or fragment, less any user and port.
    std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // The user part goes first because it may hold a colon of its own: "user:pw@host:8080" becomes
    // "host:8080" here and "host" on the next line. Cutting at the colon first would leave "user".
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    // A bracketed IPv6 host has colons inside it, so it is left whole.
    if (!host.starts_with('[')) host = host.substr(0, host.find(':'));
    // Also catches an address with only a user or a port where the host belongs.
    if (host.empty()) return false;
    // Checks the whole address, path and query included: spaces, control characters, quotes and
    // backslashes are refused anywhere.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}
}  // namespace

bool Application::OpenURL(std::string_view url) {
    Engine& e = E();
    if (!IsWebAddress(url)) {
        // Quoted with escapes: a refused address may carry control characters meant for the terminal.
        e.GetLog().Write(Log::Level::Warning, "OpenURL refused an address that is not a plain http or https address: " +
                                                  FormatValue(Value(url.substr(0, 200))));
        return false;
    }
    // Recorded before anything is started, so the list holds accepted requests, including those
    // whose start fails below.
    e.openedUrls.emplace_back(url);
    if (e.Options().headless) return true;  // headless runs record the request only
    // The address is one argument of xdg-open, started directly: no shell ever reads it.
    std::string address(url);
    // argv takes writable, null-terminated strings, which neither a literal nor a string_view
    // provides, hence the local copies. The final nullptr ends the list.
    char prog[] = "xdg-open";
    char* argv[] = {prog, address.data(), nullptr};
    pid_t pid;
    // Searches PATH for the program and returns an error number, 0 meaning it was started; errno
    // is not the place to look.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        e.GetLog().Write(Log::Level::Warning, "OpenURL: xdg-open could not be started");
        return false;
    }
    // Reap it without waiting for the browser: xdg-open returns once it has handed over.
    int status;
    waitpid(pid, &status, WNOHANG);
    // True means that the opener was started, not that a page was shown.
    return true;
}

void Application::Vibrate() { ++E().vibrations; }
bool Application::IsHeadless() { return E().Options().headless; }

// The nw:: is needed: inside this function a bare Log means the function itself.
void Debug::Log(std::string_view line) { E().GetLog().Write(nw::Log::Level::Info, line); }
void Debug::LogWarning(std::string_view line) { E().GetLog().Write(nw::Log::Level::Warning, line); }

// ---- audio ----

float AudioListener::Volume() { return E().listenerVolume; }
// Held between 0 and 1, so 1.5 is stored as 1.
void AudioListener::SetVolume(float volume) { E().listenerVolume = Clamp01(volume); }

}  // namespace nw
