#include "services/AdHold.h"

#include <algorithm>

namespace ct {

std::vector<Ref<Behaviour>>& AdHold::Holders() {
    static std::vector<Ref<Behaviour>> holders;
    return holders;
}

void AdHold::Join(Behaviour& holder) {
    auto& holders = Holders();
    if (std::find(holders.begin(), holders.end(), &holder) == holders.end()) holders.emplace_back(&holder);
}

Behaviour* AdHold::Holding() {
    // Holders that went off screen or were destroyed leave here; OnEnable
    // brings a returning one back.
    auto& holders = Holders();
    std::erase_if(holders, [](const Ref<Behaviour>& h) {
        Behaviour* b = h.get();
        return !b || !b->isActiveAndEnabled();
    });
    return holders.empty() ? nullptr : holders.front().get();
}

}  // namespace ct
