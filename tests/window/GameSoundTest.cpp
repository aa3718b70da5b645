// The game's sound as a player hears it: each run records what the window
// sends to SDL's disk audio driver while real key and mouse events play,
// and the checks judge the signal (loudness, pitch, clatter), never which
// sounds the game asked for. Frames run on the real clock, as the sound
// card's does, so a second of play is a second of recording. The checks
// compare parts of one recording with each other, so a slow shared machine
// moves both sides alike.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Recording.h"
#include "WindowTestSupport.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MixerAudio.h"
#include "platform/render/SoundSynth.h"
#include "platform/render/WindowFrame.h"
#include "progress/Names.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

// The player's volumes for one run, set once the window has read its own
// settings file, and put back after.
struct Volumes {
    float music = 0.8f, effects = 1;
    void Apply() const {
        DisplaySettings::SetMusicVolume(music);
        DisplaySettings::SetEffectsVolume(effects);
    }
};

// Plays `scene` in a small window on the real clock for as long as
// `goOn` says (at most `seconds`), and returns the recording.
Recording PlayWhile(Harness& h, const char* scene, double seconds, Volumes volumes,
                    const std::function<bool(WindowFrame&)>& goOn) {
    const auto file = ShotDir() / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                                   scene + ".raw");
    EXPECT_TRUE(h.load(scene));
    {
        Recording::DiskDriver disk(file);
        WindowOptions o = TestWindow(h.dataDir());
        o.width = 480;
        o.height = 270;
        o.fixedDelta = 0;
        const Volumes before{DisplaySettings::musicVolume(), DisplaySettings::effectsVolume()};
        o.afterFrame = [&](WindowFrame& f) {
            if (f.frame() <= 1) volumes.Apply();
            return goOn(f) && f.time() < seconds;
        };
        EXPECT_EQ(RunWindow(o), 0);
        before.Apply();
    }
    return Recording(file);
}

// The same for `seconds`, calling `act` after each frame.
Recording Play(Harness& h, const char* scene, double seconds, Volumes volumes,
               const std::function<void(WindowFrame&)>& act = {}) {
    return PlayWhile(h, scene, seconds, volumes, [&](WindowFrame& f) {
        if (act) act(f);
        return true;
    });
}

// Holds Up from `from` to `to` seconds of frame time.
struct Accelerator {
    double from, to;
    bool down = false;
    void operator()(const WindowFrame& f) {
        const bool want = f.time() >= from && f.time() < to;
        if (want != down) WindowFrame::PushKey(Key::Up, down = want);
    }
};

void ClickAt(const std::string& path) {
    const Rect r = RectOf(path);
    ASSERT_GT(r.w, 0) << path << " is not on screen";
    WindowFrame::PushMouseMove(r.Center());
    WindowFrame::PushMouseButton(r.Center(), true);
    WindowFrame::PushMouseButton(r.Center(), false);
}

TEST(GameSound, TheCityWithUpHeldIsNeverSilentAndTheEngineClimbs) {
    Harness h(true);
    Accelerator up{0.3, 100};
    // The engine alone, so its note is what is measured.
    const Recording rec = Play(h, scenes::City, 10, {0, 1}, [&](WindowFrame& f) { up(f); });
    ASSERT_GT(rec.seconds(), 9.0);
    for (double t = 0.5; t + 0.5 <= 9.9; t += 0.5) EXPECT_GT(rec.Rms(t, t + 0.5), 0.003f) << "silent at " << t << " s";
    const float early = rec.MedianPitch(0.75, 1.75), later = rec.MedianPitch(3.0, 4.0);
    EXPECT_GT(early, 30.0f);
    EXPECT_GT(later, early * 1.2f) << "the note should rise as the car speeds up";
}

TEST(GameSound, LettingGoLowersTheNoteAndThePauseSilencesIt) {
    Harness h(true);
    Accelerator up{0.3, 4.0};
    bool paused = false;
    const Recording rec = Play(h, scenes::City, 8.5, {0, 1}, [&](WindowFrame& f) {
        up(f);
        if (!paused && f.time() >= 6.5) {
            ClickAt("/Canvas/HUD/PauseBtn");
            paused = true;
        }
    });
    EXPECT_EQ(Time::timeScale, 0.0f) << "the pause button paused the game";
    const float pulling = rec.MedianPitch(3.0, 4.0), coasting = rec.MedianPitch(5.25, 6.25);
    EXPECT_GT(pulling, 30.0f);
    EXPECT_LT(coasting, pulling * 0.9f) << "lifting off should lower the note";
    const float driving = rec.Rms(3.0, 4.0);
    EXPECT_LT(rec.Rms(7.3, 8.3), driving * 0.05f) << "the paused game should fall silent";
    Time::timeScale = 1;
}

