// The window front end under Xvfb: real frames, real pixels, real events.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "WindowTestComponents.h"
#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/render/WindowSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

bool Reddish(Color c) { return c.r > 0.3f && c.g < c.r * 0.45f && c.b < c.r * 0.45f; }
bool Bluish(Color c) { return c.b > 0.3f && c.r < c.b * 0.5f && c.g < c.b * 0.6f; }

// A 440 x 280 box centred on the point where the camera sees the body. It is worked out from the
// live scene, so the harness must still hold the scene and the camera must stand where it stood
// when the pictures were taken.
Rect AroundCar() {
    Camera* cam = Camera::main();
    Vec3 s = cam->WorldToScreenPoint(Engine::Get().FindPath("/PlayerCar/Body")->transform().position());
    return {s.x - 220, s.y - 140, 440, 280};
}

// The frame number drives a script: an event pushed after one frame can only be handled by a later
// one, so each effect is read two or more frames after its push. The pictures and counts are
// gathered during the run and judged once the window has closed.
TEST(WindowFrontEnd, PanelsPaintClicksAndHeldPointer) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    auto* recorder = h.get<WindowTestRecorder>("/Recorder");
    auto* hold = h.get<WindowTestHold>("/Canvas/FireButton");
    ASSERT_TRUE(recorder && hold);

    Pixels before, after;
    // Starting at -1 makes a run that never reaches the reading frames fail; a start of 0 would
    // let the check for no ups while held pass unnoticed.
    int countAfterClicks = -1, downsWhileHeld = -1, upsWhileHeld = -1;
    WindowOptions o = TestWindow(h.dataDir());
    o.afterFrame = [&](WindowFrame& f) {
        switch (f.frame()) {
            case 3:
                // Captured ahead of the first press, so no button is drawn held down in the
                // reference picture.
                before = f.Capture();
                WindowFrame::PushMouseButton(RectOf("/Canvas/PressMe").Center(), true);
                break;
            case 5: WindowFrame::PushMouseButton(RectOf("/Canvas/PressMe").Center(), false); break;
            case 7: WindowFrame::PushMouseButton(RectOf("/Canvas/Locked").Center(), true); break;
            case 9: WindowFrame::PushMouseButton(RectOf("/Canvas/Locked").Center(), false); break;
            case 11:
                // Both clicks are over by now, so a count of 1 means the live button ran once and
                // the locked one added nothing. Read it before the next press, which belongs to
                // another control.
                countAfterClicks = recorder->count;
                WindowFrame::PushMouseButton(RectOf("/Canvas/FireButton").Center(), true);
                break;
            case 16:
                // The pointer has been down for five frames here, so a single down shows that
                // holding does not repeat it. Both counters are read before the release is pushed.
                downsWhileHeld = hold->downs;
                upsWhileHeld = hold->ups;
                WindowFrame::PushMouseButton(RectOf("/Canvas/FireButton").Center(), false);
                break;
            case 18: {
                // Repaint: the paint slot gets a blue paint; panels swap.
                auto* body = h.get<MeshRenderer>("/PlayerCar/Body");
                body->SetMaterial(1, Material{"Blue", Hex("#1838e0"), MaterialKind::Paint});
                h.find("/Canvas/ShownPanel")->SetActive(false);
                h.find("/Canvas/HiddenPanel")->SetActive(true);
                break;
            }
            // Two frames after the swap the new paint and panels have been drawn; returning false
            // then ends the run.
            case 20: after = f.Capture(); return false;
            default: break;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    // A picture never taken has width 0, so together these two checks stop the test before any
    // pixel is counted in an empty picture.
    ASSERT_EQ(before.width, Screen::width);
    ASSERT_GT(before.width, 0);
    std::string err;
    Screenshot::SavePng(before, ShotDir() / "window_fixture.png", err);
    Screenshot::SavePng(after, ShotDir() / "window_fixture_repainted.png", err);

    const Rect shown = RectOf("/Canvas/ShownPanel"), hidden = RectOf("/Canvas/HiddenPanel");
    const Color blue = Hex("#2a60e8"), green = Hex("#18e830");
    // A shown panel covers its rect in its colour (the label inside is
    // in its lower part); a hidden one leaves the view underneath.
    EXPECT_TRUE(Covers(before, {shown.x, shown.y + shown.h * 0.45f, shown.w, shown.h * 0.55f}, blue));
    EXPECT_EQ(Count(before, hidden, [&](Color c) { return Near(c, green); }), 0);
    EXPECT_TRUE(Covers(after, hidden, green));
    EXPECT_EQ(Count(after, shown, [&](Color c) { return Near(c, blue); }), 0);

    // A half-full gauge fills its left half only.
    const Rect fuel = RectOf("/Canvas/Fuel");
    const Color yellow = Hex("#e8d018");
    EXPECT_TRUE(Covers(before, {fuel.x, fuel.y, fuel.w * 0.5f, fuel.h}, yellow, 6));
    // The strip from 50% to 55% of the width is left unchecked, so a blended or rounded edge at
    // the half-way mark fails neither check. On a gauge 200 wide, 0 to 100 must be yellow and 110
    // to 200 must hold none.
    EXPECT_EQ(Count(before, {fuel.x + fuel.w * 0.55f, fuel.y, fuel.w * 0.45f, fuel.h},
                    [&](Color c) { return Near(c, yellow); }),
              0);

    // A button that is not interactable is drawn greyed out.
    const Rect locked = RectOf("/Canvas/Locked");
    EXPECT_FALSE(Near(before.At(static_cast<int>(locked.Center().x), static_cast<int>(locked.Center().y)),
                      Hex("#f0a020"), 0.1f));

    // The car shows its paint, and a repaint shows the new one (only its
    // lights stay red).
    const Rect car = AroundCar();
    const int redBefore = Count(before, car, Reddish);
    // The box holds 123,200 pixels, so 4000 is about 3% of it: enough to prove the paint is seen
    // without depending on the exact outline of the car.
    EXPECT_GT(redBefore, 4000);
    EXPECT_LT(Count(before, car, Bluish), 200);
    EXPECT_GT(Count(after, car, Bluish), 4000);
    // The limit is relative because the lights stay red: with 8000 red pixels before, fewer than
    // 2000 may remain after.
    EXPECT_LT(Count(after, car, Reddish), redBefore / 4);

    // One click on the live button ran its binding; the locked one did not.
    EXPECT_EQ(countAfterClicks, 1);
    // Holding the fire button: one down while held, the up on release.
    EXPECT_EQ(downsWhileHeld, 1);
    EXPECT_EQ(upsWhileHeld, 0);
    // Read after the run, when the release pushed at frame 16 has had the later frames to arrive.
    EXPECT_EQ(hold->ups, 1);
}

}  // namespace
}  // namespace ct

