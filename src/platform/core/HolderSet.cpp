/*
 * Join adds a holder once, in order of arrival; Holding first drops those gone or inactive, so
 * asking also changes the list.
 */
#include "platform/core/HolderSet.h"

#include <algorithm>

namespace ct {

void HolderSet::Join(Behaviour& holder) {
    if (std::find(holders_.begin(), holders_.end(), &holder) == holders_.end()) holders_.emplace_back(&holder);
}

Behaviour* HolderSet::Holding() {
    std::erase_if(holders_, [](const Ref<Behaviour>& h) {
        Behaviour* b = h.get();
        return !b || !b->isActiveAndEnabled();
    });
    return holders_.empty() ? nullptr : holders_.front().get();
}

}  // namespace ct
