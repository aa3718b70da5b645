#pragma once
// Named animation parameters a renderer reads to pick a clip: booleans
// ("walking", "attack"), floats ("speed"), integers and one-shot triggers.
// Reading a parameter never set gives false / 0.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Schema.h"

namespace ct {

class Animator : public Component {
public:
    static void Describe(Schema<Animator>& s);

    std::string controller;  // name of the animation set, for the renderer
    float speed = 1;         // playback speed

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // A trigger stays set until the renderer (or ResetTrigger) consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    bool ConsumeTrigger(const std::string& name);

    const std::map<std::string, bool>& bools() const { return bools_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& integers() const { return ints_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
};

}  // namespace ct
