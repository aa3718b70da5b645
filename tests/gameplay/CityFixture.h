#pragma once
// The real city scene, loaded fresh for a test, with the shortcuts the
// gameplay tests share: the controller, the player's car, and the state a
// car's task component leaves when it drives into a mission place.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "gameplay/AdRequests.h"
#include "gameplay/FuelSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/MissionVehicleTask.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct::test {

inline constexpr char kCity[] = "3- DirorEzed";

// A stand-in for a trade vehicle's task component: counts its arming.
class ArmCounter : public Behaviour, public MissionVehicleTask {
public:
    void Arm() override { ++arms; }
    int arms = 0;
};

// What entering a mission place leaves behind (the task components do this
// in the game): the trade's flag alone at 1, the place's name stored and
// asked about, the car frozen, the confirmation panel up.
struct Offer {
    const char* flag;
    const char* placeName;
};
inline const Offer kHospital{keys::HospitalMode, "Hospital Mode"};
inline const Offer kGarbage{keys::TruckMode, "Truck Mode"};
inline const Offer kFire{keys::FireTruckMode, "Fire Truck Mode"};
inline const Offer kTaxi{keys::TaxiMode, "Taxi Mode"};
inline const Offer kCarPark{keys::CarParkMode, "CarParking Mode"};

class City {
public:
    // `seed` writes the store before the scene starts (a save in progress).
    explicit City(const std::function<void(PreferencesStore&)>& seed = {}) {
        if (seed) seed(h.prefs());
        loaded = h.load(kCity);
        EXPECT_TRUE(loaded) << "the city scene does not load";
        h.frame();
    }

    GameManager& gm() const { return *GameManager::instance.get(); }
    FuelSystem& fuel() const { return *FuelSystem::Instance.get(); }
    GameObject* car() const { return GameManager::instance ? gm().CurrentCar.get() : nullptr; }
    PreferencesStore& prefs() { return h.prefs(); }

    void offer(const Offer& o) {
        for (const char* flag : {keys::HospitalMode, keys::CarParkMode, keys::PolicMode, keys::TaxiMode,
                                 keys::FireTruckMode, keys::TruckMode, keys::BusMode, keys::StuntMode})
            prefs().SetInt(flag, std::string(flag) == o.flag ? 1 : 0);
        prefs().SetString(keys::ConfirmationMode, o.placeName);
        if (Text* t = gm().Mission_Confirmation_Text.get())
            t->text = std::string("Are you Sure You WAnt To Play ") + o.placeName;
        if (GameObject* c = car())
            if (auto* body = c->GetComponent<Rigidbody>()) body->SetKinematic(true);
        gm().Mission_Confirmation_Panel->SetActive(true);
    }

    // What a finished level leaves behind (the task components do this in
    // the game): the level and the story raised, the complete panel up and
    // the player's car handed back.
    void complete(const char* levelKey, GameObject* vehicle = nullptr) {
        prefs().SetInt(levelKey, prefs().GetInt(levelKey) + 1);
        prefs().SetInt(keys::GameMission, prefs().GetInt(keys::GameMission) + 1);
        gm().Game_Complete_Panel->SetActive(true);
        if (vehicle) vehicle->SetActive(false);
        gm().noLeave();
    }

    // A background scene load reads its file on another thread, so waiting
    // for it is a matter of real time, not of frames.
    bool runUntilLoaded(const std::function<bool()>& done, double realSeconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool kinematic() const {
        GameObject* c = car();
        auto* body = c ? c->GetComponent<Rigidbody>() : nullptr;
        return body && body->isKinematic;
    }

    Harness h;
    bool loaded = false;
};

inline bool Near(Vec3 a, Vec3 b, float eps = 0.05f) { return Distance(a, b) <= eps; }

}  // namespace ct::test
