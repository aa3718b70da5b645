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
    std::string names, amounts;
    for (const MissionPay::Line& line : gm->pay.Lines(gm->PendingLevelReward())) {
        if (!names.empty()) {
            names += '\n';
            amounts += '\n';
        }
        names += line.name;
        amounts += std::to_string(line.coins);
    }
    if (Text* t = Names.get()) t->text = names;
    if (Text* t = Amounts.get()) t->text = amounts;
}

}  // namespace ct
