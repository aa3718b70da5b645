#pragma once
// The pay of the mission just finished on the complete panel: one line per
// kind of pay and the total, names in one column, coins in the other.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Text;

class PayLines : public Behaviour {
public:
    static void Describe(Schema<PayLines>& s);

    Ref<Text> Names;
    Ref<Text> Amounts;

    void Update() override;
};

}  // namespace ct
