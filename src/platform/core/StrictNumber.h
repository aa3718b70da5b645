#pragma once
// Numbers typed by people (command line, scripts, the prefs tool) are taken
// whole or not at all: no leading spaces or signs that a looser parser would
// skip ("-5" read as unsigned wraps), no trailing junk, nothing out of range.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace ct {

// Floats: infinities and NaN only when `finiteOnly` is false (the prefs tool
// stores whatever float the player names).
template <class T>
std::optional<T> ParseStrict(std::string_view text, bool finiteOnly = true) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (finiteOnly && !std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace ct
