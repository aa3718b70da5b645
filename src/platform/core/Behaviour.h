#pragma once
// A component the engine calls every frame, with timed routines and delayed
// calls by name.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ct {

class Behaviour : public Component {
public:
    bool wantsUpdate() const override { return true; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float time, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;
};

}  // namespace ct
