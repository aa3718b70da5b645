/*
 * Builds a scene as JSON, loads it through a Harness and gives tests short ways to move, show and
 * inspect its objects. A test describes what it wants in WorldOptions, BuildWorld turns that into
 * one document, and MissionWorld seeds the preferences, loads the document and runs a frame, in
 * that order. Objects refer to each other by full path strings, so a name used in a reference has
 * to match the place where the object is put in the tree. The trade table drives the boards,
 * places, vehicles and parking pads, and its row order fixes their positions.
 */
#pragma once
// A small city for the mission components: the city controller with its
// panels and the fifteen storyboards, one mission place per trade, the four
// trade vehicles each parked on a goal of its own, plain car objects in the
// controller's car arrays, and one player car (of the class a test names)
// standing either on the ground or on a parking goal. Everything else of
// the real city is left out, so a test sees exactly what a component does.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Canvas.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct::test {

using nlohmann::json;

// One row per trade. The strings serve as object names, preference keys and JSON field names at
// once, so changing one changes what the loaded components find.
struct TradeFixture {
    const char* key;        // short name used in paths
    const char* tag;        // place tag and flag
    const char* placeName;  // the place's object name
    const char* levelKey;
    const char* storyboardClass;
    // The index is the level, 0 to 2. Each name is both the GameManager field and the object's
    // name under /Canvas/Boards.
    const char* boards[3];  // GameManager fields
    // Null means that neither a vehicle nor its parking goal is built, as for the car park.
    const char* vehicle;    // GameManager field, or null
};

// The order matters: BuildWorld pairs row k with placeFields[k], PlacePosition(k) and
// VehicleGoal(k). A new or moved row needs the same change in placeFields.
inline const TradeFixture kFixtureTrades[] = {
    {"hospital",
     "HospitalMode",
     "Hospital Mode",
     "AmbulanceLevel",
     "AmulanceScene",
     {"AmbulanceModeScene1", "AmbulanceModeScene2", "AmbulanceModeScene3"},
     "Ambulance"},
    {"garbage",
     "TruckMode",
     "Truck Mode",
     "GarbLevels",
     "GarbageScene",
     {"GarbageModeScene1", "GarbageModeScene2", "GarbageModeScene3"},
     "Truck"},
    {"fire",
     "FireTruckMode",
     "Fire Truck Mode",
     "FiretruckLevel",
     "FireTruckScene",
     {"FireTruckSceneMode", "FireTruckSceneMode2", "FireTruckSceneMode3"},
     "Firetruck"},
    {"taxi",
     "TaxiMode",
     "Taxi Mode",
     "TaxiLevel",
     "TaxiScene",
     {"taxiSceneMode", "taxiSceneMode2", "taxiSceneMode3"},
     "Taxi"},
    {"carpark",
     "CarParkMode",
     "CarParking Mode",
     "CarParkLevel",
     "CarParkScene",
     {"CarparkSceneMode", "CarparkSceneMode2", "CarparkSceneMode3"},
     nullptr},
};

// An unknown key fails the test but still returns the first row, so the caller's reference stays
// valid and the test can run on to report more.
inline const TradeFixture& FixtureTrade(const std::string& key) {
    for (const auto& t : kFixtureTrades)
        if (key == t.key) return t;
    ADD_FAILURE() << "no fixture trade " << key;
    return kFixtureTrades[0];
}

// GameManager field names; each gets an array of five hidden cars, forty in all.
inline const char* const kBrandArrays[] = {"CadilacSP",  "CameroSP",  "CorvetteSP", "MaseratiSP",
                                           "InfinitiSP", "MclarenSP", "MercedesSP", "RufSP"};

// Where things stand.
inline constexpr Vec3 kCarOnGround{0, 1.0f, 0};
inline constexpr Vec3 kCarGoal{0, 0.25f, -40};  // the player's own parking pad
// Row k sits at x 40 * (k + 1): the hospital's at 40, the taxi's at 160. Goals lie at z -40 and
// places at z 40, so a vehicle on its goal is 80 units away from its place.
inline Vec3 VehicleGoal(int k) { return {40.0f * (k + 1), 0.25f, -40}; }
inline Vec3 PlacePosition(int k) { return {40.0f * (k + 1), 2, 40}; }
// A pad is 0.5 high and centred at 0.25, so its top is at 0.5. A car box 1 high placed at 1.3 has
// its underside at 0.8 and settles the last 0.3 by falling.
inline Vec3 Above(Vec3 pad) { return {pad.x, 1.3f, pad.z}; }

