#pragma once
// The bar a replay is watched with, on the stunt scene's HUD: pause, slower
// and faster (0.25x to 4x), play again from the start, the chase or the
// orbit camera, and back to the menu's replay list. Hidden, with the rest
// of the HUD shown, when no replay is being watched; while one is, the
// driving HUD is hidden instead.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class Text;
class SmoothFollow;
class VehicleCamera;
class ReplayCamera;

class ReplayControls : public Behaviour {
public:
    static void Describe(Schema<ReplayControls>& s);

    Ref<GameObject> Bar, DrivingHud;
    Ref<Text> SpeedText;
    Ref<SmoothFollow> ChaseCamera;
    Ref<VehicleCamera> VehicleChase;  // the city's chase camera
    Ref<ReplayCamera> OrbitCamera;

    void Start() override;
    void Update() override;

    void Toggle();  // pause / play
    void Slower();
    void Faster();
    void Again();
    void SwitchCamera();
    void Back();

    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    static constexpr int kNormalSpeed = 2;
    float speed() const { return kSpeeds[speed_]; }
    bool paused() const { return paused_; }
    bool orbiting() const { return orbit_; }

private:
    void Apply();

    int speed_ = kNormalSpeed;
    bool paused_ = false;
    bool orbit_ = false;
    bool watching_ = false;
};

}  // namespace ct
