/*
 * Holds a fixed table of promotion cards in static storage, so the span and the references handed
 * out stay valid for the whole run.
 */
#include "platform/packages/ads/HouseAdCards.h"

#include <array>

#include "platform/lang/Phrase.h"

namespace ct {

namespace {

// The colours of the menu's mode cards, so an ad reads as one of them.
constexpr Color kOrange{0.85f, 0.51f, 0.17f, 1};
constexpr Color kPurple{0.48f, 0.31f, 0.72f, 1};
constexpr Color kBlue{0.18f, 0.44f, 0.69f, 1};
constexpr Color kGreen{0.18f, 0.62f, 0.36f, 1};

constexpr std::array<HouseAdCard, 5> kCards = {{
    {"stunt_ramp", N_("Stunt Mode"), N_("Ten stunt courses are waiting — try Stunt Mode"), kOrange},
    {"zombie", N_("Zombie Mode"), N_("Five waves of zombies are heading for the yard — hold them off in Zombie Mode"),
     kPurple},
    {"car", N_("Special Cars"), N_("Forty special cars wait in the showroom — find yours under Special Offers"), kBlue},
    {"coin_pile", N_("The Shop"), N_("Short of coins for an upgrade? The shop's coin packs top you up at once"),
     kOrange},
    {"ambulance", N_("The Story"), N_("Fifteen trade missions: drive the ambulance, the fire truck and the taxi"),
     kGreen},
}};

}  // namespace

std::span<const HouseAdCard> HouseAdCards::All() { return kCards; }

// The double remainder keeps the index in 0..4 even for a negative n, because C++ keeps the sign
// of the dividend: 7 gives 2, while -1 gives -1, then 4, then 4. Adding or removing a card changes
// which card a given n picks.
const HouseAdCard& HouseAdCards::ForShow(int n) {
    const int count = static_cast<int>(kCards.size());
    return kCards[((n % count) + count) % count];
}

}  // namespace ct
