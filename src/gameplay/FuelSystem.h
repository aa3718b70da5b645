#pragma once
// The city's fuel gauge: drains one unit a second while the player roams
// between missions, stands still (shown) during a mission, and when the tank runs
// dry kills the engine and plays the refilling panel.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Image;

class FuelSystem : public Behaviour {
public:
    static void Describe(Schema<FuelSystem>& s);

    static inline Ref<FuelSystem> Instance;
    static constexpr int kFullTank = 120;
    // Ticks left when the low-fuel warning sounds (and again at half of it).
    static constexpr int kLowFuel = 20;

    Ref<GameObject> FuelBar;
    Ref<Image> FuelFillImgGameplay;
    Ref<GameObject> FuelEndPanel;
    Ref<Image> FuelFillImgEndPanel;
    Ref<GameObject> HomeBtnFuelEnd, ContinueBtnFuelEnd;
    bool StartRefillingFuel = false;
    int FuelCounter = kFullTank;
    float ValueToMinus = 0;

    void Start() override;
    void Update() override;

    void StartFuelConsumption();
    void StopFueling();
    void ContinueAfterRefill();
    // One second of driving (scheduled by StartFuelConsumption).
    void FuelTick();
    Routine FuelEnd();
};

}  // namespace ct
