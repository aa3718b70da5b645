#include "missions/Mode_Levels.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "progress/Keys.h"

namespace ct {

void Mode_Levels::Describe(Schema<Mode_Levels>& s) { s.field("Levels", &Mode_Levels::Levels); }

void Mode_Levels::Start() {
    for (auto& level : Levels)
        if (GameObject* go = level.get()) go->SetActive(false);
    const int index = Prefs().GetInt(keys::ParkMission);
    if (index < 0 || index >= static_cast<int>(Levels.size())) {
        Log::Info(std::string(keys::ParkMission) + " " + std::to_string(index) + ": Mode_Levels on " +
                  gameObject().Path() + " has " + std::to_string(Levels.size()) + " levels; none shown");
        return;
    }
    if (GameObject* go = Levels[index].get()) go->SetActive(true);
}

}  // namespace ct
