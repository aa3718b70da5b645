#pragma once
// The settings screen's three tabs, Display, Controls and Audio. Each choice
// is a button that moves on to the next value and says which is in force;
// volumes and the steering sensitivity are sliders (Left and Right move
// them). A change applies at once through DisplaySettings and
// ControlBindings, which the window keeps in its settings file.
//
// Rebinding: the key or pad button of an action waits for the next press;
// one another action holds is refused, and the line under the tabs says so.
// The buttons and sliders are found by name under the screen's object.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/lang/Phrase.h"

namespace ct {

class Slider;

class SettingsScreen : public Behaviour {
public:
    static void Describe(Schema<SettingsScreen>& s);
    void Start() override;
    void Update() override;
    // A rebinding still waiting when the screen closes is dropped, so the
    // next key pressed in the game stays what it was.
    void OnDisable() override;

    void ShowTab(int tab);  // 0 display, 1 controls, 2 audio
    void NextMode();
    void NextResolution();
    void ToggleVsync();
    void NextQuality();
    // 80, 90, 100, 110, 125, 150 % and round.
    void NextUiScale();
    void ToggleGhosts();
    void NextTrafficDensity();
    void ToggleTrafficDots();
    void RebindKey(int action);
    void RebindPad(int action);
    void ResetControls();

    int tab() const { return tab_; }
    static constexpr int kTabs = 3;

private:
    void ShowCaptions();
    Phrase UiScaleCaption() const;
    void Caption(const std::string& name, Phrase caption);
    Slider* SliderNamed(const std::string& name) const;
    void SyncSliders();

    int tab_ = 0;
};

}  // namespace ct
