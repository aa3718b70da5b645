/*
 * Carries the player's settings between a JSON file, a WindowSettings object and the game's static
 * settings classes. Load fills the object from the file and ApplyToGame pushes it into the game;
 * ReadFromGame copies the game's current values back, and Save writes them out. Load and Save
 * share broken_: once a file could not be read or parsed, Save refuses to replace it. A file with
 * only some bad entries still loads the good ones, so a false result from Load does not mean the
 * object is unusable.
 */
#include "platform/render/WindowSettings.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/core/DisplaySettings.h"
#include "platform/lang/Language.h"
#include "platform/packages/vehicle/VehicleSettings.h"

namespace ct {
namespace {

// Load compares the file's top-level keys with this list, so a setting added there must be added
// here too, or its value is taken and still reported as unknown. "fullscreen" stays listed because
// Load accepts it, though Save no longer writes it.
constexpr const char* kKnownKeys[] = {
    "width",       "height",        "displayMode",         "fullscreen",       "vsync", "quality", "masterVolume",
    "musicVolume", "effectsVolume", "steeringSensitivity", "onScreenControls", "keys",  "pad",     "uiScale",
    "language",    "ghosts",        "trafficDensity",      "trafficOnMinimap"};

bool KnownKeyName(const std::string& n) { return SDL_GetScancodeFromName(n.c_str()) != SDL_SCANCODE_UNKNOWN; }
bool KnownPadName(const std::string& n) {
    return SDL_GameControllerGetButtonFromString(n.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

// {"driveUp": ["Up", "W"], ...}: each action known, each name one the
// device has; anything else is reported and that action keeps its default.
void ReadBindings(const nlohmann::json& j, const char* key, bool (*known)(const std::string&),
                  std::map<std::string, ControlBindings::Slots>& out, std::ostringstream& bad) {
    // An absent section is no error: the map stays empty and ApplyToGame leaves those actions at
    // the defaults from its Reset.
    if (!j.contains(key)) return;
    if (!j[key].is_object()) {
        bad << " " << key << " (not an object)";
        return;
    }
    for (const auto& [action, v] : j[key].items()) {
        ControlBindings::Slots slots;
        // The checks run left to right, so size() is only compared once v is known to be an array.
        // A list shorter than the slots is fine; a longer one rejects the action.
        bool ok = ControlBindings::ActionFromName(action).has_value() && v.is_array() && v.size() <= slots.size();
        for (size_t i = 0; ok && i < v.size(); ++i) {
            // An empty name marks an unused slot and passes without asking SDL, which knows no key
            // or button by that name. The first bad name ends the loop.
            ok = v[i].is_string() && (v[i].get<std::string>().empty() || known(v[i].get<std::string>()));
            if (ok) slots[i] = v[i].get<std::string>();
        }
        // Stored only when all names passed, so an action is never half bound.
        if (ok) out[action] = slots;
        else bad << " " << key << "." << action;
    }
}

}  // namespace

bool WindowSettings::Load(const std::filesystem::path& file, std::string& error) {
    *this = WindowSettings{};
    std::error_code ec;
    // A missing file, as on a first run, is a success with defaults; broken_ is not set, so Save
    // may create it.
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    if (!in) {
        broken_ = true;
        error = file.string() + ": cannot be read";
        return false;
    }
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        // Malformed JSON makes the parser throw; marking the object broken keeps a later Save from
        // overwriting a file the player may want to repair by hand.
        broken_ = true;
        error = file.string() + ": " + e.what();
        return false;
    }
    // Text such as [] or 5 parses as JSON but has no keys to look up.
    if (!j.is_object()) {
        broken_ = true;
        error = file.string() + ": expected an object";
        return false;
    }
    // Each value is taken only when it has the right type; a wrong one is
    // reported and left at its default.
    std::ostringstream bad;
    // Out-of-range numbers are clamped without a report: a masterVolume of 1.7 becomes 1.0.
    // Clamping comes before the cast, so a huge number cannot overflow an integer field, and the
    // cast drops any fraction.
    auto number = [&](const char* key, auto& out, double lo, double hi) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        if (!v.is_number()) {
            bad << " " << key << " (not a number)";
            return;
        }
        double d = std::clamp(v.get<double>(), lo, hi);
        out = static_cast<std::remove_reference_t<decltype(out)>>(d);
    };
    auto flag = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) {
            bad << " " << key << " (not true/false)";
            return;
        }
        out = j[key].get<bool>();
    };
    // Matches exactly, case included. A value of the wrong type and an unlisted string end in the
    // same message, which names the allowed words.
    auto choice = [&](const char* key, std::string& out, std::initializer_list<const char*> allowed) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        if (v.is_string())
            for (const char* a : allowed)
                if (v.get<std::string>() == a) {
                    out = a;
                    return;
                }
        bad << " " << key << " (not one of";
        for (const char* a : allowed) bad << " " << a;
        bad << ")";
    };
    number("width", width, kMinSize, kMaxSize);
    number("height", height, kMinSize, kMaxSize);
    number("masterVolume", masterVolume, 0.0, 1.0);
    number("musicVolume", musicVolume, 0.0, 1.0);
    number("effectsVolume", effectsVolume, 0.0, 1.0);
    number("steeringSensitivity", steeringSensitivity, DisplaySettings::kMinSensitivity,
           DisplaySettings::kMaxSensitivity);
    number("uiScale", uiScale, DisplaySettings::kMinUiScale, DisplaySettings::kMaxUiScale);
    // Files from before the display modes: fullscreen was the desktop's.
    bool fullscreen = false;
    flag("fullscreen", fullscreen);
    // Must come before displayMode is read, so the newer key wins: fullscreen true with
    // displayMode "windowed" gives windowed, while fullscreen true alone gives borderless.
    if (fullscreen) displayMode = "borderless";
    choice("displayMode", displayMode, {"windowed", "fullscreen", "borderless"});
    flag("vsync", vsync);
    flag("ghosts", ghosts);
    choice("quality", quality, {"low", "medium", "high"});
    choice("onScreenControls", onScreenControls, {"auto", "always", "never"});
    if (j.contains("language")) {
        const auto& v = j["language"];
        if (v.is_string() && Language::Find(v.get<std::string>())) {
            language = v.get<std::string>();
        } else {
            bad << " language (not one of";
            for (const LanguageInfo& l : Language::All()) bad << " " << l.code;
            bad << ")";
        }
    }
    choice("trafficDensity", trafficDensity, {"off", "low", "normal", "high"});
    flag("trafficOnMinimap", trafficOnMinimap);
    ReadBindings(j, "keys", &KnownKeyName, keys, bad);
    ReadBindings(j, "pad", &KnownPadName, pad, bad);
    // Unknown keys are only reported. Save builds its object afresh, so they are gone from the
    // file after the next save.
    for (const auto& [key, _] : j.items())
        if (std::none_of(std::begin(kKnownKeys), std::end(kKnownKeys), [&](const char* k) { return key == k; }))
            bad << " " << key << " (unknown)";
    // False here means that some entries were skipped; the rest are loaded, and broken_ stays
    // unset so saving still works.
    if (!bad.str().empty()) {
        error = file.string() + ": ignored" + bad.str();
        return false;
    }
    return true;
}

