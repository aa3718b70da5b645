#include "app/App.h"

#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/Autopilot.h"
#include "app/Options.h"
#include "app/RandomPlay.h"
#include "app/ScriptRunner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataDir.h"
#include "platform/core/DataDirLock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/SaveNotice.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"
#include "progress/Names.h"

#ifdef CT_HAVE_WINDOW
#include "platform/render/WindowFrontEnd.h"
#endif

namespace ct {
namespace {

// Exit codes of the game besides 0 (see the README).
constexpr int kExitUnsaved = 6;  // a headless run ended with progress not on disk
constexpr int kExitInUse = 7;    // another game has the data folder; nothing was written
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

std::filesystem::path AssetsDir(const Options& o) {
    if (o.assetsDir) return *o.assetsDir;
    if (const char* env = std::getenv("CT_ASSETS"); env && *env) return env;
    return CT_DEFAULT_ASSETS;
}

std::filesystem::path DataDirFor(const Options& o) {
    return o.dataDir ? std::filesystem::path(*o.dataDir) : PreferencesStore::DefaultDataDir();
}

int CheckScenes(const Options& o) {
    SceneManager& sm = Engine::Get().sceneManager();
    std::string error;
    if (!sm.SetAssetsDir(AssetsDir(o), error)) {
        std::cerr << error << "\n";
        return 1;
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
    return bad == 0 ? 0 : 1;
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
    int code = 0;
    if (script && script->failures() > 0) code = 3;
    if (pilot) code = pilot->finished() ? pilot->exitCode() : 4;
    return code;
}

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

int RunApp(int argc, char** argv) {
    Options o;
    if (std::string err = Options::Parse(argc, argv, o); !err.empty()) {
        std::cerr << "citytrades: " << err << "\n" << Options::Usage();
        return 2;
    }
    if (o.mode == Options::Mode::Help) {
        std::cout << Options::Usage();
        return 0;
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

    Engine& engine = Engine::Get();
    std::string error;
    if (!engine.sceneManager().SetAssetsDir(AssetsDir(o), error)) {
        Log::Error(error);
        return 1;
    }
    UIEventSystem::Get();
    UINavigator::Get();

    std::unique_ptr<ScriptRunner> script;
    if (o.script) {
        script = std::make_unique<ScriptRunner>();
        if (!script->LoadFile(*o.script, error)) {
            Log::Error(error);
            return 2;
        }
    }
    const std::string first = o.scene ? *o.scene : engine.sceneManager().startScene();
    std::unique_ptr<Autopilot> pilot;
    if (o.autoplay) pilot = Autopilot::Create(first, o.courses);
    if (o.courses != 1 && (!o.autoplay || first != scenes::StuntMode))
        Log::Warning("--courses counts stunt courses only with --autoplay --scene StuntMode");

    if (!engine.sceneManager().LoadNow(first)) return 1;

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
        return ok ? saved : 5;
    }

    int code = 0;
#ifdef CT_HAVE_WINDOW
    if (window) {
        WindowOptions w;
        w.dataDir = dataDir;
        w.screenshot = o.screenshot;
        w.screenshotAfter = o.screenshotAfter;
        w.seconds = o.seconds;
        w.perFrame = [&](float dt) {
            if (script) script->Step(dt, std::cout);
            if (pilot) pilot->Step(dt, std::cout);
        };
        code = RunWindow(w);
        if (pilot && pilot->finished()) code = pilot->exitCode();
    } else {
        code = RunHeadless(o, script.get(), pilot.get());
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
