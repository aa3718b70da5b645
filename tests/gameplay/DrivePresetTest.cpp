// Drift and fun: the buttons pick the handling preset, store the choice and
// rebuild the car where it stands; the starter dialogue's switch to fun is
// temporary and the stored choice returns at the next result.
#include "gameplay/CityFixture.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"

namespace ct::test {
namespace {

// Checks the two ways the handling preset changes: ChangeDriveType, which also writes a valid
// choice to the store, and ChangeTempControlsToFun, which leaves the store alone. The tests
// compare several views of one state: the static preset in VehicleSettings, the DriveType key, the
// two tick marks and the preset the current car was built with. A switch replaces the car object,
// so the car is fetched again through c.car() after it.
bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

TEST(DrivePreset, TheDriveButtonsSetThePresetStoreTheChoiceAndRebuildTheCarWhereItStands) {
    struct Case {
        int stored;  // DriveType before the press
        int pressed;
        int preset;  // expected handling preset afterwards
        int storedAfter;
        bool driftTick, funTick;
    };
    const Case cases[] = {
        {1, 0, VehicleSettings::kDrift, 0, true, false},
        {0, 0, VehicleSettings::kDrift, 0, true, false},  // drift while drifting still rebuilds
        {0, 1, VehicleSettings::kFun, 1, false, true},
        {1, 2, VehicleSettings::kStandard, 1, false, true},  // no such button: preset and choice stay
    };
    const auto check = [](const Case& k) {
        City c([&](PreferencesStore& p) { p.SetInt(keys::DriveType, k.stored); });
        GameManager& gm = c.gm();
        // This lights the tick of the stored type but does not choose the preset: in the last case
        // the stored 1 shows the fun tick while the preset is still kStandard.
        gm.ApplyDriveSettings();
        c.h.run(0.5);
        GameObject* old = c.car();
        ASSERT_NE(old, nullptr);
        // A yaw of 90 degrees turns forward from +z to +x, hence the {1, 0, 0} expected after the
        // rebuild.
        old->transform().SetPositionAndRotation({40, 0.5f, -3}, Quat::Euler(0, 90, 0));
        // A handle can still be resolved once its object is destroyed, when the raw pointer would
        // dangle.
        const Handle oldHandle = gm.CurrentCar.handle();

        gm.ChangeDriveType(k.pressed);
        EXPECT_EQ(VehicleSettings::handlingPreset(), k.preset);
        EXPECT_EQ(c.prefs().GetInt(keys::DriveType), k.storedAfter);
        EXPECT_EQ(Shown(gm.DriftTick), k.driftTick);
        EXPECT_EQ(Shown(gm.FunTick), k.funTick);
        GameObject* car = c.car();
        ASSERT_NE(car, nullptr);
        EXPECT_NE(gm.CurrentCar.handle(), oldHandle) << "a new car at once";
        EXPECT_TRUE(Near(car->transform().position(), {40, 0.5f, -3}));
        EXPECT_TRUE(Near(car->transform().forward(), {1, 0, 0}, 1e-3f));
        c.h.frame();
        EXPECT_FALSE(Object::Resolve(oldHandle)) << "the old car is gone at the end of the frame";
        EXPECT_EQ(car->GetComponent<VehicleController>()->builtWithPreset(), k.preset);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << k.stored << ", pressed " << k.pressed);
        check(k);
    }
}

TEST(DrivePreset, ARebuiltCarStartsFromRest) {
    City c;
    c.h.run(0.5);
    Input::SetAxis("Vertical", 1);
    c.h.run(3);
    // Cleared before the rebuild, or the new car would be under throttle when its speed is read.
    Input::ClearAxis("Vertical");
    auto* moving = c.car()->GetComponent<VehicleController>();
    ASSERT_GT(moving->speed(), 10) << "km/h";
    const Vec3 at = c.car()->transform().position();
    c.gm().ChangeDriveType(1);
    EXPECT_TRUE(Near(c.car()->transform().position(), at));
    c.h.frame();
    EXPECT_LT(std::abs(c.car()->GetComponent<VehicleController>()->speed()), 3);
}

TEST(DrivePreset, TheDialoguesFunSwitchIsTemporaryAndTheStoredDriftReturnsAtTheNextResult) {
    City c([](PreferencesStore& p) { p.SetInt(keys::DriveType, 0); });  // drift
    GameManager& gm = c.gm();
    gm.ApplyDriveSettings();
    gm.ChangeTempControlsToFun();
    EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kFun);
    // The default of -1 keeps a missing key from passing as drift, which is also 0.
    EXPECT_EQ(c.prefs().GetInt(keys::DriveType, -1), 0) << "the stored choice is not written";
    EXPECT_FALSE(Shown(gm.DriftTick));
    EXPECT_TRUE(Shown(gm.FunTick));
    EXPECT_EQ(c.car()->GetComponent<VehicleController>()->builtWithPreset(), VehicleSettings::kFun);

    gm.next();
    EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kDrift);
    EXPECT_TRUE(Shown(gm.DriftTick));
    EXPECT_FALSE(Shown(gm.FunTick));
}

TEST(DrivePreset, AStoredDriveTypeOutsideTheTwoLeavesTheMarksAlone) {
    City c([](PreferencesStore& p) { p.SetInt(keys::DriveType, 2); });
    GameManager& gm = c.gm();
    // Both marks on is a state neither drive type gives, so a write to either mark for type 2
    // would show.
    gm.DriftTick->SetActive(true);
    gm.FunTick->SetActive(true);
    gm.ApplyDriveSettings();
    EXPECT_TRUE(Shown(gm.DriftTick));
    EXPECT_TRUE(Shown(gm.FunTick));
    gm.next();  // applies the stored type: not a preset either
    EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kStandard);
    EXPECT_EQ(c.prefs().GetInt(keys::DriveType), 2);
}

}  // namespace
}  // namespace ct::test
