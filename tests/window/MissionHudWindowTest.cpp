// The city HUD during a mission and the complete panel's pay, on real
// frames at 1280 x 720: the ambulance is set down at each objective in turn,
// pictures are kept for a person to look at and the HUD's boxes must not
// overlap.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "gameplay/GameManager.h"
#include "missions/MissionGoal.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

// Plays a mission in the city and checks what the HUD and the complete panel show. A per-frame
// callback accepts the mission, then moves the ambulance from one goal reported by
// MissionGoal::Find to the next, with a wait after each move. The callback takes two pictures and
// stores the HUD's texts and rects while they are on screen; the layout checks run after the
// window has closed, using those stored values. Overlap compares strictly, so boxes that only
// share an edge do not count as overlapping.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// Edges may coincide: a part from x 10 to 110 is inside a box from x 10 to 110, but not inside one
// that ends at 109.
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void SetDown(GameObject& vehicle, GameObject& at, float speed) {
    // The 0.4 lift puts the vehicle above the target's own height. Taking the rotation too makes
    // it face the way the target faces, which is also the direction the speed is applied in.
    vehicle.transform().SetPositionAndRotation(at.transform().position() + Vec3{0, 0.4f, 0}, at.transform().rotation());
    if (auto* body = vehicle.GetComponent<Rigidbody>()) {
        // Both velocities are overwritten, so nothing from the previous stretch carries the
        // vehicle away from the objective it was just placed on.
        body->SetVelocity(at.transform().forward() * speed);
        body->SetAngularVelocity({});
    }
}

