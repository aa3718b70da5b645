#include "platform/render/WindowSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ct {

bool WindowSettings::Load(const std::filesystem::path& file, std::string& error) {
    *this = WindowSettings{};
    std::error_code ec;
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
        broken_ = true;
        error = file.string() + ": " + e.what();
        return false;
    }
    if (!j.is_object()) {
        broken_ = true;
        error = file.string() + ": expected an object";
        return false;
    }
    // Each value is taken only when it has the right type; a wrong one is
    // reported and left at its default.
    std::ostringstream bad;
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
    flag("fullscreen", fullscreen);
    flag("vsync", vsync);
    choice("onScreenControls", onScreenControls, {"auto", "always", "never"});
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
    nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}, {"vsync", vsync},
                        {"masterVolume", masterVolume}, {"onScreenControls", onScreenControls}};
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed, so a crash mid-write keeps the old file.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = tmp.string() + ": cannot be written";
            return false;
        }
        out << j.dump(2) << "\n";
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

}  // namespace ct
