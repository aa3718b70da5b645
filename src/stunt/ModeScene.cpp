/*
 * Switches scene objects on and off so that one level object and one player car remain. Empty
 * references are tolerated throughout: Show skips them, and the callers log what they could not
 * show.
 */
#include "stunt/ModeScene.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"

namespace ct::modescene {

void Show(const Ref<GameObject>& go, bool shown) {
    if (GameObject* o = go.get()) o->SetActive(shown);
}

void ShowOnly(const CarList& list, int index, const std::string& what) {
    // Hiding is finished before anything is shown, so an object listed twice still ends up
    // visible.
    for (const auto& element : list) Show(element, false);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Warning(what + "[" + std::to_string(index) + "] is out of range (" + std::to_string(list.size()) +
                     " entries); nothing shown");
        return;
    }
    if (!list[index]) Log::Warning(what + "[" + std::to_string(index) + "] is empty; nothing shown");
    Show(list[index], true);
}

GameObject* ShowChosenCar(const CarArrays& cars) {
    const PlayerCarChoice choice = ChoosePlayerCar(Prefs());
    if (choice.special()) {
        // The first brand array sets the number of passes; without it nothing is hidden.
        const size_t passes = cars.brands[0] ? cars.brands[0]->size() : 0;
        // The brand arrays fill the front and totalCars takes the last slot. A null list counts as
        // short in the loop below.
        std::array<const CarList*, CarCatalogue::kBrands + 1> all{};
        for (size_t b = 0; b < cars.brands.size(); ++b) all[b] = cars.brands[b];
        all.back() = cars.totalCars;
        bool shortArray = false;
        for (size_t i = 0; i < passes; ++i)
            for (const CarList* list : all) {
                if (list && i < list->size())
                    Show((*list)[i], false);
                else
                    shortArray = true;
            }
        if (shortArray) Log::Warning("a car array is shorter than CadilacSP; some cars were not hidden");
    }
    GameObject* car = PickPlayerCar(choice, cars.brands, cars.totalCars ? *cars.totalCars : CarList{});
    if (car) car->SetActive(true);
    return car;
}

}  // namespace ct::modescene