bool WindowSettings::Save(const std::filesystem::path& file, std::string& error) const {
    if (broken_) {
        error = file.string() + ": left as it is (it could not be read)";
        return false;
    }
    nlohmann::json j = {{"width", width},
                        {"height", height},
                        {"displayMode", displayMode},
                        {"vsync", vsync},
                        {"quality", quality},
                        {"masterVolume", masterVolume},
                        {"musicVolume", musicVolume},
                        {"effectsVolume", effectsVolume},
                        {"steeringSensitivity", steeringSensitivity},
                        {"onScreenControls", onScreenControls},
                        {"uiScale", uiScale},
                        {"ghosts", ghosts},
                        {"trafficDensity", trafficDensity},
                        {"trafficOnMinimap", trafficOnMinimap}};
    // Left out when nothing is chosen, so that after the next Load ApplyToGame asks for the
    // system's language again.
    if (!language.empty()) j["language"] = language;
    for (auto [name, slots] : {std::pair{"keys", &keys}, std::pair{"pad", &pad}}) {
        nlohmann::json b = nlohmann::json::object();
        // Both slots are written even when one is empty, as in ["Up", ""], a form ReadBindings
        // accepts.
        for (const auto& [action, s] : *slots) b[action] = {s[0], s[1]};
        j[name] = b;
    }
    std::error_code ec;
    // The result is not checked here: if the directory could not be made, opening the temporary
    // file below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a crash mid-write keeps the old file.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, since Windows may refuse to rename
        // a file that is still open.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = tmp.string() + ": cannot be written";
            return false;
        }
        out << j.dump(2) << "\n";
        // Buffered output can fail late, for example on a full disk; flushing before the rename
        // catches that while the old file is still in place.
        if (!out.flush()) {
            error = tmp.string() + ": write failed";
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Pushes every setting into the game. A false result concerns refused bindings only; all other
// settings, and the bindings that were accepted, stay applied.
bool WindowSettings::ApplyToGame(std::string& error) const {
    ControlBindings::Reset();  // actions the file leaves out take their defaults
    DisplaySettings::SetMode(DisplaySettings::ModeFromName(displayMode));
    DisplaySettings::SetResolution({width, height});
    DisplaySettings::SetVsync(vsync);
    DisplaySettings::SetQuality(DisplaySettings::QualityFromName(quality));
    DisplaySettings::SetMasterVolume(masterVolume);
    DisplaySettings::SetMusicVolume(musicVolume);
    DisplaySettings::SetEffectsVolume(effectsVolume);
    DisplaySettings::SetSteeringSensitivity(steeringSensitivity);
    DisplaySettings::SetUiScale(uiScale);
    DisplaySettings::SetGhosts(ghosts);
    DisplaySettings::SetTrafficDensity(DisplaySettings::DensityFromName(trafficDensity));
    DisplaySettings::SetTrafficOnMinimap(trafficOnMinimap);
    VehicleSettings::SetOnScreenControls(VehicleSettings::OnScreenControlsFromName(onScreenControls));
    Language::Choose(language.empty() ? Language::FromSystem() : language);
    std::ostringstream refused;
    // Works through the keyboard map and then the pad map. Names that match no action are passed
    // over silently, while a binding that Set turns down is collected for the error.
    for (auto [d, map] : {std::pair{BindDevice::Keyboard, &keys}, std::pair{BindDevice::Gamepad, &pad}})
        for (const auto& [name, slots] : *map)
            if (auto a = ControlBindings::ActionFromName(name); a && !ControlBindings::Set(*a, d, slots))
                refused << " " << name << " (held by another action)";
    if (refused.str().empty()) return true;
    error = "bindings refused:" + refused.str();
    return false;
}

// Overwrites the fields with the game's present state, ready for Save. It leaves broken_ alone, so
// an object whose Load failed still cannot be saved.
void WindowSettings::ReadFromGame() {
    displayMode = DisplaySettings::ModeName(DisplaySettings::mode());
    width = DisplaySettings::resolution().width;
    height = DisplaySettings::resolution().height;
    vsync = DisplaySettings::vsync();
    quality = DisplaySettings::QualityName(DisplaySettings::quality());
    masterVolume = DisplaySettings::masterVolume();
    musicVolume = DisplaySettings::musicVolume();
    effectsVolume = DisplaySettings::effectsVolume();
    steeringSensitivity = DisplaySettings::steeringSensitivity();
    uiScale = DisplaySettings::uiScale();
    ghosts = DisplaySettings::ghosts();
    trafficDensity = DisplaySettings::DensityName(DisplaySettings::trafficDensity());
    trafficOnMinimap = DisplaySettings::trafficOnMinimap();
    onScreenControls = VehicleSettings::OnScreenControlsName(VehicleSettings::onScreenControls());
    language = Language::chosen();
    for (auto [d, map] : {std::pair{BindDevice::Keyboard, &keys}, std::pair{BindDevice::Gamepad, &pad}}) {
        // Cleared first so no stale action names remain. Every action is then stored, defaults
        // included, so a saved file pins all bindings and later changes to the defaults do not
        // reach it.
        map->clear();
        for (size_t i = 0; i < ControlBindings::kActions; ++i) {
            // Relies on the Action values running from 0 to kActions - 1 without gaps.
            const Action a = static_cast<Action>(i);
            (*map)[ControlBindings::ActionName(a)] = ControlBindings::Bound(a, d);
        }
    }
}

}  // namespace ct
