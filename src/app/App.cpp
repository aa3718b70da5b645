#include "app/App.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/AssetsPlace.h"
#include "app/Autopilot.h"
#include "app/ExitCode.h"
#include "app/HelpText.h"
#include "app/Options.h"
#include "app/RandomPlay.h"
#include "app/ReplayRun.h"
#include "app/ScriptRunner.h"
#include "app/SettingsPlace.h"
#include "gameplay/RegisterGameTypes.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataDir.h"
#include "platform/core/DataDirLock.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/ControlBindings.h"
#include "platform/lang/Language.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/SaveNotice.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"
#include "progress/Names.h"

#ifdef CT_HAVE_WINDOW
#include "platform/render/UiTextFit.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/render/WindowSettings.h"
#endif

namespace ct {
namespace {

// At exit a busy store gets this long to take what is left.
constexpr std::chrono::milliseconds kExitFlushWait{1000};
// A game just closing on the same folder lets go of it within this.
constexpr std::chrono::milliseconds kLockWait{1000};
// How long the window says the save is in use before it closes by itself.
constexpr double kInUseWindowSeconds = 10;

int g_ackFd = -1;

// One line per durable write: "key<TAB>i|f|s<TAB>value", floats as their bit
// pattern and strings as hex, so any value fits on one line.
void ReportAck(const std::string& key, const PreferencesStore::Value& value) {
    static const char* kHex = "0123456789abcdef";
    std::string line = key + "\t";
    if (auto* i = std::get_if<int32_t>(&value)) {
        line += "i\t" + std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
        line += "f\t" + std::to_string(std::bit_cast<uint32_t>(*f));
    } else {
        line += "s\t";
        for (unsigned char c : std::get<std::string>(value)) {
            line += kHex[c >> 4];
            line += kHex[c & 15];
        }
    }
    line += "\n";
    // A pipe write of this size is atomic; a short write would only lose the
    // report, never the value.
    ssize_t n = ::write(g_ackFd, line.data(), line.size());
    (void)n;
}

std::filesystem::path AssetsDir(const Options& o) { return AssetsPlace::Find(o.assetsDir); }

std::filesystem::path DataDirFor(const Options& o) {
    return o.dataDir ? std::filesystem::path(*o.dataDir) : DefaultDataDir();
}

#ifdef CT_HAVE_WINDOW
SettingsPlace SettingsFor(const Options& o) {
    return SettingsPlace::For(WindowSettings::kFileName, DataDirFor(o), o.dataDir.has_value(), DefaultConfigDir());
}
#endif

int CheckScenes(const Options& o) {
    SceneManager& sm = Engine::Get().sceneManager();
    std::string error;
    if (!sm.SetAssetsDir(AssetsDir(o), error)) {
        std::cerr << error << "\n";
        return kExitStartError;
    }
    int bad = 0, good = 0;
    for (const std::string& name : sm.sceneNames()) {
        if (sm.FileFor(name).empty() || !std::filesystem::exists(sm.FileFor(name))) {
            // A scene listed before its file exists is reported, not fatal,
            // while the game is still being built up scene by scene.
            std::cout << "missing  " << name << " (" << sm.FileFor(name) << ")\n";
            continue;
        }
        std::vector<LoadError> errors;
        if (sm.Check(name, errors)) {
            std::cout << "ok       " << name << "\n";
            ++good;
        } else {
            ++bad;
            std::cout << "FAILED   " << name << "\n";
            for (auto& e : errors) std::cout << "  " << e.ToString() << "\n";
        }
    }
    std::cout << good << " scenes ok, " << bad << " failed\n";
    return bad == 0 ? kExitOk : kExitStartError;
}

// Resident memory of this process, in MB.
double ResidentMB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1048576.0) : 0;
}

// Prints resident memory every `every` seconds of game time (soak runs).
class MemoryReport {
public:
    explicit MemoryReport(double every) : every_(every) {}
    void Tick(double gameSeconds) {
        if (every_ <= 0 || gameSeconds + 1e-9 < next_) return;
        std::printf("memory: %.0f s game time, %.1f MB resident\n", gameSeconds, ResidentMB());
        std::fflush(stdout);
        next_ += every_;
    }

private:
    double every_;
    double next_ = 0;
};