TEST(GameSound, ACollisionAddsAClatterOverTheEngine) {
    Harness h(true);
    Accelerator up{0.3, 100};
    double wallAt = -1, impactAt = -1;
    float fastest = 0;
    const Recording rec = Play(h, scenes::City, 6, {0, 1}, [&](WindowFrame& f) {
        up(f);
        VehicleController* car = VehicleController::Current();
        if (!car) return;
        // A wall across the road a little ahead, once the car is moving.
        if (wallAt < 0 && f.time() >= 2.0) {
            wallAt = f.time();
            const Transform& t = car->transform();
            GameObject* wall = Engine::Get().scene().CreateObject("Sound Test Wall");
            // Built whole before the physics sees it.
            wall->SetActive(false);
            wall->transform().SetPosition(t.position() + t.forward() * 14 + Vec3{0, 1, 0});
            wall->transform().SetRotation(t.rotation());
            wall->AddComponent<BoxCollider>()->size = {12, 3, 1};
            wall->SetActive(true);
        }
        fastest = std::max(fastest, car->speed());
        if (wallAt > 0 && impactAt < 0 && car->speed() < fastest * 0.5f) impactAt = f.time();
    });
    ASSERT_GT(impactAt, 0) << "the car never hit the wall (fastest " << fastest << " km/h)";
    const float before = rec.LoudestEdge(1.0, impactAt - 0.5);
    const float at = rec.LoudestEdge(impactAt - 0.4, impactAt + 0.6);
    EXPECT_GT(at, before * 4) << "impact at " << impactAt << " s";
}

TEST(GameSound, NoEffectsVolumeLeavesTheMusicAlone) {
    Harness h(true);
    Accelerator up{0.3, 100};
    const Recording rec = Play(h, scenes::City, 4.5, {0.8f, 0}, [&](WindowFrame& f) {
        up(f);
        if (f.time() >= 2.5) DisplaySettings::SetMusicVolume(0);
    });
    EXPECT_GT(rec.Rms(0.8, 2.3), 0.005f) << "the music plays";
    // With the music turned down too, nothing else is heard: not the engine
    // the player is revving, not a click.
    EXPECT_LT(rec.Rms(3.0, 4.4), 1e-4f);
}

TEST(GameSound, EverySceneSoundsWhilePlayed) {
    for (const char* scene :
         {scenes::MainMenu, scenes::City, scenes::StuntMode, scenes::ZombieMode, scenes::Tutorial}) {
        SCOPED_TRACE(scene);
        Harness h(true);
        Accelerator up{0.5, 100};
        const Recording rec = Play(h, scene, 3, {}, [&](WindowFrame& f) { up(f); });
        for (double t = 1.0; t + 0.5 <= 2.9; t += 0.5)
            EXPECT_GT(rec.Rms(t, t + 0.5), 0.003f) << "silent at " << t << " s";
    }
}

// The player's way from the menu into the city, clicked: the menu's music
// gives way to the city's without a gap, the loading included.
TEST(GameSound, TheMusicCrossfadesIntoTheCity) {
    Harness h(true);
    int step = 0;
    double cityAt = -1;
    const char* buttons[] = {"/Canvas/Main_Menu/Menu/Play", "/Canvas/Mission_Menu/Story"};
    const Recording rec = PlayWhile(h, scenes::MainMenu, 30, {0.8f, 0}, [&](WindowFrame& f) {
        if (step < 2 && f.time() >= 1.5 + step * 0.5) ClickAt(buttons[step++]);
        if (cityAt < 0 && Engine::Get().scene().name() == scenes::City) cityAt = f.time();
        return cityAt < 0 || f.time() < cityAt + 3;
    });
    ASSERT_GT(cityAt, 0) << "the city never loaded";
    // Effects are off: what is heard is the music alone.
    const float menu = rec.Rms(0.5, 1.5), city = rec.Rms(cityAt + 2, cityAt + 3);
    EXPECT_GT(menu, 0.005f);
    EXPECT_GT(city, 0.005f);
    for (double t = 0.5; t + 0.25 <= cityAt + 3; t += 0.25)
        EXPECT_GT(rec.Rms(t, t + 0.25), std::min(menu, city) * 0.2f) << "the music drops out at " << t << " s";
}

// Everything the game can make at once, at full volume: the limiter keeps
// the sum off full scale, and still loud.
TEST(GameSound, TwentySourcesNeverReachFullScale) {
    const auto file = ShotDir() / "TwentySources.raw";
    {
        Recording::DiskDriver disk(file);
        MixerAudio audio;
        std::string err;
        ASSERT_TRUE(audio.Open(err)) << err;
        const char* loops[] = {clips::Engine,      clips::HeavyEngine, clips::Siren,     clips::Tyres,
                               clips::Skid,        clips::MenuMusic,   clips::CityMusic, clips::StuntMusic,
                               clips::ZombieMusic, clips::Engine};
        for (const char* c : loops) ASSERT_NE(audio.Play(c, 1, 1.3f, true), 0u) << c;
        const char* shots[] = {clips::Crash,    clips::Thump,           clips::Gunshot, clips::ZombieHit,
                               clips::Cough,    clips::MissionComplete, clips::Go,      clips::WaveCleared,
                               clips::Purchase, clips::Reward};
        for (const char* c : shots) audio.PlayOneShot(c, 1, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        audio.Close();
    }
    const Recording rec(file);
    ASSERT_GT(rec.seconds(), 0.8);
    EXPECT_LT(rec.peak(), 32767);
    EXPECT_GT(rec.peak(), 16000) << "held off full scale, not silenced";
}

}  // namespace
}  // namespace ct
