// The scene graph: objects with transforms, the component base, handles that never dangle, and
// the scene-wide lookups, copies and destruction that components use.
//
// Ownership: the engine's world owns every object, an object owns its components. A component
// refers to another object or component only through Ref<T>, a handle with a generation: once the
// target is destroyed the Ref reads as empty instead of dangling.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"

namespace nw {

class GameObject;
class Component;
class Transform;
class Collider;
struct TypeInfo;
class Template;
struct PointerEventData;  // platform/ui.h

// Identifies one live object or component. Index 0 is never used, so a default Handle is empty.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};

// A per-type identity without RTTI: the address of a variable that exists once per type.
using TypeId = const void*;
template <class T>
struct TypeTag {
    static constexpr char tag = 0;
};
template <class T>
constexpr TypeId TypeIdOf() {
    return &TypeTag<std::remove_cv_t<T>>::tag;
}

// Identifies one member of a class, a field or a method: the address of a variable that exists
// once per member pointer, so `&MouseLook::Player` names the same member wherever it is written.
struct MemberId {
    const void* tag = nullptr;
    constexpr bool operator==(const MemberId&) const = default;
};
template <auto Member>
struct MemberTag {
    static constexpr char tag = 0;
};
template <auto Member>
constexpr MemberId MemberIdOf() {
    return {&MemberTag<Member>::tag};
}

namespace detail {
// The class and type of a data member pointer.
template <auto M>
struct MemberTraits;
template <class C, class F, F C::*M>
struct MemberTraits<M> {
    using Class = C;
    using FieldType = F;
};

// The class and argument of a method pointer; only methods taking nothing or one argument.
template <auto M>
struct MethodTraits;
template <class C, void (C::*M)()>
struct MethodTraits<M> {
    using Class = C;
    using Arg = void;
};
template <class C, class A, void (C::*M)(A)>
struct MethodTraits<M> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
};

// What a required field holds once set: the target of a Ref, an asset, or an array with entries.
// Other kinds of field cannot be required.
template <class F>
struct RequiredField;

// The live object or component behind `h`, or nullptr when it is gone or of another type.
// `type` nullptr accepts any component; TypeIdOf<GameObject>() asks for an object.
void* Resolve(Handle h, TypeId type);
// Every live component of exactly `type`, in creation order (active objects or not).
std::span<Component* const> ComponentsOfType(TypeId type);
}  // namespace detail

// A non-owning reference that reads as empty once its target is gone.
// Ref<Transform> refers to an object and yields its transform.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);
    Ref(T& target) : Ref(&target) {}

    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    static Ref FromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

private:
    Handle handle_;
};

// Local values are what is kept; world values are derived through the parents and cached until
// this transform or one above it changes, so reading a position costs a comparison.
class Transform {
public:
    Vec3 Position() const { return World().position; }
    void SetPosition(Vec3 p);
    Quat Rotation() const { return World().rotation; }
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    // The scale in world space, ignoring rotation (what a non-rotated hierarchy gives).
    Vec3 LossyScale() const { return World().scale; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        Moved();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    // Turns by `degrees` about `axis` given in the object's own axes.
    void Rotate(Vec3 axis, float degrees);
    // Converts a point from this object's local space to world space.
    Vec3 TransformPoint(Vec3 local) const {
        const WorldPose& w = World();
        return w.position + w.rotation * Vec3::Scale(w.scale, local);
    }
    // Changes whenever the world position, rotation or scale may have changed (this object's own
    // values or a parent's, or the parent itself): equal versions mean nothing moved in between.
    uint32_t WorldVersion() const { return World().version; }

    Transform* Parent() const;
    // Re-parents keeping the world position and rotation; nullptr makes it a root.
    void SetParent(Transform* parent);
    GameObject& GetGameObject() const { return *owner_; }

private:
    friend class GameObject;
    friend struct ObjectAccess;  // a new parent moves the subtree
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
        uint32_t version = 0;
    };
    explicit Transform(GameObject* owner) : owner_(owner) {}
    const WorldPose& World() const {
        if (stale_) Refresh();
        return world_;
    }
    void Refresh() const;
    // This object's world values and those of everything below it are out of date. A stale
    // transform's children are stale too, so the walk stops at the first one already stale.
    void Moved();