// The last try to save at exit; says how much did not make it.
int FinishSaving(PreferencesStore& store, bool headless) {
    const size_t unsaved = store.FlushBeforeExit(kExitFlushWait);
    if (unsaved == 0) return 0;
    Log::Error(std::to_string(unsaved) + (unsaved == 1 ? " saved value" : " saved values") +
               " could not be written to " + store.file().string() + " (" + store.saveProblem() +
               "); this run's progress in them is lost");
    return headless ? kExitUnsaved : 0;
}

bool DisplayAvailable() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

std::string QuotedList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    return list;
}

int PrintHelp(const Options& o) {
    HelpText::Facts facts;
    SceneManager& sm = Engine::Get().sceneManager();
    if (sm.SetAssetsDir(AssetsDir(o), facts.scenesProblem)) {
        facts.scenes = sm.sceneNames();
        facts.startScene = sm.startScene();
    }
    facts.saves = DataDirFor(o);
    facts.savesFromFlag = o.dataDir.has_value();
#ifdef CT_HAVE_WINDOW
    const SettingsPlace settings = SettingsFor(o);
    facts.settingsRead = settings.read;
    facts.settingsWrite = settings.write;
#endif
    std::cout << HelpText::Full(facts);
    return kExitOk;
}

// Before anything is opened or written: a scene name given by hand that the
// index does not know is a typo, answered with the names it does know.
bool SceneNameKnown(const Options& o) {
    if (!o.scene) return true;
    const std::vector<std::string> names = Engine::Get().sceneManager().sceneNames();
    if (std::find(names.begin(), names.end(), *o.scene) != names.end()) return true;
    std::cerr << "citytrades: no scene named \"" << *o.scene << "\"; the scenes are " << QuotedList(names) << "\n";
    return false;
}

// An autopilot run that ended before the autopilot did says so, and how far
// it got.
int UnfinishedAutopilot(const Options& o, const Autopilot& pilot, double played) {
    const bool timeUp = o.seconds && played + 1e-6 >= *o.seconds;
    std::ostringstream seconds;
    if (o.seconds) seconds << *o.seconds;
    std::cout << "autopilot: " << (timeUp ? "--seconds " + seconds.str() + " ran out" : std::string("the game quit"))
              << " before the " << pilot.goal() << " was over: " << pilot.progress() << std::endl;
    return kExitAutopilotUnfinished;
}

int RunHeadless(const Options& o, ScriptRunner* script, Autopilot* pilot) {
    const float dt = 1.0f / 60.0f;
    const double limit = o.seconds ? *o.seconds : (script || pilot ? 1e9 : 5.0);
    Engine& engine = Engine::Get();
    // Simulated time must not depend on how busy the machine is.
    engine.sceneManager().SetWaitForBackgroundLoads(true);
    double elapsed = 0;
    MemoryReport memory(o.memoryReport);
    while (elapsed + 1e-9 < limit && !engine.quitRequested()) {
        memory.Tick(elapsed);
        if (script) {
            script->Step(dt, std::cout);
            if (script->finished() && !o.seconds) break;
        }
        if (pilot) {
            pilot->Step(dt, std::cout);
            if (pilot->finished()) break;
        }
        engine.Frame(dt);
        elapsed += dt;
    }
    int code = kExitOk;
    if (script && script->failures() > 0) code = kExitScriptFailed;
    if (pilot) code = pilot->finished() ? pilot->exitCode() : UnfinishedAutopilot(o, *pilot, elapsed);
    return code;
}

