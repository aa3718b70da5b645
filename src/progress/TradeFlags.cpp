/*
 * Keeps the trade flags exclusive by rewriting the whole set on each choice.
 */
#include "progress/TradeFlags.h"

#include "platform/prefs/PreferencesStore.h"

namespace ct {

void TradeFlags::Write(const char* chosen) {
    const std::string pick = chosen ? chosen : "";
    // Compared as text; a name outside kAll clears every flag.
    for (const char* flag : kAll) Prefs().SetInt(flag, pick == flag ? 1 : 0);
}

bool TradeFlags::IsSet(const char* flag) { return Prefs().GetInt(flag) == 1; }

}  // namespace ct
