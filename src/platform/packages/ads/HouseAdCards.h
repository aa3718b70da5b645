#pragma once
// What the offline networks advertise: the game's own promotion cards, each
// a picture the front end draws and a line about a mode, a car or the shop.
// Ad-unit ids never reach the screen; they stay in the settings and the
// analytics events.
#include <span>

#include "platform/core/Math.h"

namespace ct {

struct HouseAdCard {
    const char* sprite;    // a picture of the front end's sprite art
    const char* headline;  // what is advertised, in a few words
    const char* line;      // one sentence that sends the player there
    Color backdrop;        // the picture's card colour
};

class HouseAdCards {
public:
    static std::span<const HouseAdCard> All();
    // Ads take turns: the n-th show of a format shows card n (modulo the
    // number of cards, so any count picks a card).
    static const HouseAdCard& ForShow(int n);
};

}  // namespace ct
