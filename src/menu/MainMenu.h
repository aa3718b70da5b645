#pragma once
// The main menu's controller: seeds a fresh save when the menu starts and
// keeps the balances on the home screen current.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/ui/Text.h"

namespace ct {

class MainMenu : public Behaviour {
public:
    static void Describe(Schema<MainMenu>& s);

    Ref<GameObject> Lock, Buy, Select;
    Ref<Text> Coins_DisplayText, Cash_DisplayText, Cans_Text;

    void Start() override;
    void Update() override;

    // Shows Select, or Buy and Lock, for the garage car at "CarIndex".
    void checkstatus();

private:
    void RefreshBalances();
    // The last out-of-range "CarIndex" reported, so a bad save is logged
    // once rather than every frame.
    int reportedIndex_ = 0;
};

}  // namespace ct
