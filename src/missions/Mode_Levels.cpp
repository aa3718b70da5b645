/*
 * Passes the saved park mission number to ShowOnly as the index into Levels when the component
 * starts, and logs the number and the list size if ShowOnly reports failure.
 */
#include "missions/Mode_Levels.h"

#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"

namespace ct {

void Mode_Levels::Describe(Schema<Mode_Levels>& s) { s.field("Levels", &Mode_Levels::Levels); }

void Mode_Levels::Start() {
    const int index = Prefs().GetInt(keys::ParkMission);
    if (!ShowOnly(Levels, index))
        Log::Info(std::string(keys::ParkMission) + " " + std::to_string(index) + ": Mode_Levels on " +
                  gameObject().Path() + " has " + std::to_string(Levels.size()) + " levels; none shown");
}

}  // namespace ct
