/*
 * Recolours the tab images every frame from the state of their pages, so code that switches pages
 * need not notify it.
 */
#include "menu/TabHighlight.h"

#include "platform/core/Activation.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace ct {

void TabHighlight::Describe(Schema<TabHighlight>& s) {
    s.field("Tabs", &TabHighlight::Tabs)
        .field("Pages", &TabHighlight::Pages)
        .field("ActiveColor", &TabHighlight::ActiveColor)
        .field("IdleColor", &TabHighlight::IdleColor);
}

void TabHighlight::Start() {
    if (Tabs.size() != Pages.size())
        Log::Warning("TabHighlight on " + gameObject().Path() + ": " + std::to_string(Tabs.size()) + " tabs and " +
                     std::to_string(Pages.size()) + " pages; only the pairs are marked");
}

void TabHighlight::Update() {
    // Stops at the shorter list: with 4 tabs and 3 pages the fourth tab keeps its colour. An empty
    // tab reference or a tab without an Image is skipped.
    for (size_t k = 0; k < Tabs.size() && k < Pages.size(); ++k)
        if (GameObject* tab = Tabs[k].get())
            if (auto* img = tab->GetComponent<Image>())
                img->color = ActiveInHierarchy(Pages[k]) ? ActiveColor : IdleColor;
}

}  // namespace ct
