#pragma once
// Marks the tab of the page that is shown: tab k takes the active colour
// while page k is shown, the idle colour otherwise. Tabs and pages pair up
// by position.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class TabHighlight : public Behaviour {
public:
    static void Describe(Schema<TabHighlight>& s);

    std::vector<Ref<GameObject>> Tabs;   // each with an Image
    std::vector<Ref<GameObject>> Pages;  // the page each tab opens
    Color ActiveColor{1, 1, 1, 1};
    Color IdleColor{0.5f, 0.5f, 0.5f, 1};

    void Start() override;
    void Update() override;
};

}  // namespace ct
