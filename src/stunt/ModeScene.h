#pragma once
// What the stunt and zombie controllers do alike when their scene starts:
// show one level object, write the trade flags, and show the player's
// chosen car out of the scene's car arrays.
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progress/CarCatalogue.h"

namespace ct::modescene {

using CarList = std::vector<Ref<GameObject>>;

struct CarArrays {
    // Brand arrays by brand number - 1 (CadilacSP .. RufSP).
    std::array<const CarList*, CarCatalogue::kBrands> brands;
    const CarList* totalCars;
};

void Show(const Ref<GameObject>& go, bool shown);

// Hides every element, then shows the one at `index`. An index outside the
// list shows nothing and says so in the log.
void ShowOnly(const CarList& list, int index, const std::string& what);

// The player-car choice: a chosen special car hides, for every index of the
// first brand array, that element of all nine arrays before it is shown; a
// garage car is shown with no hiding pass. Returns the car shown, or null.
GameObject* ShowChosenCar(const CarArrays& cars);

}  // namespace ct::modescene
