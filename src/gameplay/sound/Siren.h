#pragma once
// The wail of an emergency vehicle, heard from where it is. What switches it
// on is a source given in code; without one it sounds whenever the vehicle
// is in use, which for the trade vehicles is exactly their mission (the
// city shows the vehicle when its mission is accepted and hides it when the
// mission ends).
#include <functional>

#include "platform/audio/ClipNames.h"
#include "platform/audio/LoopVoice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Siren : public Behaviour {
public:
    static void Describe(Schema<Siren>& s);

    float volume = 0.55f;
    float range = 150;

    // What the siren follows instead of the vehicle being in use (a traffic
    // car's siren state, say); an empty function restores that.
    void SetSource(std::function<bool()> on) { source_ = std::move(on); }
    bool sounding() const;

    void OnDisable() override;
    void Update() override;

private:
    std::function<bool()> source_;
    LoopVoice voice_{clips::Siren};
};

}  // namespace ct
