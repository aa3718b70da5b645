/*
 * Stores animation parameters by name in one map per type, so a bool and a float may share a name
 * without affecting each other.
 */
#include "platform/graphics/Animator.h"

namespace ct {

void Animator::Describe(Schema<Animator>& s) {
    s.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

namespace {
template <class M, class V>
V Read(const M& map, const std::string& name, V fallback) {
    // Uses find because operator[] would insert the missing name, which a const map does not
    // allow.
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::GetBool(const std::string& name) const { return Read(bools_, name, false); }
void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }
float Animator::GetFloat(const std::string& name) const { return Read(floats_, name, 0.0f); }
void Animator::SetInteger(const std::string& name, int value) { ints_[name] = value; }
int Animator::GetInteger(const std::string& name) const { return Read(ints_, name, 0); }
void Animator::SetTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
bool Animator::GetTrigger(const std::string& name) const { return Read(triggers_, name, false); }

// Reports a set trigger once and clears it. Setting it twice before this call still yields a
// single true, as the map holds a flag and not a count.
bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

}  // namespace ct
