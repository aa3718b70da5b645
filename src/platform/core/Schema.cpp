/*
 * Converts single JSON values into the field types a component can declare, for the templates in
 * Schema.h. Each public reader checks the JSON type first and assigns its target only on success,
 * so a rejected value leaves the field as it was. The error text names what was expected, and the
 * caller adds where it happened.
 */
#include "platform/core/Schema.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ct::schema_detail {

using nlohmann::json;

std::string Read(const json& j, int32_t& out) {
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return "integer out of range";
        out = static_cast<int32_t>(v);
        return {};
    }
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return "integer out of range";
        out = static_cast<int32_t>(v);
        return {};
    }
    // A number written with a fraction or exponent ends up here too: 2.0 is refused, not rounded.
    return "expected an integer";
}

std::string Read(const json& j, float& out) {
    // Whole numbers pass as well, so 5 reads as 5.0.
    if (!j.is_number()) return "expected a number";
    double d = j.get<double>();
    if (!std::isfinite(d)) return "expected a finite number";
    out = static_cast<float>(d);
    return {};
}

std::string Read(const json& j, bool& out) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
}

std::string Read(const json& j, std::string& out) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return {};
}

// Elements before a bad one are already written to `out` when this fails, so callers pass a
// temporary and copy it on success. `out` needs room for maxN floats.
static std::string ReadFloats(const json& j, float* out, size_t minN, size_t maxN, const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return std::string("expected ") + what;
    for (size_t i = 0; i < j.size(); ++i) {
        if (auto e = Read(j[i], out[i]); !e.empty()) return std::string("expected ") + what;
    }
    return {};
}

std::string Read(const json& j, Vec2& out) {
    float v[2]{};
    auto e = ReadFloats(j, v, 2, 2, "[x, y]");
    if (e.empty()) out = {v[0], v[1]};
    return e;
}

std::string Read(const json& j, Vec3& out) {
    float v[3]{};
    auto e = ReadFloats(j, v, 3, 3, "[x, y, z]");
    if (e.empty()) out = {v[0], v[1], v[2]};
    return e;
}

std::string Read(const json& j, Quat& out) {
    Vec3 e3;
    auto e = Read(j, e3);
    if (e.empty()) out = Quat::Euler(e3);
    // Replaces the vector reader's message, which would not say that the values are angles in
    // degrees.
    return e.empty() ? e : "expected Euler angles [x, y, z] in degrees";
}

static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Read(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        float c[4] = {1, 1, 1, 1};
        // Takes two digits per channel: 7 characters give three rounds and leave alpha at 1, 9
        // give four. "#202020" yields 2 * 16 + 0 = 32, so 32 / 255, about 0.125, in each colour
        // channel.
        for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
            int hi = Hex(s[1 + k * 2]), lo = Hex(s[2 + k * 2]);
            if (hi < 0 || lo < 0) return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return {};
    }
    // Array channels are taken as written, neither divided by 255 nor clamped. With three numbers
    // alpha stays 1.
    float v[4] = {1, 1, 1, 1};
    auto e = ReadFloats(j, v, 3, 4, "a colour [r, g, b, a] or \"#rrggbb\"");
    if (e.empty()) out = {v[0], v[1], v[2], v[3]};
    return e;
}

bool IsNull(const json& j) { return j.is_null(); }
bool IsArray(const json& j) { return j.is_array(); }
// Also gives 1 for a plain number or string, so callers check IsArray first.
size_t ArraySize(const json& j) { return j.size(); }
// The index is not checked here and must be below ArraySize.
const json& At(const json& j, size_t i) { return j[i]; }

std::string ReadPath(const json& j, std::string& path) {
    // Null is refused here, so a reference field tests IsNull before calling this.
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) return "expected an object path";
    path = j.get<std::string>();
    return {};
}

}  // namespace ct::schema_detail