// The setters return the object itself, so a chain such as NoCar().with(...) refers to a
// temporary. Pass it on or copy it within the same expression; a reference kept beyond that would
// dangle.
struct WorldOptions {
    std::string carType = "My_Car2_ToDos";  // task component on the player's car ("" for none)
    bool carOnGoal = false;
    // Added at the root after the fixture's own objects, so an extra named "Walker" is found at
    // "/Walker".
    std::vector<json> extraObjects;
    // Runs before the scene loads, so components already see the values when they start.
    std::function<void(PreferencesStore&)> seed;

    WorldOptions& onGoal() {
        carOnGoal = true;
        return *this;
    }
    // Repeated calls add up, whereas a second seeded() replaces the first function.
    WorldOptions& with(std::vector<json> objects) {
        for (auto& o : objects) extraObjects.push_back(std::move(o));
        return *this;
    }
    WorldOptions& seeded(std::function<void(PreferencesStore&)> fn) {
        seed = std::move(fn);
        return *this;
    }
};

// A world with the player's car carrying `carType`; NoCar() for none.
inline WorldOptions World(const std::string& carType) {
    WorldOptions o;
    o.carType = carType;
    return o;
}
inline WorldOptions NoCar() { return World(""); }

// In this JSON library a braced list of pairs whose first items are strings becomes an object. A
// component list with a single component therefore needs one more pair of braces, as in {{{"type",
// "Canvas"}}}, to stay an array.
inline json Obj(const std::string& name, json components = json::array(), json children = json::array()) {
    // An argument written as {} arrives as null rather than as an empty array.
    if (components.is_null()) components = json::array();
    json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

// Like Hidden and Tagged, takes the object by value and returns it, so the calls can be nested in
// any order.
inline json At(json o, Vec3 p) {
    o["position"] = {p.x, p.y, p.z};
    return o;
}

// An object inactive from loading on lets a test choose the moment of its first showing.
inline json Hidden(json o) {
    o["active"] = false;
    return o;
}

inline json Tagged(json o, const std::string& tag) {
    o["tag"] = tag;
    return o;
}

inline json Box(Vec3 size, bool trigger = false) {
    json c = {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}};
    if (trigger) c["isTrigger"] = true;
    return c;
}

inline json Body(float mass = 1000) { return {{"type", "Rigidbody"}, {"mass", mass}}; }

// The button is always named "Next", so a test clicks it at its parent's path plus "/Next". The
// press calls the method on the object at the target path, which can be any ancestor or another
// object.
inline json NextButton(const std::string& target, const std::string& method) {
    return Obj("Next", {{{"type", "RectTransform"}},
                        {{"type", "Button"}, {"onClick", {{{"target", target}, {"method", method}}}}}});
}

inline json Paints() {
    json list = json::array();
    const char* colours[] = {"#808080", "#c81e1e", "#2e9a3a", "#f2c81e", "#f07818", "#1e4fc8", "#58b4f0", "#141414"};
    for (int k = 0; k < 8; ++k)
        list.push_back({{"name", "Paint" + std::to_string(k)}, {"color", colours[k]}, {"kind", "paint"}});
    return list;
}