#ifdef CT_HAVE_WINDOW
// Headless, the settings are read and kept as the window keeps them, with
// nothing to apply: a script that changes one on the settings screen finds
// it in window.json. A run that changes none leaves the file alone.
int RunHeadlessKeepingSettings(const Options& o, ScriptRunner* script, Autopilot* pilot) {
    const SettingsPlace place = SettingsFor(o);
    WindowSettings settings;
    std::string error;
    if (!settings.Load(place.read, error)) Log::Warning("window settings: " + error);
    if (!settings.ApplyToGame(error)) Log::Warning("window settings: " + error);
    const uint64_t display = DisplaySettings::revision(), bindings = ControlBindings::revision();
    const int code = RunHeadless(o, script, pilot);
    if (DisplaySettings::revision() != display || ControlBindings::revision() != bindings) {
        settings.ReadFromGame();
        if (!settings.Save(place.write, error)) Log::Warning("window settings: " + error);
    }
    return code;
}
#endif

// A second game on a data folder in use: it says so on stderr and, with a
// display, in a window of its own, and touches nothing in the folder.
int RefuseSaveInUse(const Options& o, const DataDirLock& lock, bool window) {
    const std::string text = SaveNotice::NotSavingText(lock.InUseText()) + ". Close the other game first.";
    Log::Error(text + " This one exits without writing anything.");
#ifdef CT_HAVE_WINDOW
    if (window) {
        SaveNotice notice(nullptr);
        notice.Pin(text);
        WindowOptions w;
        w.dataDir = DataDirFor(o);
        w.settingsRead = SettingsFor(o).read;
        w.saveSettings = false;
        w.screenshot = o.screenshot;
        w.screenshotAfter = o.screenshotAfter;
        w.seconds = o.seconds ? *o.seconds : kInUseWindowSeconds;
        RunWindow(w);
        Engine::Get().Reset();
    }
#else
    (void)o;
    (void)window;
#endif
    return kExitInUse;
}

}  // namespace

bool RegisterAllTypes() {
    RegisterPlatformTypes();
    RegisterGameTypes();
    for (const std::string& e : ComponentRegistry::Errors()) std::cerr << "citytrades: " << e << "\n";
    return ComponentRegistry::Errors().empty();
}

