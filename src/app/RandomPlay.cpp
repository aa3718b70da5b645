/*
 * Plays the game with random input drawn from a seed and checks the stored progress after each
 * event. Step is the unit of work: it lets a newly switched scene have its first frame, does one
 * Event, runs a few frames and calls Check. Check compares the preferences with the floors and
 * owned items that Snapshot has gathered, then takes a new snapshot if all is well. Frames shares
 * pendingCheck_ and lastScene_ with Check, so that a scene's start is judged right after its first
 * frame.
 */
#include "app/RandomPlay.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "progress/Keys.h"
#include "progress/Names.h"

namespace ct {
namespace {

const char* const kGrowing[] = {keys::GameMission,    keys::AmbulanceLevel, keys::GarbLevels,
                                keys::FiretruckLevel, keys::TaxiLevel,      keys::CarParkLevel};
const char* const kNonNegative[] = {keys::Coins, keys::Cash, keys::TotalCans};
const Key kKeys[] = {Key::Up, Key::Down, Key::Left,  Key::Right,  Key::W,     Key::A,
                     Key::S,  Key::D,    Key::Space, Key::Escape, Key::Return};

}  // namespace

// The progress already stored when the run starts is the first baseline, so losing any of that
// counts too.
RandomPlay::RandomPlay(uint64_t seed) : rng_(seed) { Snapshot(); }

void RandomPlay::Snapshot() {
    PreferencesStore& p = Prefs();
    // A floor only rises: values of 3 and then 5 give a floor of 5, and a later 4 is reported as a
    // fall from 5 to 4.
    for (const char* k : kGrowing) floors_[k] = std::max(floors_[k], p.GetInt(k));
    // Once seen as owned, a car stays on the list; the search keeps it from being added again
    // after every event. The two lists are separate because these keys hold floats and the special
    // ones hold ints.
    for (const char* k : keys::CarStatus)
        if (p.GetFloat(k) == 1.0f && std::find(ownedFloat_.begin(), ownedFloat_.end(), k) == ownedFloat_.end())
            ownedFloat_.push_back(k);
    for (auto& brand : keys::SpecialPurchased)
        for (const char* k : brand)
            if (p.GetInt(k) == 1 && std::find(ownedInt_.begin(), ownedInt_.end(), k) == ownedInt_.end())
                ownedInt_.push_back(k);
}

bool RandomPlay::Check() {
    PreferencesStore& p = Prefs();
    // Counts and logs the violation, and its false ends the check, so one call reports one problem
    // at most.
    auto fail = [&](const std::string& why) {
        ++stats_.violations;
        Log::Error("random play: after event " + std::to_string(stats_.events) + ": " + why);
        return false;
    };
    for (const char* k : kNonNegative)
        if (p.GetInt(k) < 0) return fail(std::string(k) + " is " + std::to_string(p.GetInt(k)));
    for (const char* k : kGrowing)
        if (p.GetInt(k) < floors_[k])
            return fail(std::string(k) + " fell from " + std::to_string(floors_[k]) + " to " +
                        std::to_string(p.GetInt(k)));
    for (auto& k : ownedFloat_)
        if (p.GetFloat(k) != 1.0f) return fail(k + " is no longer owned");
    for (auto& k : ownedInt_)
        if (p.GetInt(k) != 1) return fail(k + " is no longer owned");
    const std::string& scene = Engine::Get().scene().name();
    // A scene that has not had its first frame yet is checked after it.
    if (scene != lastScene_ && !pendingCheck_) {
        // Noting the name first means the city's time scale is judged once for each arrival; a
        // pause made later in the same scene is not taken for a bad start.
        lastScene_ = scene;
        if (scene == scenes::City && Time::timeScale != 1.0f)
            return fail("the city started with time scale " + std::to_string(Time::timeScale));
    }
    Snapshot();
    return true;
}

void RandomPlay::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::Get().Frame(1.0f / 60.0f);
        ++stats_.frames;
        // The city sets the time scale in its first frame (its controllers'
        // Start); check right after that frame.
        const std::string& scene = Engine::Get().scene().name();
        // A switch takes two frames to settle: the frame after which the new name first shows sets
        // pendingCheck_, and the next one, the scene's first, clears it and runs the check. The
        // flag has to be cleared before the call, or Check would skip the scene.
        if (scene != lastScene_) {
            if (pendingCheck_) {
                pendingCheck_ = false;
                Check();
            } else {
                pendingCheck_ = true;
            }
        }
    }
}

