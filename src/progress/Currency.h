#pragma once
// Coins, cash and fuel cans change as a read-modify-write of their key at the
// moment of the event. A change that would pass the int32 range stops at the
// limit instead of wrapping (a big pack pressed many times must never turn a
// balance negative).
#include <cstdint>
#include <string>

namespace ct {

class Currency {
public:
    // Adds `delta` (may be negative) to an int key and returns the new value.
    static int32_t Add(const std::string& key, int64_t delta);
    // Spends `amount` if the balance holds it; false (and nothing written)
    // otherwise. The game's own spending guards call this.
    static bool Spend(const std::string& key, int32_t amount);
    static int32_t Saturate(int64_t v);
};

}  // namespace ct
