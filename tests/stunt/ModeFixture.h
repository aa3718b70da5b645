#pragma once
// Small fixture scenes for the stunt and zombie controllers: level objects,
// the nine car arrays (plain objects tagged "Player", hidden) and the three
// panels, wired into one controller component.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "progress/CarCatalogue.h"

namespace ct::test {

inline std::string FixtureCarPath(const std::string& array, int i) {
    return "/Cars/" + array + " " + std::to_string(i);
}

struct ModeFixture {
    nlohmann::json controller;
    nlohmann::json objects = nlohmann::json::array();

    // `levelChildren(i)` gives the objects inside level i.
    template <class Children>
    ModeFixture(const std::string& type, const std::string& levelName, int levels, Children levelChildren,
                int shownGarageCar = -1) {
        using nlohmann::json;
        json levelObjects = json::array(), levelPaths = json::array(), cars = json::array();
        for (int i = 0; i < levels; ++i) {
            levelObjects.push_back({{"name", levelName + " " + std::to_string(i)}, {"children", levelChildren(i)}});
            levelPaths.push_back("/Levels/" + levelName + " " + std::to_string(i));
        }
        controller = {{"type", type},
                      {"Levels", levelPaths},
                      {"PauseMenu", "/Canvas/PauseMenu"},
                      {"GameCompleteMenu", "/Canvas/GameCompleteMenu"},
                      {"GameFailedMenu", "/Canvas/GameFailedMenu"}};
        auto addArray = [&](const std::string& field, int count) {
            json paths = json::array();
            for (int i = 0; i < count; ++i) {
                json car = {{"name", field + " " + std::to_string(i)}, {"tag", "Player"}, {"active", false}};
                if (field == "TotalCars" && i == shownGarageCar) car["active"] = true;
                cars.push_back(car);
                paths.push_back(FixtureCarPath(field, i));
            }
            controller[field] = paths;
        };
        for (const Brand& b : CarCatalogue::Brands()) addArray(b.gameplayArray, CarCatalogue::kVariants);
        addArray("TotalCars", CarCatalogue::kGarageCars);
        objects.push_back({{"name", "Levels"}, {"children", levelObjects}});
        objects.push_back({{"name", "Cars"}, {"children", cars}});
        objects.push_back(
            {{"name", "Canvas"},
             {"children",
              json::array({{{"name", "PauseMenu"}}, {{"name", "GameCompleteMenu"}}, {{"name", "GameFailedMenu"}}})}});
    }

    // The scene text, with the controller on an object named after its type.
    std::string Json(const std::string& controllerObject) const {
        nlohmann::json all = objects;
        all.push_back({{"name", controllerObject}, {"components", nlohmann::json::array({controller})}});
        return nlohmann::json{{"objects", all}}.dump();
    }
};

// Names of the shown objects tagged "Player", sorted.
inline std::vector<std::string> ShownCars() {
    std::vector<std::string> shown;
    for (GameObject* go : Engine::Get().FindAllWithTag("Player")) shown.push_back(go->name());
    std::sort(shown.begin(), shown.end());
    return shown;
}

}  // namespace ct::test
