#pragma once
// A HUD number read from the store every frame (coins, fuel cans), so it is
// right whatever changed the balance.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class HudCounter : public Behaviour {
public:
    static void Describe(Schema<HudCounter>& s);
    std::string Key;     // an int key of the store
    std::string Prefix;  // text before the number
    void Update() override;
};

}  // namespace ct