int RunApp(int argc, char** argv) {
    if (!RegisterAllTypes()) return kExitStartError;
    Options o;
    if (std::string err = Options::Parse(argc, argv, o); !err.empty()) {
        std::cerr << "citytrades: " << err << "\n" << Options::Usage() << "(citytrades --help says more)\n";
        return kExitUsage;
    }
    if (o.mode == Options::Mode::Help) return PrintHelp(o);
    if (o.mode == Options::Mode::Version) {
        std::cout << HelpText::Version() << "\n";
        return kExitOk;
    }
    if (o.mode == Options::Mode::CheckScenes) return CheckScenes(o);

    const std::filesystem::path dataDir = DataDirFor(o);
    if (o.mode == Options::Mode::Prefs) {
        // Errors about the store file go to stderr only.
        Log::SetEcho(true);
        return RunPrefsTool(dataDir, o.toolArgs, std::cout, std::cerr);
    }

    Log::SetEcho(true);
    Log::SetVerbose(o.verbose);
    Engine& engine = Engine::Get();
    std::string error;
    if (!engine.sceneManager().SetAssetsDir(AssetsDir(o), error)) {
        Log::Error(error);
        return kExitStartError;
    }
    if (!SceneNameKnown(o)) return kExitUsage;
    if (o.replay) {
        if (!o.headless) {
            std::cerr << "citytrades: --replay plays a run back headless: give --headless too (in the window, "
                         "the menu's Replays screen plays them)\n";
            return kExitUsage;
        }
        Log::SetEcho(true);
        Log::SetVerbose(o.verbose);
        return ReplayRun::Play(*o.replay, std::cout, std::cerr);
    }
    const bool window = !o.headless && DisplayAvailable();
    // One game per save: a second one would keep its own picture of the
    // progress and write over the first one's.
    const DataDirLock lock(dataDir, kLockWait);
    if (lock.inUse()) return RefuseSaveInUse(o, lock, window);
    if (!lock.error().empty()) Log::Warning("data folder: " + lock.error());
    SetDataDir(dataDir);
    PreferencesStore store(dataDir / PreferencesStore::kFileName);
    if (o.ackFd >= 0) {
        g_ackFd = o.ackFd;
        store.SetWriteObserver(&ReportAck);
    }
    SetPrefs(&store);
    // Keeps the store once a frame and tells the player while saves fail.
    const SaveNotice notice(&store);

    UIEventSystem::Get();
    UINavigator::Get();

    std::unique_ptr<ScriptRunner> script;
    if (o.script) {
        script = std::make_unique<ScriptRunner>();
        if (!script->LoadFile(*o.script, error)) {
            Log::Error(error);
            return kExitUsage;
        }
    }
    const std::string first = o.scene ? *o.scene : engine.sceneManager().startScene();
    std::unique_ptr<Autopilot> pilot;
    if (o.autoplay) pilot = Autopilot::Create(first, o.courses);
    if (o.courses != 1 && (!o.autoplay || first != scenes::StuntMode))
        Log::Warning("--courses counts stunt courses only with --autoplay --scene StuntMode");

#ifdef CT_HAVE_WINDOW
    // The layout checks measure texts with the UI's own font, window or not;
    // the atlas is made at the first check.
    LayoutCheck::SetTextFits([](const std::string& text, float px, float w, float h) {
        static const UiTextFit fit;
        return fit.Fits(text, px, w, h);
    });
#endif
    // Headless, the frame is the size asked for (1280 x 720 unless told).
    if (!window && o.resolution) Screen::SetResolution(o.resolution->width, o.resolution->height, false);
    if (!engine.sceneManager().LoadNow(first)) return kExitStartError;
    if (o.scene)
        std::cout << "scene: loaded \"" << first << "\" from " << engine.sceneManager().FileFor(first) << std::endl;

    if (o.randomSeed) {
        RandomPlay monkey(*o.randomSeed);
        MemoryReport memory(o.memoryReport);
        bool ok = true;
        for (uint64_t i = 0; i < o.randomEvents && ok; ++i) {
            ok = monkey.Step();
            memory.Tick(monkey.stats().frames / 60.0);
            if (o.seconds && monkey.stats().frames / 60.0 >= *o.seconds) break;
        }
        monkey.Report(std::cout);
        const int saved = FinishSaving(store, true);
        engine.Reset();
        SetPrefs(nullptr);
        return ok ? saved : kExitRandomPlayViolation;
    }

    int code = kExitOk;
    // (The window sets it after reading window.json, which holds the choice.)
    if (!window && o.language) Language::SetForRun(*o.language);
#ifdef CT_HAVE_WINDOW
    if (window) {
        double played = 0;
        WindowOptions w;
        w.dataDir = dataDir;
        const SettingsPlace settings = SettingsFor(o);
        w.settingsRead = settings.read;
        w.settingsWrite = settings.write;
        w.runDisplayMode = o.displayMode;
        if (o.resolution) w.runWidth = o.resolution->width, w.runHeight = o.resolution->height;
        w.runLanguage = o.language;
        w.screenshot = o.screenshot;
        w.screenshotAfter = o.screenshotAfter;
        w.seconds = o.seconds;
        w.perFrame = [&](float dt) {
            if (script) script->Step(dt, std::cout);
            if (pilot) pilot->Step(dt, std::cout);
            played += dt;
        };
        code = RunWindow(w);
        if (pilot && pilot->finished()) code = pilot->exitCode();
        // A player who closes the window has not asked the autopilot to
        // finish; only a time limit that cut it short is a failure.
        else if (pilot && o.seconds && code == kExitOk) code = UnfinishedAutopilot(o, *pilot, played);
    } else {
        code = RunHeadlessKeepingSettings(o, script.get(), pilot.get());
    }
#else
    if (window) Log::Info("this build has no window front end; running headless");
    code = RunHeadless(o, script.get(), pilot.get());
#endif
    const int saved = FinishSaving(store, !window);
    if (code == 0) code = saved;
    engine.Reset();
    SetPrefs(nullptr);
    return code;
}

}  // namespace ct