TEST(MissionHudWindow, TheHudDuringAMissionAndThePayLinesAfterIt) {
    Harness h(true);
    h.prefs().SetInt(keys::TotalCans, 3);
    h.prefs().SetInt(keys::Coins, 1000);
    ASSERT_TRUE(h.load("3- DirorEzed"));
    const std::string hud = "/Canvas/HUD/";
    Pixels drivingShot, payShot;
    bool accepted = false, drove = false;
    int doneAt = -1, nextMove = 0, steps = 0;
    std::string err, objective, count;
    std::vector<std::pair<std::string, Rect>> boxes;

    WindowOptions o = TestWindow(h.dataDir());
    o.seconds = 60;
    o.afterFrame = [&](WindowFrame& f) {
        GameManager* gm = GameManager::instance.get();
        if (!gm) return false;
        // Acceptance happens on exactly one frame, and the mode is stored before yesPlay() runs.
        // The extra 10 frames hold back the first move.
        if (!accepted && f.frame() == 3) {
            h.prefs().SetInt(keys::HospitalMode, 1);
            gm->yesPlay();
            accepted = true;
            nextMove = f.frame() + 10;
        }
        // One line covers two states. Before acceptance doneAt is -1, so the run goes on. After
        // the pay picture it keeps going for a few frames more: with doneAt at 500, frames 501 to
        // 507 continue and 508 ends the run.
        if (!accepted || doneAt >= 0) return doneAt < 0 || f.frame() < doneAt + 8;
        // The closing picture comes first; its Next uncovers the panel.
        for (const char* next : {"/Canvas/Storyboards/AmbulanceModeScene1/scene3image/Next"})
            if (h.active(next)) h.click(next);
        // While the panel is up without the storyboard over it, the callback returns here, so the
        // ambulance is no longer moved. The picture also waits for nextMove to pass.
        if (gm->Game_Complete_Panel->activeInHierarchy() && !h.active("/Canvas/Storyboards/AmbulanceModeScene1")) {
            if (doneAt < 0 && f.frame() > nextMove) {
                payShot = f.Capture();
                f.Save(ShotDir() / "city_mission_complete_pay.png", err);
                doneAt = f.frame();
            }
            return true;
        }
        GameObject* ambulance = gm->Ambulance.get();
        const MissionGoal goal = MissionGoal::Find(*gm);
        // Having no target is normal between objectives; the callback just tries again on the next
        // frame.
        if (!ambulance || !goal.target || f.frame() < nextMove) return true;
        if (h.active("/Canvas/FaderImage")) return true;  // the picture once the fade has cleared
        ++steps;
        // This placement happens once and also counts as a step. The ambulance starts 30 units
        // behind the gate along the gate's forward axis, already moving at 14, and the 30-frame
        // wait lets it drive before the picture.
        if (!drove && goal.checkpoint == 2) {
            // Half a street before the second gate, at speed, for the HUD picture.
            ambulance->transform().SetPositionAndRotation(goal.target->transform().position() -
                                                              goal.target->transform().forward() * 30 +
                                                              Vec3{0, 0.4f, 0},
                                                          goal.target->transform().rotation());
            ambulance->GetComponent<Rigidbody>()->SetVelocity(goal.target->transform().forward() * 14);
            drove = true;
            nextMove = f.frame() + 30;
            return true;
        }
        // A width of 0 means no picture has been taken yet, so this block runs once. It then falls
        // through to SetDown, which puts the ambulance on the gate it was driving towards.
        if (drove && drivingShot.width == 0) {
            drivingShot = f.Capture();
            f.Save(ShotDir() / "city_hud_mission.png", err);
            // The texts are copied now because the objective is expected to be hidden by the time
            // the checks run.
            objective = h.text(hud + "Objective/ObjectiveText");
            count = h.text(hud + "Checkpoints/CheckpointsText");
            EXPECT_TRUE(h.active(hud + "FuelBar")) << "the gauge stays on screen during a mission";
            for (const char* box : {"FuelBar", "Objective", "Checkpoints", "Speedometer", "Coins", "Cans", "PauseBtn",
                                    "Keys Hint", "Handbrake", "Brake", "Accelerate", "Steer Left", "Steer Right"})
                if (h.active(hud + box)) boxes.push_back({box, RectOf(hud + box)});
            boxes.push_back({"MapFrame", RectOf("/MiniMapObj/MapFrame")});
        }
        SetDown(*ambulance, *goal.target, 0);
        // A pick-up gets 240 frames before the next move, other goals 20. The cap of 40 steps ends
        // a run whose mission never finishes, and the payShot check below then reports it.
        nextMove = f.frame() + (goal.kind == MissionGoal::Kind::PickUp ? 240 : 20);
        return steps < 40;
    };
    ASSERT_EQ(RunWindow(o), 0);
    ASSERT_GT(drivingShot.width, 0) << "no HUD picture taken";
    ASSERT_GT(payShot.width, 0) << "the mission never completed";

    // rfind with position 0 tests for a prefix. The two escaped bytes are the UTF-8 middle dot,
    // and whatever follows it is left unchecked.
    EXPECT_EQ(objective.rfind("Pick up the patient \xC2\xB7 ", 0), 0u) << objective;
    EXPECT_FALSE(h.active(hud + "Objective")) << "no objective once the level is won";
    EXPECT_EQ(count.rfind("Checkpoint ", 0), 0u) << count;
    // Hidden boxes are skipped when collecting, so without this minimum the overlap loop could
    // pass with almost nothing to compare. MapFrame is added regardless, so at least seven HUD
    // boxes must have been active.
    ASSERT_GE(boxes.size(), 8u);
    for (size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_GT(boxes[a].second.w, 0) << boxes[a].first;
        // Starting at a + 1 tests each pair once and never a box against itself.
        for (size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(Overlap(boxes[a].second, boxes[b].second)) << boxes[a].first << " and " << boxes[b].first;
    }
    const std::string pay = "/Canvas/Game_Complete_Panel/Box/";
    for (const char* part : {"Message", "Pay", "Share", "Next"})
        EXPECT_TRUE(Inside(RectOf(pay + part), RectOf("/Canvas/Game_Complete_Panel/Box"))) << part;
    EXPECT_FALSE(Overlap(RectOf(pay + "Pay"), RectOf(pay + "Next")));
    EXPECT_FALSE(Overlap(RectOf(pay + "Pay"), RectOf(pay + "Message")));
    EXPECT_NE(h.text(pay + "Pay/Names").find("Level reward"), std::string::npos);
}

}  // namespace
}  // namespace ct
