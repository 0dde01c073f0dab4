/*
 * Folds a run's state into one 64-bit number. StateHash feeds a single running hash in a fixed
 * order: clocks, scene name, the object tree from its roots down, the scheduler's pending work,
 * then the preferences. That order is part of the result, so moving, adding or dropping a value
 * changes the fingerprint of an unchanged state.
 */
#include "engine/app/state_hash.h"

#include <bit>
#include <string_view>

#include "engine/app/engine.h"
#include "platform/reflect.h"

namespace nw {

namespace {

// FNV-1a over a canonical stream: every value goes in with its exact bits, strings with their
// length, so two different states cannot run together into the same bytes.
class Fingerprint {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ULL;
    }
    void U64(uint64_t v) { Bytes(&v, sizeof v); }
    // Widened with its sign, so -1 goes in as eight 0xff bytes.
    void I32(int v) { U64(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    // Bits rather than value: 0.0f and -0.0f give different fingerprints.
    void F32(float v) { U64(std::bit_cast<uint32_t>(v)); }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    void Text(std::string_view s) {
        U64(s.size());
        Bytes(s.data(), s.size());
    }
    void V3(Vec3 v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};

void AddObject(Fingerprint& f, const GameObject& o) {
    f.Text(o.Name());
    f.Text(o.Tag());
    f.I32(o.Layer());
    f.I32(o.ActiveSelf() ? 1 : 0);
    const Transform& t = o.GetTransform();
    f.V3(t.LocalPosition());
    const Quat q = t.LocalRotation();
    f.F32(q.x);
    f.F32(q.y);
    f.F32(q.z);
    f.F32(q.w);
    f.V3(t.LocalScale());
    for (const auto& c : o.Components()) {
        f.Text(c->Type().name);
        f.I32(c->Enabled() ? 1 : 0);
    }
    // The count fixes the tree's shape: without it, A holding B and C would feed the same stream
    // as A holding B holding C.
    f.U64(o.Children().size());
    for (const GameObject* child : o.Children()) AddObject(f, *child);
}

}  // namespace

uint64_t StateHash(Engine& engine) {
    Fingerprint f;
    const Clock& clock = engine.GetClock();
    f.I32(clock.frameCount);
    f.F64(clock.gameTime);
    f.F64(clock.realtime);
    f.F32(clock.timeScale);
    f.Text(engine.SceneName());
    const World& world = engine.GetWorld();
    f.U64(world.Roots().size());
    for (const GameObject* root : world.Roots()) AddObject(f, *root);
    // Pending work by what it belongs to and does, never by address, so the fingerprint of one run
    // can be compared with another's.
    World& live = engine.GetWorld();
    // An owner that no longer resolves still adds two texts, so each entry keeps its layout; the
    // null return tells the caller there is no type to search.
    auto owner = [&](Handle h) {
        const auto* c = static_cast<const Component*>(live.Resolve(h, nullptr));
        f.Text(c ? c->GetGameObject().Path() : std::string("(gone)"));
        f.Text(c ? c->Type().name : std::string());
        return c;
    };
    engine.GetScheduler().ForEachPending(
        [&](Handle h, MemberId method, double due, double period) {
            const Component* c = owner(h);
            const MethodInfo* m = c ? c->Type().FindMethod(method) : nullptr;
            // Also written when the owner is gone.
            f.Text(m ? m->name : std::string("(typed)"));
            f.F64(due);
            f.F64(period);
        },
        [&](Handle h, double dueRealtime) {
            owner(h);
            f.F64(dueRealtime);
        });
    engine.GetPrefs().ForEach([&](std::string_view key, bool isFloat, int i, float x) {
        f.Text(key);
        f.I32(isFloat ? 1 : 0);
        // Both values go in whichever type the key has; the flag before them tells the two apart.
        f.I32(i);
        f.F32(x);
    });
    return f.Value();
}

}  // namespace nw
