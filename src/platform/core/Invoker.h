#pragma once
// Delayed and repeating calls by method name (the same method table buttons
// use). They run on game time and, as in the game's engine, go on while the
// object is hidden; destroying the object ends them.
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace ct {

class Component;
struct MethodInfo;

class Invoker {
public:
    // False (with a log line) when the component has no such method.
    bool Invoke(Component& target, const std::string& method, float delay);
    bool InvokeRepeating(Component& target, const std::string& method, float time, float rate);
    void Cancel(const Component& target);
    void Cancel(const Component& target, const std::string& method);
    bool IsInvoking(const Component& target) const;
    bool IsInvoking(const Component& target, const std::string& method) const;
    void Tick();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Component> target;
        const MethodInfo* method;
        double due;
        float rate;  // <= 0: once
        bool dead = false;
    };
    bool Add(Component& target, const std::string& method, float delay, float rate);
    std::vector<Entry> entries_;
};

}  // namespace ct
