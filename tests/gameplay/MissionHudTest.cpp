// The HUD during a real mission in the city and the pay on its complete
// panel: the ambulance is set down at each objective the HUD names in turn,
// and the panel's lines add up to what the coins gained.
#include <sstream>

#include "camera/DirectionArrow.h"
#include "gameplay/CityFixture.h"
#include "gameplay/DrivingHud.h"
#include "missions/MissionGoal.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/ui/Image.h"
#include "support/Layout.h"

namespace ct::test {
namespace {

// Plays a hospital mission in the loaded city by pressing the panels' own buttons, and compares
// the HUD with the game's state at each stop. The first test asks MissionGoal::Find for the
// current target, checks text, count and arrow against it, and only then moves the ambulance
// there, so the comparison and the move use the same goal. Its last checks tie the pay panel to
// the stored coins. The other two tests build their own cities, one for panels covering the HUD
// and one for the speedometer.
constexpr char kObjective[] = "/Canvas/HUD/Objective/ObjectiveText";
constexpr char kCount[] = "/Canvas/HUD/Checkpoints/CheckpointsText";
constexpr char kPay[] = "/Canvas/Game_Complete_Panel/Box/Pay/";

// Takes over the target's rotation and zeroes both velocities, since speed left from the last stop
// would carry the vehicle out of the new place while the next frames run.
void SetDown(GameObject& vehicle, GameObject& at) {
    vehicle.transform().SetPositionAndRotation(at.transform().position() + Vec3{0, 0.4f, 0}, at.transform().rotation());
    if (auto* body = vehicle.GetComponent<Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

// Splits on newlines. Empty text gives no lines and a closing newline adds none, but a blank line
// in the middle counts, so the size checks below notice one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(MissionHud, AHospitalMissionIsToldStepByStepAndItsPayLinesAddUpToTheCoinsGained) {
    City c([](PreferencesStore& p) {
        p.SetInt(keys::TotalCans, 3);
        p.SetInt(keys::Coins, 1000);
    });
    GameManager& gm = c.gm();
    auto* arrow = c.h.get<DirectionArrow>("/Main Camera/Direction Arrow");
    ASSERT_TRUE(arrow);
    c.h.run(10.5);  // the first starter popup
    for (const char* page : {"Dialogue 1", "Dialogue 2", "Dialogue 3", "Dialogue 4"}) {
        c.h.click(std::string("/Canvas/Starter Popups/StarterMissionPopup/Dialogue Box/") + page + "/Next");
        c.h.run(0.3);
    }
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix. C2 B7 is the UTF-8 middle dot; what follows it is left open.
    EXPECT_EQ(c.h.text(kObjective).rfind("Drive to the hospital \xC2\xB7 ", 0), 0u) << c.h.text(kObjective);
    EXPECT_FALSE(c.h.active("/Canvas/HUD/Checkpoints")) << "no route before the mission";

    c.offer(kHospital);
    ASSERT_TRUE(c.h.click("/Canvas/Mission_Confirmation_Panel/Box/Yes"));
    c.h.run(0.5);
    GameObject* ambulance = gm.Ambulance.get();
    ASSERT_TRUE(ambulance && ambulance->activeInHierarchy());

    // Each objective in turn, until the parking goal ends the level.
    std::vector<std::string> said;
    int coinsTaken = 0;
    // The limit of 20 steps ends the loop even if the level never completes; the assertion after
    // it then reports that.
    for (int step = 0; step < 20 && !gm.Game_Complete_Panel->activeSelf(); ++step) {
        // Looked up afresh on each pass, because reaching one objective brings up the next.
        const MissionGoal goal = MissionGoal::Find(gm);
        ASSERT_TRUE(goal.target) << "no objective at step " << step;
        said.push_back(c.h.text(kObjective));
        EXPECT_EQ(c.h.text(kCount), goal.Count().English());
        EXPECT_TRUE(c.h.active("/Canvas/HUD/Checkpoints"));
        EXPECT_EQ(arrow->Direction.get(), goal.target) << "the arrow shows the same objective";
        // Done on the first step only, so coinsTaken ends at 1 and the pay line must read "Pickups
        // (1)".
        if (step == 0) {
            // A coin on the way, driven through before the first gate.
            GameObject* level = gm.AMB_Levels[0].get();
            GameObject* coin = c.h.find(level->Path() + "/Pickups/Coin 1");
            ASSERT_TRUE(coin);
            SetDown(*ambulance, *coin);
            c.h.run(0.5);
            ++coinsTaken;
        }
        SetDown(*ambulance, *goal.target);
        // A pick-up gets 4 s of game time, any other objective 0.6 s, before the goal is looked up
        // again.
        c.h.run(goal.kind == MissionGoal::Kind::PickUp ? 4.0 : 0.6);
    }
    ASSERT_TRUE(gm.Game_Complete_Panel->activeSelf()) << "the level never finished";
    // Three are needed for a first, a last and at least one objective between them, which the next
    // checks look for.
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said.front().rfind("Pick up the patient \xC2\xB7 ", 0), 0u) << said.front();
    EXPECT_EQ(said.back().rfind("Park the ambulance \xC2\xB7 ", 0), 0u) << said.back();
    EXPECT_NE(std::find_if(said.begin(), said.end(),
                           [](const std::string& s) { return s.rfind("Rush the patient on", 0) == 0; }),
              said.end())
        << "after the pick-up the route goes on";

    // Names and amounts are two separate texts, paired only by line index, so both must have
    // exactly four lines.
    const std::vector<std::string> names = Lines(c.h.text(std::string(kPay) + "Names"));
    const std::vector<std::string> amounts = Lines(c.h.text(std::string(kPay) + "Amounts"));
    ASSERT_EQ(names.size(), 4u);
    ASSERT_EQ(amounts.size(), 4u);
    EXPECT_EQ(names[0], "Level reward");
    EXPECT_EQ(amounts[0], "300");
    EXPECT_EQ(names[1], "Finish bonus");
    EXPECT_EQ(amounts[1], "100");
    EXPECT_EQ(names[2], "Pickups (" + std::to_string(coinsTaken) + ")");
    EXPECT_EQ(names[3], "Total");
    const int total = std::stoi(amounts[3]);
    EXPECT_EQ(total, std::stoi(amounts[0]) + std::stoi(amounts[1]) + std::stoi(amounts[2]));

    ASSERT_TRUE(c.h.click("/Canvas/Game_Complete_Panel/Box/Next"));
    // With a pickup line of 50, for example, the total would be 300 + 100 + 50 = 450 and the store
    // would have to hold 1450.
    EXPECT_EQ(c.prefs().GetInt(keys::Coins), 1000 + total) << "the panel's total is what the coins gained";
}

// Every panel and popup of the city, shown over the driving HUD, dims it
// and leaves none of its buttons to press.
TEST(MissionHud, ACityPanelDimsTheHudAndTakesEveryPress) {
    for (const char* panel : {"/Canvas/Pause_Panel", "/Canvas/Mission_Confirmation_Panel",
                              "/Canvas/Game_Complete_Panel", "/Canvas/Game_Failed_Panel", "/Canvas/FuelEndPanel",
                              "/Canvas/Notice_Panel", "/Canvas/Starter Popups/StarterMissionPopup"}) {
        SCOPED_TRACE(panel);
        // A new city for each panel, so one shown earlier cannot cover the HUD for the next.
        City c;
        GameObject* popup = c.h.find(panel);
        ASSERT_TRUE(popup);
        popup->SetActive(true);
        c.h.frame();
        auto* dim = popup->GetComponent<Image>();
        ASSERT_TRUE(dim);
        EXPECT_GT(dim->color.a, 0.3f) << "the HUD behind is dimmed";
        GameObject* hud = c.h.find("/Canvas/HUD");
        // Without this check the empty list expected below would also pass on a HUD that has no
        // buttons at all.
        EXPECT_GT(layout::ButtonsOutside(*hud, *popup), 0);
        EXPECT_EQ(layout::PressableOutside(*hud, *popup), std::vector<std::string>{});
    }
}

TEST(MissionHud, TheSpeedometerReadsTheDrivenCarsSpeedInKilometresPerHour) {
    struct Case {
        float metresPerSecond;
        int shown;
    };
    // The factor is 3.6 and the sign is dropped: 10 m/s gives 36, -5 gives 18, and 27.78 gives
    // 100.008, shown as 100.
    for (Case k : {Case{0, 0}, Case{10, 36}, Case{-5, 18}, Case{27.78f, 100}})
        EXPECT_EQ(DrivingHud::KilometresPerHour(k.metresPerSecond), k.shown);

    City c;
    Input::SetAxis("Vertical", 1);
    c.h.run(3);
    Input::ClearAxis("Vertical");
    VehicleController* vc = VehicleController::Current();
    ASSERT_TRUE(vc);
    EXPECT_GT(vc->forwardSpeed(), 1.0f);
    // No frame runs between the end of the drive and this line, so the text and forwardSpeed()
    // both date from the last frame.
    EXPECT_EQ(c.h.text("/Canvas/HUD/Speedometer/SpeedText"),
              std::to_string(DrivingHud::KilometresPerHour(vc->forwardSpeed())) + " km/h");
}

}  // namespace
}  // namespace ct::test
