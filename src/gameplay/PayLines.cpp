/*
 * Rebuilds both pay columns from the GameManager's pay on each Update, so a reward paid while the
 * panel is up appears without any call to it.
 */
#include "gameplay/PayLines.h"

#include "gameplay/GameManager.h"
#include "platform/ui/Text.h"

namespace ct {

void PayLines::Describe(Schema<PayLines>& s) {
    s.field("Names", &PayLines::Names).field("Amounts", &PayLines::Amounts);
}

void PayLines::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    // One line each: "{0}\n{1}\n..." holds the names, and the amounts.
    std::string pattern;
    const std::vector<MissionPay::Line> lines = gm->pay.Lines(gm->PendingLevelReward());
    for (size_t i = 0; i < lines.size(); ++i) pattern += (i ? "\n{" : "{") + std::to_string(i) + "}";
    // Both columns share one pattern and so have the same number of rows, which keeps each amount
    // level with its name.
    Phrase names(pattern), amounts(pattern);
    for (const MissionPay::Line& line : lines) {
        names.Part(line.name);
        amounts.Num(line.coins);
    }
    if (Text* t = Names.get()) t->Set(names);
    if (Text* t = Amounts.get()) t->Set(amounts);
}

}  // namespace ct
