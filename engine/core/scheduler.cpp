#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/world.h"

namespace nw {

void Scheduler::Invoke(Component& owner, MemberId method, void (*run)(Component&), double due, double period) {
    calls_.push_back({owner.GetHandle(), method, run, due, period, nextOrder_++, false});
}

void Scheduler::Cancel(Handle owner, MemberId method) {
    for (auto& c : calls_) {
        if (c.owner == owner && c.method == method) c.cancelled = true;
    }
}

void Scheduler::CancelAll(Handle owner) {
    for (auto& c : calls_) {
        if (c.owner == owner) c.cancelled = true;
    }
}

bool Scheduler::IsInvoking(Handle owner, MemberId method) const {
    for (const auto& c : calls_) {
        if (!c.cancelled && c.owner == owner && c.method == method) return true;
    }
    return false;
}

void Scheduler::WaitRealtime(Component& owner, double dueRealtime, std::function<void()> then) {
    // While sequences run, new ones wait aside: a running predicate must not be moved.
    (running_ > 0 ? incoming_ : sequences_).push_back({owner.GetHandle(), dueRealtime, nullptr, std::move(then), false});
}

void Scheduler::WaitUntil(Component& owner, std::function<bool()> done, std::function<void()> then) {
    (running_ > 0 ? incoming_ : sequences_).push_back({owner.GetHandle(), -1, std::move(done), std::move(then), false});
}

void Scheduler::StopSequences(Handle owner) {
    for (auto& s : sequences_) {
        if (s.owner == owner) s.stopped = true;
    }
    for (auto& s : incoming_) {
        if (s.owner == owner) s.stopped = true;
    }
}

void Scheduler::Forget(Handle owner) {
    CancelAll(owner);
    StopSequences(owner);
}

void Scheduler::Report(const Component& c, const Call& call, const char* what) {
    if (!onError) return;
    // A method scheduled by pointer need not be registered, and then has no name to show.
    const MethodInfo* m = c.Type().FindMethod(call.method);
    onError(c.GetGameObject().Path() + ":" + c.Type().name + "." + (m ? m->name : "(unregistered method)") +
            " threw: " + what);
}

void Scheduler::RunDue(double gameTime, double realtime) {
    ++running_;
    // A repeating call whose period is shorter than the frame catches up; the pass limit stops a
    // zero-length period from spinning forever. Calls scheduled by a call wait for the next
    // frame, in every pass: only those that existed when the frame's turn began are looked at.
    const size_t existing = calls_.size();
    for (int pass = 0; pass < 64; ++pass) {
        due_.clear();
        for (size_t i = 0; i < existing; ++i) {
            if (!calls_[i].cancelled && calls_[i].due <= gameTime) due_.push_back(i);
        }
        if (due_.empty()) break;
        std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
            if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
            return calls_[a].order < calls_[b].order;
        });
        for (size_t idx : due_) {
            // Copy: the call may schedule more and so move calls_.
            Call call = calls_[idx];
            if (call.cancelled) continue;
            if (call.period > 0) {
                calls_[idx].due += call.period;
            } else {
                calls_[idx].cancelled = true;
            }
            auto* c = static_cast<Component*>(world_.Resolve(call.owner, nullptr));
            if (!c) {
                calls_[idx].cancelled = true;
                continue;
            }
            try {
                call.run(*c);
            } catch (const std::exception& e) {
                Report(*c, call, e.what());
            }
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });

    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        if (sequences_[i].stopped) continue;
        if (!world_.Resolve(sequences_[i].owner, nullptr)) {
            sequences_[i].stopped = true;
            continue;
        }
        bool ready = sequences_[i].dueRealtime >= 0 ? realtime >= sequences_[i].dueRealtime
                                                    : sequences_[i].done();
        if (!ready) continue;
        sequences_[i].stopped = true;
        auto then = std::move(sequences_[i].then);
        try {
            if (then) then();
        } catch (const std::exception& e) {
            if (onError) onError(std::string("a waiting sequence threw: ") + e.what());
        }
    }
    std::erase_if(sequences_, [](const Sequence& s) { return s.stopped; });
    for (auto& s : incoming_) sequences_.push_back(std::move(s));
    incoming_.clear();
    --running_;
}

}  // namespace nw
