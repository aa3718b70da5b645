/*
 * Holds pending calls as entries with a weak target, a method looked up once at Add, and a due
 * time in game time. Tick runs those that are due. Cancelling only marks an entry dead, and Tick
 * erases the dead ones at its end, so indices stay valid while called methods add or cancel
 * entries.
 */
#include "platform/core/Invoker.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ct {

bool Invoker::Add(Component& target, const std::string& name, float delay, float rate) {
    const MethodInfo* m = target.type().FindMethod(name);
    if (!m || m->arg != ArgKind::None) {
        Log::Error("Invoke: " + target.type().name + " on " + target.gameObject().Path() + " has no method \"" + name +
                   "\" without arguments");
        return false;
    }
    // A negative delay counts as zero, so the call runs at the next Tick that reaches it.
    entries_.push_back({Ref<Component>(&target), m, Time::time + std::max(0.0f, delay), rate});
    return true;
}

bool Invoker::Invoke(Component& target, const std::string& method, float delay) {
    return Add(target, method, delay, 0);
}

bool Invoker::InvokeRepeating(Component& target, const std::string& method, float time, float rate) {
    return Add(target, method, time, rate);
}

void Invoker::Cancel(const Component& target) {
    for (auto& e : entries_)
        if (e.target.get() == &target) e.dead = true;
}

void Invoker::Cancel(const Component& target, const std::string& method) {
    for (auto& e : entries_)
        if (e.target.get() == &target && e.method->name == method) e.dead = true;
}

bool Invoker::IsInvoking(const Component& target) const {
    for (auto& e : entries_)
        if (!e.dead && e.target.get() == &target) return true;
    return false;
}

bool Invoker::IsInvoking(const Component& target, const std::string& method) const {
    for (auto& e : entries_)
        if (!e.dead && e.target.get() == &target && e.method->name == method) return true;
    return false;
}

void Invoker::Tick() {
    // Entries added by the calls below lie past n and wait for the next Tick.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead) continue;
        Component* c = entries_[i].target.get();
        if (!c || c->destroying()) {
            entries_[i].dead = true;
            continue;
        }
        // A repeating call that fell behind (a long frame) catches up once,
        // not once per missed period.
        if (Time::time + 1e-9 < entries_[i].due) continue;
        const MethodInfo* m = entries_[i].method;
        // Rescheduled or marked dead before the call, so the method can cancel its own repeat.
        // With due 1.0, rate 0.5 and time 3.0, due becomes 3.0, not 1.5; the next Tick runs it
        // once more and the rhythm goes on from there.
        if (entries_[i].rate > 0) entries_[i].due = std::max(entries_[i].due + entries_[i].rate, Time::time);
        else entries_[i].dead = true;
        m->call(*c, MethodArg{});  // may add or cancel entries
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace ct
