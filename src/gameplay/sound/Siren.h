#pragma once
// The siren of a mission vehicle (the ambulance, the fire engine): it sounds
// while the player drives the vehicle on its trade's mission, heard from
// where it is, and the traffic ahead pulls over for it. Whatever plays or
// shows a siren follows `sounding()`; a source given in code can stand in
// for the mission.
#include <functional>
#include <string>

#include "platform/audio/ClipNames.h"
#include "platform/audio/LoopVoice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Siren : public Behaviour {
public:
    static void Describe(Schema<Siren>& s);

    std::string Trade;  // the trade's mission flag (its mission places' tag)
    float volume = 0.55f;
    float range = 150;

    // What the siren follows instead of the mission; an empty function
    // restores the mission.
    void SetSource(std::function<bool()> on) { source_ = std::move(on); }
    bool sounding() const { return sounding_ && isActiveAndEnabled(); }

    void OnDisable() override;
    void Update() override;

private:
    std::function<bool()> source_;
    bool sounding_ = false;
    LoopVoice voice_{clips::Siren};
};

}  // namespace ct