// The controller's entry, gm, is filled with paths while the objects it refers to are being made,
// and is put into the scene only after the last reference is set.
inline json BuildWorld(const WorldOptions& o) {
    json gm = {{"type", "GameManager"},
               {"Mission_Confirmation_Panel", "/Canvas/Mission_Confirmation_Panel"},
               {"Mission_Confirmation_Text", "/Canvas/Mission_Confirmation_Panel/Question"},
               {"Game_Complete_Panel", "/Canvas/Game_Complete_Panel"},
               {"MapAnimatedImage", "/Canvas/MapAnimatedImage"},
               {"MiniMapObj", "/MiniMapObj"},
               {"DriftTick", "/Canvas/DriftTick"},
               {"FunTick", "/Canvas/FunTick"},
               {"PlayerPosition", "/PlayerPosition"},
               {"PickupSound", "coin"}};
    json boards = json::array(), places = json::array(), vehicles = json::array(), pads = json::array();
    // In the row order of kFixtureTrades, because it is read with the same k.
    const char* placeFields[] = {"AmbulancePlace", "TruckPlace", "FireTruckPlace", "TaxiPlace", "CarParkPlace"};
    int k = 0;
    for (const auto& t : kFixtureTrades) {
        for (int level = 0; level < 3; ++level) {
            // Boards, pictures and buttons all use this path, so a button reaches its storyboard
            // from two levels below it.
            const std::string path = std::string("/Canvas/Boards/") + t.boards[level];
            json pictures = json::array();
            // The three pictures are built active inside the hidden board; choosing the one to
            // show is left to the storyboard.
            for (int p = 1; p <= 3; ++p) {
                const std::string pic = "scene" + std::to_string(p) + "image";
                pictures.push_back(Obj(pic, {{{"type", "RectTransform"}}}, {NextButton(path, "SceneNextButton")}));
            }
            boards.push_back(Hidden(Obj(t.boards[level],
                                        {{{"type", "RectTransform"}},
                                         {{"type", t.storyboardClass},
                                          {"scene1image", path + "/scene1image"},
                                          {"scene2image", path + "/scene2image"},
                                          {"scene3image", path + "/scene3image"},
                                          {"GameManager", "/GameManager"}}},
                                        pictures)));
            gm[t.boards[level]] = path;
        }
        places.push_back(At(Tagged(Obj(t.placeName, {Box({6, 4, 6}, true), {{"type", "MiniMapMarker"}}}), t.tag),
                            PlacePosition(k)));
        gm[placeFields[k]] = std::string("/Places/") + t.placeName;
        if (t.vehicle) {
            // The trade vehicles carry the "Player" tag as well, but stay hidden until something
            // shows them.
            vehicles.push_back(Hidden(
                At(Tagged(Obj(t.vehicle,
                              {Body(), Box({2, 1, 4}), {{"type", "Missions_Todo"}, {"manager", "/GameManager"}}}),
                          "Player"),
                   Above(VehicleGoal(k)))));
            gm[t.vehicle] = std::string("/Vehicles/") + t.vehicle;
            pads.push_back(At(Tagged(Obj(std::string(t.vehicle) + " Goal", {Box({6, 0.5f, 6})}), "Parking"),
                              VehicleGoal(k)));
        }
        // Counts trades rather than vehicles, so a row without a vehicle still takes up its place
        // number.
        ++k;
    }
    pads.push_back(At(Tagged(Obj("Car Goal", {Box({6, 0.5f, 6})}), "Parking"), kCarGoal));

    json cars = json::array();
    json garage = json::array();
    for (int n = 1; n <= 8; ++n) {
        cars.push_back(Hidden(Obj("Garage " + std::to_string(n))));
        garage.push_back("/Cars/Garage " + std::to_string(n));
    }
    gm["TotalCars"] = garage;
    for (const char* brand : kBrandArrays) {
        json list = json::array();
        for (int v = 1; v <= 5; ++v) {
            const std::string name = std::string(brand) + " " + std::to_string(v);
            cars.push_back(Hidden(Obj(name)));
            list.push_back("/Cars/" + name);
        }
        gm[brand] = list;
    }
    // Each name is used twice, as a GameManager field and as the object's name under
    // /Canvas/Popups, so the two cannot drift apart.
    const char* popupFields[] = {
        "StarterMissionPopup",           "StarterMissionPopup2",          "StarterMissionPopup3",
        "StarterGarbageMission1Popup",   "StarterGarbageMission2Popup",   "StarterGarbageMission3Popup",
        "StarterFiretruckMission1Popup", "StarterFiretruckMission2Popup", "StarterFiretruckMission3Popup",
        "StartertaxiMission1Popup",      "StartertaxiMission2Popup",      "StartertaxiMission3Popup",
        "StartercarparkMission1Popup",   "StartercarparkMission2Popup",   "StartercarparkMission3Popup"};
    json popups = json::array();
    for (const char* f : popupFields) {
        popups.push_back(Hidden(Obj(f, {{{"type", "RectTransform"}}})));
        gm[f] = std::string("/Canvas/Popups/") + f;
    }

    // The panels are built active. A test that expects Game_Complete_Panel to be hidden relies on
    // the loaded components to hide it.
    json canvas = Obj("Canvas", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}},
                      {Obj("Boards", {{{"type", "RectTransform"}}}, boards),
                       Obj("Popups", {{{"type", "RectTransform"}}}, popups),
                       Obj("Mission_Confirmation_Panel", {{{"type", "RectTransform"}}},
                           {Obj("Question", {{{"type", "RectTransform"}}, {{"type", "Text"}}})}),
                       Obj("Game_Complete_Panel", {{{"type", "RectTransform"}}}),
                       Obj("MapAnimatedImage", {{{"type", "RectTransform"}}}),
                       Obj("DriftTick", {{{"type", "RectTransform"}}}), Obj("FunTick", {{{"type", "RectTransform"}}})});

    json objects = json::array();
    objects.push_back(Obj("GameManager", {gm, {{"type", "AudioSource"}}}));
    objects.push_back(Obj("MiniMapObj", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}));
    objects.push_back(At(Obj("PlayerPosition"), {200, 0, 200}));
    // The slab is 1 thick and centred at -0.5, which puts its top at exactly y 0, the height the
    // other positions are measured from.
    objects.push_back(At(Obj("Ground", {Box({600, 1, 600})}), {0, -0.5f, 0}));
    objects.push_back(canvas);
    objects.push_back(Obj("Places", {}, places));
    objects.push_back(Obj("Vehicles", {}, vehicles));
    objects.push_back(Obj("Pads", {}, pads));
    objects.push_back(Obj("Cars", {}, cars));
    if (!o.carType.empty()) {
        json task = {{"type", o.carType}};
        // Matches at the start of the name only. Types beginning with "My_Car" get the body and
        // paint references; other task components get just their type.
        if (o.carType.rfind("My_Car", 0) == 0) {
            task["MyBody"] = "/Car/Body";
            task["materialss"] = Paints();
        }
        json body = Obj("Body", {{{"type", "MeshRenderer"},
                                  {"materials", {{{"name", "Trim"}}, {{"name", "Shell"}}, {{"name", "Glass"}}}}}});
        objects.push_back(At(Tagged(Obj("Car", {Body(), Box({2, 1, 4}), task}, {body}), "Player"),
                             o.carOnGoal ? Above(kCarGoal) : kCarOnGround));
    }
    for (const auto& extra : o.extraObjects) objects.push_back(extra);
    return {{"objects", objects}};
}

