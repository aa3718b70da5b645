#pragma once
// Behaviours that hold something back while they are on screen (an ad that
// must wait, music that must duck). A holder joins from its OnEnable; one
// that is hidden, disabled or destroyed stops holding, and joins again when
// it comes back.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ct {

class HolderSet {
public:
    void Join(Behaviour& holder);
    // The first holder on screen now, or null.
    Behaviour* Holding();
    void Clear() { holders_.clear(); }

private:
    std::vector<Ref<Behaviour>> holders_;
};

}  // namespace ct
