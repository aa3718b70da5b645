#pragma once
// Runs the routines of every behaviour: resumes those whose wait is over,
// drops those whose owner was hidden or destroyed.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ct {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine at once up to its first wait, then schedules it.
    RoutineHandle Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    void Stop(const RoutineHandle& handle);
    // The routine step of the frame (game and real-time waits, next frame,
    // predicates), and the end-of-frame step.
    void TickUpdate();
    void TickEndOfFrame();
    void Clear();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        Routine::Handle h;
        Ref<Component> owner;
        std::shared_ptr<RoutineState> state;
        bool dead = false;
    };
    bool Due(const Entry& e, bool endOfFrame) const;
    void Tick(bool endOfFrame);
    static void Kill(Entry& e);
    void Resume(size_t index);
    void Compact();
    std::vector<Entry> entries_;
};

}  // namespace ct