    GameObject* owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable WorldPose world_;
    mutable bool stale_ = true;
};

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date as this object or one above it is switched or moves to another parent.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs "at creation" for components never awoken, then "each time enabled";
    // deactivation runs "each time disabled". Both cover the active part of the subtree.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Handle GetHandle() const { return handle_; }

    // The first component of exactly type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponentOfType(TypeIdOf<T>()));
    }
    Component* GetComponentOfType(TypeId type) const;
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }
    std::span<GameObject* const> Children() const { return children_; }
    GameObject* Parent() const { return parent_; }
    // The child (or deeper descendant, "a/b") with that name, or nullptr.
    GameObject* FindChild(std::string_view path) const;
    // "Player/Camera": the names from the root down.
    std::string Path() const;

    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Transform;
    friend struct ObjectAccess;  // the engine's world
    GameObject() : transform_(this) {}
    // After activeSelf_ or parent_ changed: the flag here and below made right again.
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ here and on every parent
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool live_ = false;  // registered in the world (false while a scene is being built)
    Handle handle_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The base of every component. Override only the moments the component uses; the engine walks
// per-frame lists that hold just the components overriding Update / LateUpdate.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // At creation (for an inactive object: when it is first activated), before any Start.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the component's first frame.
    virtual void Start() {}
    virtual void Update() {}
    // After every frame's work.
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void OnDestroy() {}

    // The interface toolkit's events (platform/ui.h). A component says which it takes as a mask
    // of UiEvents bits; an event goes to the object under the pointer (or the selection) and, when
    // none of its components takes it, to the nearest ancestor whose components do.
    virtual uint32_t InterfaceEvents() const { return 0; }
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const { return owner_->GetTransform(); }
    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    Handle GetHandle() const { return handle_; }
    const TypeInfo& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }

    // By-name scheduling on game time (stops while the time scale is 0), for scenes, UI events
    // and scripts. The method must be registered with the component's type and take no argument.
    // Pending calls belong to the component and vanish with it.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float firstDelaySeconds, float periodSeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    // The same calls named by member pointer, `CancelInvoke<&ZovozevaduNpc::DestroyVidadud>()`:
    // a typed call and a by-name call of one registered method are the same pending call.
    template <auto Method>
    void CancelInvoke() {
        CancelCall(MemberIdOf<Method>());
    }
    template <auto Method>
    bool IsInvoking() const {
        return IsCalling(MemberIdOf<Method>());
    }

    // Waiting sequences, checked once per frame after the scheduled calls. WaitRealtime counts
    // real time and so runs on while the game is paused; WaitUntil polls `done` every frame.
    void WaitRealtime(float seconds, std::function<void()> then);
    void WaitUntil(std::function<bool()> done, std::function<void()> then);
    void StopSequences();

    // One log line per component and field for a scene that breaks an authoring rule, naming
    // the object, the component and the field; the caller then skips the action.
    void ReportAuthoringError(std::string_view field, std::string_view problem) const;

protected:
    // A component schedules its own methods by pointer, `Invoke<&LoadingGame::Ready>(seconds)`,
    // so a misspelt method does not compile. The method need not be registered; it is called on
    // this component, which must be of the method's class.
    template <auto Method>
    void Invoke(float delaySeconds) {
        InvokeRepeating<Method>(delaySeconds, 0);
    }
    template <auto Method>
    void InvokeRepeating(float firstDelaySeconds, float periodSeconds);

    // The value of a field registered as required (`NW_FIELD(t, anim, Required("..."))`): the
    // target of a Ref, the asset, or the array when it has entries. Unset, it logs the field's
    // authoring line (once per component and field) and gives nullptr: the caller skips.
    template <auto Field>
    auto Require() const;

private:
    void ScheduleCall(MemberId method, void (*run)(Component&), float firstDelaySeconds,
                      float periodSeconds);
    void CancelCall(MemberId method);
    bool IsCalling(MemberId method) const;
    void ReportUnset(MemberId field) const;
    void ReportAt(int fieldIndex, std::string_view field, std::string_view problem) const;

    friend struct ObjectAccess;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnabledCalled_ = false;  // between OnEnable and OnDisable
    bool startQueued_ = false;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    mutable uint64_t reportedFields_ = 0;  // authoring errors already logged, by field index
};

// Anything a scene names: materials, clips, mixer groups, data assets, templates. Assets live as
// long as the engine, so a plain pointer to one never dangles.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// A template (prefab): a tree of objects kept as data, copied into the world on demand.
class Template : public Asset {};