namespace ct {
namespace {

using namespace windowtest;

// Reads four bytes as a big-endian number, the order PNG uses: 00 00 03 C0 gives 3 * 256 + 192 =
// 960. The buffer starts zeroed, so a missing or short file yields zeros for the bytes not read
// instead of garbage. Each shifted byte is widened first, since shifting a promoted int by 24
// could run into its sign bit.
uint32_t PngWord(const std::filesystem::path& file, size_t offset) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b(offset + 4);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return (uint32_t{b[offset]} << 24) | (uint32_t{b[offset + 1]} << 16) | (uint32_t{b[offset + 2]} << 8) |
           b[offset + 3];
}

TEST(WindowFrontEnd, KeysControllerScreenshotsAndSettings) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    WindowOptions o;
    o.dataDir = h.dataDir();
    o.width = 960;
    o.height = 540;
    o.vsync = false;
    o.fixedDelta = 1.0f / 60.0f;
    // The callback below never returns false, so the screenshot is what ends this run; its delay
    // must leave room for the script up to frame 5.
    o.screenshot = (h.dataDir() / "shot.png").string();
    o.screenshotAfter = 0.5;
    int screenW = 0;
    float keysH = 0, keysV = 0, padH = 0, padV = 0;
    bool space = false, enterFromA = false;
    o.afterFrame = [&](WindowFrame& f) {
        switch (f.frame()) {
            case 1:
                screenW = Screen::width;
                // F12 goes down and up once within a single frame, and the count of files at the
                // end expects exactly one picture from it.
                WindowFrame::PushKey(Key::F12, true);
                WindowFrame::PushKey(Key::F12, false);
                WindowFrame::PushKey(Key::F3, true);
                WindowFrame::PushKey(Key::Right, true);
                // One arrow and one letter key, each feeding a different axis, so both key sets
                // are covered in one go.
                WindowFrame::PushKey(Key::W, true);
                WindowFrame::PushKey(Key::Space, true);
                break;
            case 3:
                keysH = Input::GetAxisRaw("Horizontal");
                keysV = Input::GetAxisRaw("Vertical");
                space = Input::GetKey(Key::Space);
                // The keys are let go in the same frame as the gamepad is pushed, after their
                // values are read. At frame 5 the axes then show the gamepad alone; a Right key
                // still held would disturb the expected -0.6.
                for (Key k : {Key::Right, Key::W, Key::Space}) WindowFrame::PushKey(k, false);
                // A partial deflection shows that the stick's amount gets through, where a full
                // one could not be told from a key press.
                EXPECT_TRUE(WindowFrame::PushGamepad("leftx", -0.6f));
                EXPECT_TRUE(WindowFrame::PushGamepad("righttrigger", 1.0f));
                EXPECT_TRUE(WindowFrame::PushGamepad("a", 1));
                // A control name that is not known is reported by the return value.
                EXPECT_FALSE(WindowFrame::PushGamepad("jetpack", 1));
                break;
            case 5:
                padH = Input::GetAxisRaw("Horizontal");
                padV = Input::GetAxisRaw("Vertical");
                // The gamepad's A button is expected to read as the Return key.
                enterFromA = Input::GetKey(Key::Return);
                WindowFrame::PushGamepad("a", 0);
                WindowFrame::PushGamepad("leftx", 0);
                WindowFrame::PushGamepad("righttrigger", 0);
                break;
            default: break;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_EQ(screenW, 960);
    EXPECT_FLOAT_EQ(keysH, 1);
    EXPECT_FLOAT_EQ(keysV, 1);
    EXPECT_TRUE(space);
    EXPECT_NEAR(padH, -0.6f, 0.01f);
    EXPECT_FLOAT_EQ(padV, 1);
    EXPECT_TRUE(enterFromA);

    // --screenshot: a PNG of the window's size, then the run ends.
    ASSERT_TRUE(std::filesystem::exists(*o.screenshot));
    // Without the overwrite option, copy_file throws when a picture from an earlier run is already
    // there.
    std::filesystem::copy_file(*o.screenshot, ShotDir() / "window_overlay_960x540.png",
                               std::filesystem::copy_options::overwrite_existing);
    // In a PNG the width stands at byte 16 and the height at byte 20, after the 8-byte signature
    // and the length and type of the first chunk.
    EXPECT_EQ(PngWord(*o.screenshot, 16), 960u);
    EXPECT_EQ(PngWord(*o.screenshot, 20), 540u);
    // F12: a timestamped PNG in the data directory.
    int f12 = 0;
    // The prefix keeps shot.png, which lies in the same directory, out of the count.
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        if (e.path().filename().string().rfind("citytrades-", 0) == 0 && e.path().extension() == ".png") ++f12;
    EXPECT_EQ(f12, 1);
    // The window's size is kept for next time.
    WindowSettings saved;
    std::string err;
    ASSERT_TRUE(saved.Load(h.dataDir() / WindowSettings::kFileName, err)) << err;
    EXPECT_EQ(saved.width, 960);
    EXPECT_EQ(saved.height, 540);
}

}  // namespace
}  // namespace ct

