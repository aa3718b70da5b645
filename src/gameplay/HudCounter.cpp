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
    // The prefix is a scene's word ("Fuel cans "), looked up like any label.
    if (Text* t = gameObject().GetComponent<Text>()) t->Set(Phrase("{0}{1}").Word(Prefix).Num(Prefs().GetInt(Key)));
}

}  // namespace ct
