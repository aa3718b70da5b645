/*
 * Runs the tutorial in two phases: a video clip, then a driving practice with one hint per
 * control. Both the skip button and the end of the clip lead to skip_Button, which closes the
 * video and brings up AICar. The practice begins when Update first sees `Car` active, which this
 * code does not bring about itself. From then on each control's first use starts a routine that
 * hides its hint and shows the next one after a pause, and the brake's routine loads the main
 * menu. The flags `one` to `four` keep Update from starting a routine again while a control is
 * held.
 */
#include "missions/Tutorial_Scene.h"

#include "platform/core/Activation.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/packages/video/VideoPlayer.h"
#include "progress/Names.h"

namespace ct {

namespace {

// These delays are in seconds; the two caption values run one after the other, so the caption
// shows from 3 to 10 seconds after the clip is closed.
constexpr double kSkipShownAfter = 4;
constexpr double kCaptionAfter = 3;
constexpr double kCaptionFor = 7;
constexpr double kNextHintAfter = 2;
constexpr double kMenuAfter = 3;

// A missing button object or touch component counts as not held.
bool Held(const Ref<GameObject>& button) {
    GameObject* go = button.get();
    if (!go) return false;
    auto* touch = go->GetComponent<VehicleTouchButton>();
    return touch && touch->held();
}

// The keys and gamepad axes that do what each on-screen button does, as
// the practice car itself reads them, so a player without a touch screen
// can take every step.
struct AxisPush {
    const char* axis;  // null: none
    float sign;
};
struct DrivingInput {
    Key keys[2];
    AxisPush pads[2];
};
// An axis must go beyond half its travel, so small stick drift does not complete a step; exactly
// 0.5 does not count.
constexpr float kPushed = 0.5f;
constexpr DrivingInput kGas{{Key::Up, Key::W}, {{"Vertical", 1}, {nullptr, 0}}};
constexpr DrivingInput kSteerLeft{{Key::Left, Key::A}, {{"Horizontal", -1}, {nullptr, 0}}};
constexpr DrivingInput kSteerRight{{Key::Right, Key::D}, {{"Horizontal", 1}, {nullptr, 0}}};
// The left trigger shows on "Brake" too, so it counts even when a stick
// pushed forward wins "Vertical".
constexpr DrivingInput kBrake{{Key::Down, Key::S}, {{"Vertical", -1}, {"Brake", 1}}};

// One key or one axis is enough. The sign turns the wanted direction positive: for steering left,
// a reading of -0.8 becomes -1 * -0.8 = 0.8, which passes 0.5, while a push to the right gives a
// negative product and does not.
bool Pressed(const DrivingInput& in) {
    for (Key k : in.keys)
        if (Input::GetKey(k)) return true;
    for (const AxisPush& p : in.pads)
        if (p.axis && p.sign * Input::GetAxisRaw(p.axis) > kPushed) return true;
    return false;
}

// The on-screen button held, or its keys or pads pushed. Keys and pads
// count once the practice has begun: before that the player is watching
// the clip, and a brake there would end the tutorial unseen.
bool Used(const Ref<GameObject>& button, const DrivingInput& in, bool practising) {
    return Held(button) || (practising && Pressed(in));
}

}  // namespace

void Tutorial_Scene::Describe(Schema<Tutorial_Scene>& s) {
    s.field("videoImage", &Tutorial_Scene::videoImage)
        .field("Car", &Tutorial_Scene::Car)
        .field("AICar", &Tutorial_Scene::AICar)
        .field("faderImage", &Tutorial_Scene::faderImage)
        .field("skipbutton", &Tutorial_Scene::skipbutton)
        .field("thereyouGo", &Tutorial_Scene::thereyouGo)
        .field("PH1", &Tutorial_Scene::PH1)
        .field("PH2", &Tutorial_Scene::PH2)
        .field("PH3", &Tutorial_Scene::PH3)
        .field("PH4", &Tutorial_Scene::PH4)
        .field("Loading_Screen", &Tutorial_Scene::Loading_Screen)
        .field("videoplayer", &Tutorial_Scene::videoplayer)
        .field("race", &Tutorial_Scene::race)
        .field("brake", &Tutorial_Scene::brake)
        .field("right", &Tutorial_Scene::right)
        .field("left", &Tutorial_Scene::left)
        .method("skip_Button", &Tutorial_Scene::skip_Button)
        .method("oneanim", &Tutorial_Scene::oneanim)
        .method("twoanim", &Tutorial_Scene::twoanim)
        .method("threeanim", &Tutorial_Scene::threeanim)
        .method("fortanim", &Tutorial_Scene::fortanim);
}

void Tutorial_Scene::Start() {
    if (!instance) instance = this;

    if (VideoPlayer* player = videoplayer.get()) player->gameObject().SetActive(true);
    SetActive(videoImage, true);
    SetActive(faderImage, false);
    // The car starts hidden because Update takes its appearance as the start of the practice.
    SetActive(Car, false);
    SetActive(skipbutton, false);

    // The delay of the skip button counts from here, alongside the clip.
    StartRoutine(WaitforSecond());

    for (auto* hidden : {&thereyouGo, &AICar, &Loading_Screen, &race, &brake, &left, &right, &PH1, &PH2, &PH3, &PH4})
        SetActive(*hidden, false);

    one = two = three = four = false;

    // `registered_` keeps a repeated Start from adding a second handler to the player. The handler
    // holds a Ref and checks it, so a clip that ends after this component is gone does nothing.
    if (VideoPlayer* player = videoplayer.get(); player && !registered_) {
        registered_ = true;
        Ref<Tutorial_Scene> self(this);
        player->AddLoopPointReached([self](VideoPlayer&) {
            if (Tutorial_Scene* t = self.get()) t->skip_Button();
        });
    }
}

void Tutorial_Scene::Update() {
    // `car1` latches on the first sight of the active car. The first hint and the four buttons are
    // shown once, and keys and pads count from then on, even if the car is hidden later.
    if (GameObject* car = Car.get(); car && car->activeInHierarchy() && !car1) {
        for (auto* shown : {&PH1, &race, &brake, &left, &right}) SetActive(*shown, true);
        car1 = true;
    }
    // Accelerate and left hide their hints on every frame they are held;
    // right and brake only on their first press.
    if (Used(race, kGas, car1)) {
        SetActive(PH1, false);
        if (!one) {
            // oneanim tests `one` itself, so it must run before the flag is set here; in the
            // opposite order the routine would never start and the second hint would not appear.
            oneanim();
            one = true;
        }
    }
    // Hiding PH2 on every held frame matters when left is used early: firstanim may show PH2 after
    // its wait, and the next held frame takes it away again.
    if (Used(left, kSteerLeft, car1)) {
        SetActive(PH2, false);
        if (!two) {
            StartRoutine(scndanim());
            two = true;
        }
    }
    if (Used(right, kSteerRight, car1) && !three) {
        SetActive(PH3, false);
        StartRoutine(thirdanim());
        three = true;
    }
    // The steps are not chained to one another: a brake as the first input of the practice also
    // starts the way to the main menu.
    if (Used(brake, kBrake, car1) && !four) {
        SetActive(PH4, false);
        StartRoutine(forthanim());
        four = true;
    }
}

// Closes the clip for both ways out of it. The fader goes up first, and AICar and the delayed
// caption take over from the video.
void Tutorial_Scene::skip_Button() {
    SetActive(faderImage, true);
    SetActive(Car, false);
    if (VideoPlayer* player = videoplayer.get()) player->gameObject().SetActive(false);
    SetActive(videoImage, false);
    StartRoutine(thereyougo());
    SetActive(AICar, true);
}

// Can be called from Update or by its registered method name; the flag makes both routes together
// start the routine once.
void Tutorial_Scene::oneanim() {
    if (!one) StartRoutine(firstanim());
    one = true;
}

// Unlike oneanim, these three start their routine on each call and do not touch the flags that
// Update tests.
void Tutorial_Scene::twoanim() { StartRoutine(scndanim()); }
void Tutorial_Scene::threeanim() { StartRoutine(thirdanim()); }
void Tutorial_Scene::fortanim() { StartRoutine(forthanim()); }

Routine Tutorial_Scene::WaitforSecond() {
    co_await Wait(kSkipShownAfter);
    SetActive(skipbutton, true);
}

Routine Tutorial_Scene::thereyougo() {
    co_await Wait(kCaptionAfter);
    SetActive(thereyouGo, true);
    co_await Wait(kCaptionFor);
    SetActive(thereyouGo, false);
}

Routine Tutorial_Scene::firstanim() {
    SetActive(PH1, false);
    co_await Wait(kNextHintAfter);
    SetActive(PH2, true);
    // Hidden a second time in case PH1 was shown again during the wait.
    SetActive(PH1, false);
}

// Same pattern as firstanim, one hint further: PH2 goes at once and PH3 comes two seconds later.
Routine Tutorial_Scene::scndanim() {
    SetActive(PH2, false);
    co_await Wait(kNextHintAfter);
    SetActive(PH3, true);
}

Routine Tutorial_Scene::thirdanim() {
    SetActive(PH3, false);
    co_await Wait(kNextHintAfter);
    SetActive(PH4, true);
}

// The last step has no next hint. Three seconds after the brake the loading screen goes up, before
// the load is requested, so it is already showing while the menu scene loads in the background.
Routine Tutorial_Scene::forthanim() {
    SetActive(PH4, false);
    co_await Wait(kMenuAfter);
    SetActive(Loading_Screen, true);
    Engine::Get().sceneManager().LoadSceneAsync(scenes::MainMenu);
}

}  // namespace ct