namespace Scene {
// The first component of exactly type T on an active object of the loaded scenes, or nullptr.
template <class T>
T* FindFirst();
Component* FindFirstOfType(TypeId type);
// Every component of type T on an active object, in creation order, into `out` (cleared first;
// reusing the same vector allocates nothing once it is large enough).
template <class T>
void FindAll(std::vector<T*>& out);
void FindAllOfType(TypeId type, std::vector<Component*>& out);
// The first active object carrying `tag`, or nullptr.
GameObject* FindWithTag(std::string_view tag);
// The object at a path ("Player/Camera") of the loaded scenes, or nullptr.
GameObject* Find(std::string_view path);
// A copy of `tmpl` at a world position and rotation; its components have run "at creation" and
// "each time enabled" when this returns. nullptr (with a log line) when the template cannot be
// built.
GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation);
// Marks `obj` and its subtree for destruction at the end of the frame.
void Destroy(GameObject& obj);
// Keeps a root object (and its subtree) alive across scene changes.
void DontDestroyOnLoad(GameObject& obj);
// How many objects exist (live ones, including inactive).
int ObjectCount();
}  // namespace Scene

// ---- inline and template parts ----

template <class T>
Ref<T>::Ref(T* target) {
    if (!target) return;
    if constexpr (std::is_same_v<T, Transform>) {
        handle_ = target->GetGameObject().GetHandle();
    } else {
        handle_ = target->GetHandle();
    }
}

template <class T>
T* Ref<T>::Get() const {
    if (!handle_) return nullptr;
    if constexpr (std::is_same_v<T, Transform>) {
        auto* obj = static_cast<GameObject*>(detail::Resolve(handle_, TypeIdOf<GameObject>()));
        return obj ? &obj->GetTransform() : nullptr;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return static_cast<GameObject*>(detail::Resolve(handle_, TypeIdOf<GameObject>()));
    } else if constexpr (std::is_same_v<T, Component>) {
        return static_cast<Component*>(detail::Resolve(handle_, nullptr));
    } else {
        return static_cast<T*>(static_cast<Component*>(detail::Resolve(handle_, TypeIdOf<T>())));
    }
}

template <auto Method>
void Component::InvokeRepeating(float firstDelaySeconds, float periodSeconds) {
    using Traits = detail::MethodTraits<Method>;
    using C = typename Traits::Class;
    static_assert(std::is_base_of_v<Component, C>, "only a component's own methods are scheduled");
    static_assert(std::is_void_v<typename Traits::Arg>, "a scheduled method takes no argument");
    ScheduleCall(MemberIdOf<Method>(), [](Component& c) { (static_cast<C&>(c).*Method)(); },
                 firstDelaySeconds, periodSeconds);
}

namespace detail {
template <class T>
struct RequiredField<Ref<T>> {
    static constexpr std::string_view kUnset = "must be set";
    static T* Value(const Ref<T>& r) { return r.Get(); }
};
template <class T>
struct RequiredField<T*> {
    static constexpr std::string_view kUnset = "must be set";
    static T* Value(T* p) { return p; }
};
template <class E>
struct RequiredField<std::vector<E>> {
    static constexpr std::string_view kUnset = "must hold at least one entry";
    static const std::vector<E>* Value(const std::vector<E>& v) { return v.empty() ? nullptr : &v; }
};
}  // namespace detail

template <auto Field>
auto Component::Require() const {
    using Traits = detail::MemberTraits<Field>;
    using C = typename Traits::Class;
    static_assert(std::is_base_of_v<Component, C>, "only a component's own fields are required");
    auto value = detail::RequiredField<typename Traits::FieldType>::Value(static_cast<const C*>(this)->*Field);
    if (!value) ReportUnset(MemberIdOf<Field>());
    return value;
}

namespace Scene {
template <class T>
T* FindFirst() {
    return static_cast<T*>(FindFirstOfType(TypeIdOf<T>()));
}
template <class T>
void FindAll(std::vector<T*>& out) {
    static_assert(std::is_base_of_v<Component, T>);
    out.clear();
    for (Component* c : detail::ComponentsOfType(TypeIdOf<T>())) {
        if (c->GetGameObject().ActiveInHierarchy()) out.push_back(static_cast<T*>(c));
    }
}
}  // namespace Scene

}  // namespace nw
