/*
 * Keeps one program-wide holder set, built on first use, behind Join and Holding.
 */
#include "services/AdHold.h"

namespace ct {

HolderSet& AdHold::Holders() {
    static HolderSet holders;
    return holders;
}

void AdHold::Join(Behaviour& holder) { Holders().Join(holder); }

Behaviour* AdHold::Holding() { return Holders().Holding(); }

}  // namespace ct
