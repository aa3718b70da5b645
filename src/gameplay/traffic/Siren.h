#pragma once
// The siren of a mission vehicle (the ambulance, the fire engine): it
// sounds while the player drives the vehicle on its trade's mission, and
// the traffic ahead pulls over for it. Whatever plays or shows a siren
// follows `sounding()`.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Siren : public Behaviour {
public:
    static void Describe(Schema<Siren>& s);

    std::string Trade;  // the trade's mission flag (its mission places' tag)

    void Update() override;
    void OnDisable() override { sounding_ = false; }
    bool sounding() const { return sounding_ && isActiveAndEnabled(); }

private:
    bool sounding_ = false;
};

}  // namespace ct