void RandomPlay::Event() {
    std::uniform_int_distribution<int> kind(0, 99);
    int k = kind(rng_);
    // Out of 100 draws, 55 press a button, 15 drag, 18 toggle a key, 8 move an axis, 2 toggle the
    // pause and 2 load a scene.
    if (k < 55) {
        // Press one of the buttons a player could press now.
        std::vector<Button*> buttons;
        UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas&) {
            if (auto* b = go.GetComponent<Button>(); b && b->interactable) buttons.push_back(b);
        });
        // The guard matters because size() - 1 on an empty list would wrap round to a huge index.
        if (!buttons.empty()) {
            Button* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng_)];
            if (b->Press()) ++stats_.presses;
        }
    } else if (k < 70) {
        // A drag somewhere on the screen.
        std::uniform_real_distribution<float> x(0, static_cast<float>(Screen::width));
        std::uniform_real_distribution<float> y(0, static_cast<float>(Screen::height));
        // Braces evaluate x before y, so a seed gives the same points with any compiler that
        // shares the library's distributions. The pointer stays down for three frames, moving
        // after the first, and is released where it ended.
        Input::SetPointer({x(rng_), y(rng_)}, true);
        Frames(1);
        Input::SetPointer({x(rng_), y(rng_)}, true);
        Frames(2);
        Input::SetPointer(Input::mousePosition(), false);
    } else if (k < 88) {
        Key key = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng_)];
        // Toggles, so a key stays held over later events until it is drawn again, and several can
        // be down at once.
        Input::SetKey(key, !Input::GetKey(key));
    } else if (k < 96) {
        std::uniform_real_distribution<float> v(-1, 1);
        const char* axis = (k % 2) ? "Horizontal" : "Vertical";
        // Of 88 to 95 only 90 and 93 clear: 90 the vertical axis, 93 the horizontal. The rest set
        // a value, which stays for the following events.
        if (k % 3 == 0) Input::ClearAxis(axis);
        else Input::SetAxis(axis, v(rng_));
    } else if (k < 98) {
        Time::timeScale = Time::timeScale == 0 ? 1.0f : 0.0f;  // a pause from outside
    } else {
        // Only scenes that are shipped; a missing file is check-scenes' job.
        auto names = Engine::Get().sceneManager().sceneNames();
        std::erase_if(names, [](const std::string& n) {
            return !std::filesystem::exists(Engine::Get().sceneManager().FileFor(n));
        });
        if (!names.empty()) {
            const std::string& n = names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng_)];
            if (Engine::Get().sceneManager().LoadScene(n)) ++stats_.sceneLoads;
        }
    }
}

// One step runs from 1 to 8 frames: up to one for a waiting scene, three for a drag and four
// afterwards.
bool RandomPlay::Step() {
    ++stats_.events;
    // A scene that switched in the last frame gets its first frame before
    // anything else happens, so its start is checked as it left things.
    if (pendingCheck_) Frames(1);
    Event();
    Frames(std::uniform_int_distribution<int>(1, 4)(rng_));
    return Check();
}

// Violations are failed checks, not separate faults: a value that stays below its floor is counted
// again each time a check reaches it.
void RandomPlay::Report(std::ostream& out) const {
    out << "random play: " << stats_.events << " events, " << stats_.frames << " frames, " << stats_.presses
        << " presses, " << stats_.sceneLoads << " scene loads, " << stats_.violations << " violations\n";
}

}  // namespace ct