namespace ct {
namespace {

using namespace windowtest;

// Rows of the label's rect that hold white text pixels, at a window size.
int TextRows(int width, int height) {
    // Each call loads the scene afresh, so the second size owes nothing to the first.
    Harness h(true);
    EXPECT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    WindowOptions o = TestWindow(h.dataDir());
    o.width = width;
    o.height = height;
    int rows = 0;
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() < 2) return true;
        Pixels p = f.Capture();
        Rect r = RectOf("/Canvas/ShownPanel/Label");
        // Each pass looks at a strip one pixel high and counts it once however many white pixels
        // it has, so the total follows the height of the text and not its length. Dim edge pixels
        // at 0.9 or below do not count.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            if (Count(p, {r.x, static_cast<float>(y), r.w, 1},
                      [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }) > 0)
                ++rows;
        return false;
    };
    EXPECT_EQ(RunWindow(o), 0);
    return rows;
}

TEST(WindowFrontEnd, TextIsReadableAndScalesWithTheWindow) {
    int big = TextRows(1280, 720), small = TextRows(640, 360);
    // A 30-unit label stands about 22 pixels tall at 1280 x 720.
    EXPECT_GE(big, 18);
    // Half the window size should halve the text: 22 rows against 11 gives 2.0, and anything from
    // 1.5 to 2.5 passes to allow for whole-pixel rounding. If the small window shows no text, the
    // divisor becomes 1 and the ratio lands far outside that range.
    EXPECT_NEAR(static_cast<double>(big) / std::max(small, 1), 2.0, 0.5);
}

TEST(WindowFrontEnd, OddUiValuesDrawNothingAndNeverHang) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    // Every odd value goes in before the window opens, so the very first frame already meets them
    // all together.
    h.get<Text>("/Canvas/ShownPanel/Label")->fontSize = NAN;
    h.get<Text>("/Canvas/PressMe/Text")->fontSize = 1e9f;
    h.get<Text>("/Canvas/PressMe/Text")->text = std::string(5000, 'W');
    h.get<Image>("/Canvas/Fuel")->fillAmount = NAN;
    h.get<Image>("/Canvas/Locked")->sprite = "no_such_picture";
    h.get<RectTransform>("/Canvas/ShownPanel")->offsetMax = {NAN, 0};
    h.get<MeshRenderer>("/PlayerCar/Body")->mesh = "hovercraft";
    h.get<MeshRenderer>("/PlayerCar/WheelFL")->materials.clear();
    // Emptied here so that the counts below cover this run alone.
    Log::Clear();
    WindowOptions o = TestWindow(h.dataDir());
    o.afterFrame = [](WindowFrame& f) { return f.frame() < 4; };
    ASSERT_EQ(RunWindow(o), 0);
    // Several frames are drawn, so a count of 1 also shows that the warning is given once and not
    // on each frame.
    EXPECT_EQ(Log::Count("ui: no picture named \"no_such_picture\" (/Canvas/Locked); drawn as a panel"), 1);
    EXPECT_EQ(Log::Count("renderer: unknown mesh \"hovercraft\" on /PlayerCar/Body, drawn as a box"), 1);
}

}  // namespace
}  // namespace ct
