#include "gameplay/HudCounter.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Text.h"

namespace ct {

void HudCounter::Describe(Schema<HudCounter>& s) {
    s.field("Key", &HudCounter::Key).field("Prefix", &HudCounter::Prefix);
}

void HudCounter::Update() {
    if (Key.empty()) return;
    if (Text* t = gameObject().GetComponent<Text>()) t->text = Prefix + std::to_string(Prefs().GetInt(Key));
}

}  // namespace ct
