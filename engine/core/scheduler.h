// Scheduled calls on game time and waiting sequences on real time or per-frame polls. A call is
// known by its method's MemberId, whether it was scheduled by name or by member pointer, so either
// way of naming it cancels or finds it. Each entry belongs to one component (by handle): when the
// component is freed its entries go.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class World;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}

    // `run` calls `method` on its component. `period` <= 0 means once.
    void Invoke(Component& owner, MemberId method, void (*run)(Component&), double due, double period);
    void Cancel(Handle owner, MemberId method);
    void CancelAll(Handle owner);
    bool IsInvoking(Handle owner, MemberId method) const;

    void WaitRealtime(Component& owner, double dueRealtime, std::function<void()> then);
    void WaitUntil(Component& owner, std::function<bool()> done, std::function<void()> then);
    void StopSequences(Handle owner);

    // Runs the calls due by `gameTime`, earliest first, then the sequences (real time `realtime`).
    void RunDue(double gameTime, double realtime);
    // Forgets everything owned by `owner` (it is being freed).
    void Forget(Handle owner);

    // Calls `call(owner, method, due, period)` for every pending call and `sequence(owner,
    // dueRealtime)` for every waiting sequence (a poll has a due time below 0), in the order they
    // would run among equals.
    template <class C, class S>
    void ForEachPending(C&& call, S&& sequence) const {
        for (const Call& c : calls_) {
            if (!c.cancelled) call(c.owner, c.method, c.due, c.period);
        }
        for (const auto* list : {&sequences_, &incoming_}) {
            for (const Sequence& s : *list) {
                if (!s.stopped) sequence(s.owner, s.dueRealtime);
            }
        }
    }

    size_t PendingCalls() const { return calls_.size(); }
    size_t PendingSequences() const { return sequences_.size() + incoming_.size(); }
    std::function<void(const std::string&)> onError;

private:
    struct Call {
        Handle owner;
        MemberId method;
        void (*run)(Component&);
        double due;
        double period;
        uint64_t order;
        bool cancelled;
    };
    struct Sequence {
        Handle owner;
        double dueRealtime;  // < 0 for a poll
        std::function<bool()> done;
        std::function<void()> then;
        bool stopped;
    };
    void Report(const Component& c, const Call& call, const char* what);

    World& world_;
    std::vector<Call> calls_;
    std::vector<size_t> due_;
    std::vector<Sequence> sequences_;
    std::vector<Sequence> incoming_;
    uint64_t nextOrder_ = 0;
    int running_ = 0;
};

}  // namespace nw
