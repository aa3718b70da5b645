// The fuel gauge: one unit a second in free roam, frozen during a mission,
// the empty-tank sequence and the refill.
#include <cmath>

#include "gameplay/CityFixture.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ct::test {
namespace {

// Coarser frames keep two minutes of city short; fixed steps stay 0.02 s.
// The gauge ticks a whole number of seconds after the first frame, so the
// checks below sit half a second off the ticks.
constexpr float kDt = 1.0f / 20.0f;

float Gauge(const City& c) { return c.fuel().FuelFillImgGameplay->fillAmount; }
bool EngineOn(const City& c) {
    auto* vc = c.car()->GetComponent<VehicleController>();
    return vc && vc->engineOn();
}

TEST(FuelSystem, TheGaugeStepsByOneHundredTwentiethAndTheEngineDiesOnTheHundredTwentyFirstTick) {
    City c;
    FuelSystem& fuel = c.fuel();
    EXPECT_EQ(fuel.FuelCounter, 120);
    EXPECT_FLOAT_EQ(fuel.ValueToMinus, 1.0f / 120.0f);
    c.h.run(0.5, kDt);
    for (int tick = 1; tick <= 3; ++tick) {
        c.h.run(1.0, kDt);
        EXPECT_EQ(fuel.FuelCounter, 120 - tick);
        EXPECT_NEAR(Gauge(c), 1.0f - tick / 120.0f, 1e-4);
    }
    c.h.run(117.0, kDt);  // 120 ticks in
    EXPECT_EQ(fuel.FuelCounter, 0);
    EXPECT_NEAR(Gauge(c), 0.0f, 1e-3);
    EXPECT_TRUE(EngineOn(c)) << "an empty tank is noticed on the next tick";
    c.h.run(1.0, kDt);  // the 121st
    EXPECT_FALSE(EngineOn(c));
    EXPECT_FALSE(c.gm().MiniMapObj->GetComponent<Canvas>()->enabled());

    // The panel comes 2 s later, its buttons 5 s after that.
    EXPECT_FALSE(fuel.FuelEndPanel->activeSelf());
    c.h.run(2.1, kDt);
    EXPECT_TRUE(fuel.FuelEndPanel->activeInHierarchy());
    EXPECT_TRUE(fuel.StartRefillingFuel);
    EXPECT_FALSE(fuel.HomeBtnFuelEnd->activeSelf());
    EXPECT_FALSE(fuel.ContinueBtnFuelEnd->activeSelf());
    EXPECT_FALSE(c.h.click("/Canvas/FuelEndPanel/Box/ContinueBtnFuelEnd")) << "not pressable yet";
    c.h.run(4.2, kDt);
    EXPECT_FALSE(fuel.ContinueBtnFuelEnd->activeSelf());
    c.h.run(0.4, kDt);
    EXPECT_TRUE(fuel.HomeBtnFuelEnd->activeSelf());
    EXPECT_TRUE(fuel.ContinueBtnFuelEnd->activeSelf());
    EXPECT_FALSE(fuel.StartRefillingFuel);
    EXPECT_NEAR(fuel.FuelFillImgEndPanel->fillAmount, 1.0f, 0.03f);
    EXPECT_EQ(fuel.FuelCounter, 0) << "no tick runs while the tank is empty";

    // Continue: a full tank, the engine back, an interstitial asked for.
    const int ads = AdRequests::counts().interstitials;
    ASSERT_TRUE(c.h.click("/Canvas/FuelEndPanel/Box/ContinueBtnFuelEnd"));
    EXPECT_EQ(fuel.FuelCounter, 120);
    EXPECT_FLOAT_EQ(Gauge(c), 1.0f);
    EXPECT_TRUE(EngineOn(c));
    EXPECT_FALSE(fuel.FuelEndPanel->activeSelf());
    EXPECT_TRUE(c.gm().MiniMapObj->GetComponent<Canvas>()->enabled());
    EXPECT_EQ(AdRequests::counts().interstitials, ads + 1);
    c.h.run(1.5, kDt);
    EXPECT_EQ(fuel.FuelCounter, 119);
}

TEST(FuelSystem, StartingConsumptionAgainNeverAddsASecondSeries) {
    City c;
    FuelSystem& fuel = c.fuel();
    c.h.run(0.5, kDt);
    fuel.StartFuelConsumption();
    c.gm().next();  // a result with no mission between: starts consumption again
    c.gm().next();
    c.h.run(5.0, kDt);
    EXPECT_EQ(fuel.FuelCounter, 115) << "one unit a second, whatever asked for it";
}

TEST(FuelSystem, AMissionAcceptedWithTenUnitsLeftResumesWithTen) {
    City c([](PreferencesStore& p) { p.SetInt(keys::TotalCans, 1); });
    FuelSystem& fuel = c.fuel();
    fuel.FuelCounter = 10;
    c.offer(kTaxi);
    c.gm().yesPlay();
    EXPECT_TRUE(fuel.FuelBar->activeSelf()) << "the frozen gauge stays on screen";
    c.h.run(30.0, kDt);
    EXPECT_EQ(fuel.FuelCounter, 10) << "frozen during the mission";
    c.complete(keys::TaxiLevel, c.gm().Taxi.get());
    c.gm().next();
    EXPECT_TRUE(fuel.FuelBar->activeSelf());
    EXPECT_EQ(fuel.FuelCounter, 10);
    c.h.run(1.05, kDt);
    EXPECT_EQ(fuel.FuelCounter, 9);
}

TEST(FuelSystem, PausingStopsTheDrain) {
    City c;
    c.h.run(2.5, kDt);
    ASSERT_TRUE(c.h.click("/Canvas/HUD/PauseBtn"));
    c.h.run(10.0, kDt);
    EXPECT_EQ(c.fuel().FuelCounter, 118);
    ASSERT_TRUE(c.h.click("/Canvas/Pause_Panel/Box/Resume"));
    c.h.run(1.0, kDt);
    EXPECT_EQ(c.fuel().FuelCounter, 117);
}

}  // namespace
}  // namespace ct::test
