// Which colliders overlap trigger volumes, step to step, and the enter / stay / exit events that
// follow. Events hold handles, not pointers: each is resolved when it is delivered, so nothing
// reaches an object that was freed meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace nw {

struct TypeInfo;

enum class TriggerEventKind { Enter, Stay, Exit };

class TriggerTracker {
public:
    // One step's overlaps: BeginStep, Found for every overlapping pair (in any order, a pair
    // may be reported twice), EndStep turns the difference with the last step into events.
    void BeginStep();
    void Found(uint32_t idA, Handle a, uint32_t idB, Handle b);
    void EndStep();

    // A body left the world: its pairs end now. An enter not delivered yet is withdrawn instead
    // (and then no exit follows); stays not delivered yet are dropped.
    void RemoveBody(uint32_t id);

    // Delivers queued events in order, including those queued by handlers meanwhile. A call
    // made while delivering returns at once: the running delivery picks the new events up.
    void Deliver();
    bool Delivering() const { return delivering_; }

    size_t PairCount() const { return pairs_.size(); }
    std::function<void(const std::string&)> onError;

private:
    struct Pair {
        uint64_t key = 0;
        Handle a, b;  // a belongs to the lower body id
    };
    struct Event {
        TriggerEventKind kind = TriggerEventKind::Enter;
        uint64_t key = 0;
        Handle a, b;
        bool cancelled = false;
    };
    void DeliverOne(const Event& e);
    void DeliverTo(Handle receiver, Handle other, TriggerEventKind kind);
    void Report(Handle object, const TypeInfo& type, TriggerEventKind kind, const char* what);

    std::vector<Pair> pairs_;  // overlapping as of the last step, sorted by key
    std::vector<Pair> found_;  // this step's, while it runs
    std::vector<Pair> merged_;
    std::vector<Event> events_;
    size_t next_ = 0;  // the next event to deliver
    bool delivering_ = false;
};

}  // namespace nw
