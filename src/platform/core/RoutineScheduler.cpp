/*
 * Holds the suspended coroutines and decides, in two steps per frame, which to resume. Start runs
 * a routine to its first wait; later each Tick drops entries whose owner is gone or inactive and
 * resumes those that Due accepts. Stopping only marks an entry dead, and Compact removes dead ones
 * after the loop, so indices hold while routines run.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ct {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.h) {
            e.state->done = true;
            e.h.destroy();
        }
    entries_.clear();
}

static bool OwnerAlive(const Ref<Component>& owner) {
    Component* c = owner.get();
    return c && !c->destroying() && c->gameObject().activeInHierarchy() && !c->gameObject().destroying();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.release();
    if (!h) {
        state->done = true;
        return RoutineHandle(state);
    }
    if (!OwnerAlive(Ref<Component>(&owner))) {
        Log::Warning("routine not started: " + owner.gameObject().Path() + " is inactive");
        h.destroy();
        state->done = true;
        return RoutineHandle(state);
    }
    // Listed before its first run, so a routine that stops itself or its owner's routines there is
    // found.
    entries_.push_back({h, Ref<Component>(&owner), state, false});
    Resume(entries_.size() - 1);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].h;
    // A routine that suspends without setting a wait stays at Resume and is due at the next update
    // step.
    h.promise().wait = {};
    h.resume();  // may start more routines (entries_ may grow)
    // Looked up again because the vector may have moved its entries during resume; the handle was
    // copied out for the same reason.
    Entry& e = entries_[index];
    if (h.done()) {
        e.state->done = true;
        e.dead = true;
        h.destroy();
        // Null keeps Compact from destroying the same coroutine twice.
        e.h = nullptr;
    }
}

// The handle is destroyed later, by Compact(): a routine may stop itself
// (or its owner) while it is running.
void RoutineScheduler::Kill(Entry& e) {
    e.dead = true;
    e.state->done = true;
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (!e.dead && e.owner.get() == &owner) Kill(e);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& e : entries_)
        if (!e.dead && e.state == handle.state()) Kill(e);
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame) const {
    const RoutineWait& w = e.h.promise().wait;
    using K = RoutineWait::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame && w.frame <= Time::frameCount;
    switch (w.kind) {
        case K::Resume: return true;
        // The margin absorbs rounding: ten steps of 0.1 add up to just under 1 in doubles and
        // still meet a deadline of 1.
        case K::Scaled: return Time::time + 1e-9 >= w.until;
        case K::Realtime: return Time::unscaledTime + 1e-9 >= w.until;
        case K::EndOfFrame: return false;
        // Strictly later: a wait begun in frame 7 is due in frame 8, not again in 7.
        case K::NextFrame: return Time::frameCount > w.frame;
        case K::Until: return w.predicate && w.predicate();
    }
    return false;
}

void RoutineScheduler::TickUpdate() { Tick(false); }

void RoutineScheduler::TickEndOfFrame() { Tick(true); }

void RoutineScheduler::Tick(bool endOfFrame) {
    // Routines started during this step first run inside Start(); the loop
    // only looks at those that were waiting when the step began.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        // Checked before the wait. An inactive owner ends the routine for good; activating it
        // again does not bring it back.
        if (!OwnerAlive(entries_[i].owner)) {
            Kill(entries_[i]);
            continue;
        }
        if (Due(entries_[i], endOfFrame)) Resume(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead) {
            if (entries_[i].h) entries_[i].h.destroy();
            continue;
        }
        // Keeps the order: with A, dead B and C, C moves from slot 2 to slot 1 and the resize
        // leaves two.
        if (out != i) entries_[out] = std::move(entries_[i]);
        ++out;
    }
    entries_.resize(out);
}

}  // namespace ct