// The fixture city, loaded and started (one frame run).
class MissionWorld {
public:
    // A failed load is recorded without stopping the constructor, so a test that needs to stop has
    // to look at `loaded` itself. The frame at the end lets the active objects start before the
    // first expectation.
    explicit MissionWorld(const WorldOptions& o = World("My_Car2_ToDos")) {
        if (o.seed) o.seed(h.prefs());
        loaded = h.loadJson(BuildWorld(o).dump());
        EXPECT_TRUE(loaded) << "the mission fixture does not load";
        h.frame();
    }

    // Dereferences the current controller without a check, so it is valid only once the world has
    // loaded.
    GameManager& gm() const { return *GameManager::instance.get(); }
    PreferencesStore& prefs() { return h.prefs(); }
    GameObject* find(const std::string& path) const { return h.find(path); }
    bool shown(const std::string& path) const { return h.active(path); }
    int get(const char* key) { return prefs().GetInt(key); }

    // Writes all eight flags, so at most one is set afterwards. Null clears them all, which means
    // free driving, and so does a name that is not in the list.
    void flags(const char* chosen) {
        for (const char* f : {keys::HospitalMode, keys::CarParkMode, keys::PolicMode, keys::TaxiMode,
                              keys::FireTruckMode, keys::TruckMode, keys::BusMode, keys::StuntMode})
            prefs().SetInt(f, chosen && std::string(chosen) == f ? 1 : 0);
    }
    // Moves an object (a body: teleports it) and runs a frame for the physics to notice.
    void put(const std::string& path, Vec3 p) {
        // An unknown path is passed over silently, so a mistyped one shows up only in later
        // expectations. The tests step the harness after the move before they look at its effects.
        if (GameObject* go = find(path)) go->transform().SetPosition(p);
    }
    std::string board(const char* field) const { return std::string("/Canvas/Boards/") + field; }
    // A storyboard's intro as the game shows it first (on entering the
    // place) and the player closes it, so it has started.
    void introduce(const char* field) {
        // The frame between showing and hiding is what lets the storyboard start. A later showing
        // then keeps the picture its caller chose.
        find(board(field))->SetActive(true);
        h.frame();
        find(board(field))->SetActive(false);
    }
    // A missing object or a missing Canvas counts as off. The canvas's enabled flag is read, not
    // the object's active state.
    bool minimapOn() const {
        GameObject* m = find("/MiniMapObj");
        auto* c = m ? m->GetComponent<Canvas>() : nullptr;
        return c && c->enabled();
    }

    Harness h;
    bool loaded = false;
};

}  // namespace ct::test
