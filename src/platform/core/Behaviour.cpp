/*
 * Forwards timed routines and delayed calls to the engine's schedulers, keeping no state here.
 * Each call except StopRoutine passes this behaviour along as the owner, so stopping, cancelling
 * or asking without a name concerns this behaviour's own entries.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace ct {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Get().routines().Start(*this, std::move(routine));
}
// The handle alone picks the routine; this behaviour is not passed on.
void Behaviour::StopRoutine(const RoutineHandle& handle) { Engine::Get().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { Engine::Get().routines().StopAll(*this); }

void Behaviour::Invoke(const std::string& method, float delay) { Engine::Get().invoker().Invoke(*this, method, delay); }
void Behaviour::InvokeRepeating(const std::string& method, float time, float rate) {
    Engine::Get().invoker().InvokeRepeating(*this, method, time, rate);
}
void Behaviour::CancelInvoke() { Engine::Get().invoker().Cancel(*this); }
void Behaviour::CancelInvoke(const std::string& method) { Engine::Get().invoker().Cancel(*this, method); }
bool Behaviour::IsInvoking() const { return Engine::Get().invoker().IsInvoking(*this); }
bool Behaviour::IsInvoking(const std::string& method) const {
    return Engine::Get().invoker().IsInvoking(*this, method);
}

}  // namespace ct
