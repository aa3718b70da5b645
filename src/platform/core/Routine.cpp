/*
 * Logs the exceptions that end a routine, and builds the wait records that co_await stores in the
 * coroutine's promise for the scheduler to check.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ct {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to sort it by type. Nothing escapes, so the coroutine moves on to its final
        // suspend and counts as done.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

using routine_detail::Awaiter;

Awaiter Wait(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Scaled;
    // An absolute deadline: Wait(2) at time 10 is over at 12.
    w.until = Time::time + seconds;
    return {std::move(w)};
}

Awaiter WaitRealtime(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Realtime;
    w.until = Time::unscaledTime + seconds;
    return {std::move(w)};
}

Awaiter EndOfFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    w.frame = Time::frameCount;
    return {std::move(w)};
}

Awaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount;
    return {std::move(w)};
}

Awaiter Until(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

Awaiter Until(const RoutineHandle& other) {
    auto state = other.state();
    // The lambda shares ownership of the state, so the handle may go away; an empty handle is over
    // at once.
    return Until([state] { return !state || state->done; });
}

}  // namespace ct
