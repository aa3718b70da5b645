// A zombie wave in the real scene, cleared the way a player clears it: the
// crosshair dragged onto a zombie, the fire button held, the turret turning
// with the ray through the crosshair and its bullets doing the rest. The
// HUD counts the wave down as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

Vec2 CentreOf(Harness& h, const char* path) { return h.get<RectTransform>(path)->ScreenRect().Center(); }

// The shown zombie nearest the middle of the screen, as a screen point.
bool PickTarget(Vec2& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    float best = 1e9f;
    for (GameObject* z : Engine::Get().FindAllWithTag("Enemy")) {
        const Vec3 s = cam->WorldToScreenPoint(z->transform().position() + Vec3{0, 1.2f, 0});
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > Screen::width || s.y > Screen::height) continue;
        const float off = std::fabs(s.x - Screen::width / 2.0f) + std::fabs(s.y - Screen::height / 2.0f);
        if (off < best) {
            best = off;
            out = {s.x, s.y};
        }
    }
    return best < 1e9f;
}

// Drags the crosshair in finger-sized steps until its centre is on `target`.
void DragCrossHair(Harness& h, Vec2 target) {
    Vec2 finger = CentreOf(h, "/Canvas/HUD/CrossHair");
    Input::SetPointer(finger, true);
    h.frame();
    for (int i = 0; i < 60; ++i) {
        const Vec2 left = target - CentreOf(h, "/Canvas/HUD/CrossHair");
        const float len = std::sqrt(left.x * left.x + left.y * left.y);
        if (len < 1) break;
        const float step = std::min(len, 40.0f);
        finger = finger + left * (step / len);
        Input::SetPointer(finger, true);
        h.frame();
    }
    Input::SetPointer(finger, false);
    h.frame();
}

const std::string kWaveText = "/Canvas/HUD/WaveCard/WaveText", kLeftText = "/Canvas/HUD/WaveCard/LeftText";

std::string Left(size_t zombies) { return std::to_string(zombies) + (zombies == 1 ? " zombie left" : " zombies left"); }

TEST(ZombieWave, ClearedThroughTheCrossHairThenTheNextWaveShows) {
    Harness h;
    h.prefs().SetInt(keys::Loaded, 3);
    ASSERT_TRUE(h.load("ZombieMode"));
    UIEventSystem::Get();
    h.frame();
    ASSERT_TRUE(h.active("/Levels/Wave 1"));
    const int wave = static_cast<int>(Engine::Get().FindAllWithTag("Enemy").size());
    ASSERT_GT(wave, 0);
    EXPECT_EQ(h.text(kWaveText), "WAVE 1 OF 5");
    EXPECT_EQ(h.text(kLeftText), Left(wave));
    std::vector<std::string> counts{h.text(kLeftText)};

    const double limit = Time::time + 90;
    while (!Engine::Get().FindAllWithTag("Enemy").empty() && Time::time < limit && h.active("/Levels/Wave 1")) {
        Vec2 target;
        if (!PickTarget(target)) {
            h.frame();
            continue;
        }
        DragCrossHair(h, target);
        // Hold the fire button for a moment.
        Input::SetPointer(CentreOf(h, "/Canvas/HUD/FireButton"), true);
        h.run(0.4);
        Input::SetPointer(CentreOf(h, "/Canvas/HUD/FireButton"), false);
        h.frame();
        if (!h.active("/Levels/Wave 1")) break;
        EXPECT_EQ(h.text(kLeftText), Left(Engine::Get().FindAllWithTag("Enemy").size()));
        if (h.text(kLeftText) != counts.back()) counts.push_back(h.text(kLeftText));
    }
    Input::Reset();
    h.frame();
    EXPECT_FALSE(h.active("/Levels/Wave 1")) << Engine::Get().FindAllWithTag("Enemy").size() << " left of " << wave;
    EXPECT_TRUE(h.active("/Levels/Wave 2"));
    EXPECT_EQ(h.prefs().GetInt(keys::ZombieLevels), 1);
    EXPECT_EQ(Harness::loggedExactly("ZombieLevels 1"), 1);
    EXPECT_FALSE(Engine::Get().FindAllWithTag("Enemy").empty());
    EXPECT_GT(counts.size(), 1u) << "the count went down as zombies fell";
    EXPECT_EQ(h.text(kWaveText), "WAVE 2 OF 5");
    EXPECT_EQ(h.text(kLeftText), Left(Engine::Get().FindAllWithTag("Enemy").size()));
    EXPECT_TRUE(h.active("/Canvas/HUD/ClearedBanner"));
}

}  // namespace
}  // namespace ct
