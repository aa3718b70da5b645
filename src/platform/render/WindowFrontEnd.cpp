/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context. Open builds everything in order
 * of dependence, Run loops over frames, and Shutdown takes it apart again. A frame polls events,
 * applies changed settings, lets the engine step and draw through this object as one of its
 * systems, renders ImGui's lists, takes screenshots and swaps. Settings are shared through global
 * classes such as DisplaySettings, whose revision counters are compared with the last ones seen
 * here; a difference applies the change and writes the settings file. Run needs an Open that
 * returned true.
 */
#include "platform/render/WindowFrontEnd.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/ScreenshotRequest.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/input/ControlBindings.h"
#include "platform/lang/Language.h"
#include "platform/packages/share/Clipboard.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/render/EffectBuilder.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/InputMapper.h"
#include "platform/render/MiniMapRenderer.h"
#include "platform/render/MixerAudio.h"
#include "platform/render/ModelIcons.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/UiFonts.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowSettings.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"

namespace ct {
namespace {

bool SdlClipboardSet(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }
std::string SdlClipboardGet() {
    // SDL hands over an allocated string that must go back through SDL_free, so it is copied
    // first. Null becomes an empty string.
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// One window session: owns the window, the GL context, ImGui and the
// renderers, and is the engine's render system while it runs.
class WindowFrontEnd : public EngineSystem {
public:
    // ui_ is built from fonts_, so fonts_ must stay declared before it.
    explicit WindowFrontEnd(const WindowOptions& o) : options_(o), ui_(fonts_) {}
    // Also cleans up after an Open that returned early, so Shutdown has to cope with members that
    // were not set up yet.
    ~WindowFrontEnd() override { Shutdown(); }

    bool Open();
    int Run();
    void Render() override;

private:
    void Shutdown();
    void PollEvents(bool& running);
    void SyncScreenSize();
    void ToggleFullscreen();
    void FillResolutions();
    Uint32 CreateFlags() const;
    // What the settings screen (or F11, or the game's resolution keys)
    // changed since the last frame, applied and kept.
    void ApplySettings();
    void ApplyDisplay();
    void SaveSettings();
    void SaveScreenshot(const std::filesystem::path& file);
    void DrawOverlay();
    bool MakeView(RenderView& view, Environment& env);

    WindowOptions options_;
    WindowSettings settings_;
    std::filesystem::path settingsFile_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imgui_ = false;
    bool systemsAdded_ = false;
    UiFonts fonts_;
    UiRenderer ui_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ScaledTarget> scaledView_;  // GL objects: goes before the context
    std::unique_ptr<SceneCollector> collector_;
    std::unique_ptr<MiniMapRenderer> miniMap_;
    std::unique_ptr<ModelIcons> icons_;
    std::vector<EffectVertex> effects_;
    InputMapper input_;
    MixerAudio audio_;
    FrameStats stats_;
    bool overlay_ = false;
    // Counted after a frame is rendered and handed to stats_ at the start of the next one.
    int uiDrawCalls_ = 0;
    bool screenshotRequested_ = false;
    // Size of the drawable in pixels, which on a high-density display can exceed the window's
    // size.
    int drawW_ = 0, drawH_ = 0;
    // What SyncScreenSize last wrote to Screen. Zero means it has not run yet, and ApplySettings
    // then ignores Screen.
    int appliedW_ = 0, appliedH_ = 0;
    bool appliedFull_ = false;
    // The revisions last dealt with; a differing counter marks a change still to be applied or
    // saved.
    uint64_t displayRevision_ = 0, bindingsRevision_ = 0, languageRevision_ = 0;
    int appliedMode_ = DisplaySettings::Windowed;
    // F11 from windowed goes back to the full mode it came from last.
    int lastFullMode_ = DisplaySettings::Borderless;
    int fileMode_ = DisplaySettings::Windowed;  // as window.json had them, under the command line's
    Resolution fileSize_;
};

bool WindowFrontEnd::Open() {
    // Without a separate read path, settings are read from the same file they are written to.
    settingsFile_ = options_.settingsWrite.value_or(options_.dataDir / WindowSettings::kFileName);
    std::string error;
    if (!settings_.Load(options_.settingsRead.value_or(settingsFile_), error))
        Log::Warning("window settings: " + error);
    if (!settings_.ApplyToGame(error)) Log::Warning("window settings: " + error);
    // A language taken from the system is kept from the first run on.
    languageRevision_ = Language::choiceRevision() - (settings_.language.empty() ? 1 : 0);
    if (options_.runLanguage) Language::SetForRun(*options_.runLanguage);
    if (options_.width && options_.height) DisplaySettings::SetResolution({*options_.width, *options_.height});
    if (options_.vsync) DisplaySettings::SetVsync(*options_.vsync);
    // Noted after the lasting options and before those meant for this run alone. SaveSettings puts
    // these values back in the file, so the order of the blocks matters.
    fileMode_ = DisplaySettings::mode();
    fileSize_ = DisplaySettings::resolution();
    if (options_.runDisplayMode) DisplaySettings::SetMode(*options_.runDisplayMode);
    if (options_.runWidth && options_.runHeight)
        DisplaySettings::SetResolution({*options_.runWidth, *options_.runHeight});

    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: SDL cannot start: ") + SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    FillResolutions();
    const Resolution size = DisplaySettings::resolution();
    window_ = SDL_CreateWindow("City Trades", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               CreateFlags());
    if (!window_) {
        Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Log::Error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    // Works on the current context, hence after SDL_GL_MakeCurrent. A failure is worth a message
    // only if vsync was asked for.
    if (SDL_GL_SetSwapInterval(DisplaySettings::vsync() ? 1 : 0) != 0 && DisplaySettings::vsync())
        Log::Info("window: vsync is not available here");
    // The window was created in this mode already. Recording the state now keeps the first
    // ApplySettings from applying it again.
    appliedMode_ = DisplaySettings::mode();
    displayRevision_ = DisplaySettings::revision();
    bindingsRevision_ = ControlBindings::revision();
    Log::Info(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Tells Shutdown that there are ImGui backends and a context to take down.
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    fonts_.Load();
    SpriteArt::SetFonts(&fonts_);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    scene_ = std::make_unique<SceneRenderer>();
    scaledView_ = std::make_unique<ScaledTarget>();
    // Returning here leaves a window, a context and ImGui behind, which the destructor releases.
    if (!scene_->Init(error)) {
        Log::Error("window: " + error);
        return false;
    }
    collector_ = std::make_unique<SceneCollector>(scene_->shapes());
    miniMap_ = std::make_unique<MiniMapRenderer>(*scene_, *collector_);
    // Both hooks capture this and use members that Shutdown destroys, which is why it clears them
    // first.
    ui_.SetObjectHook([this](ImDrawList* dl, GameObject& go, Rect r) {
        if (&go == miniMap_->DisplayObject()) miniMap_->Draw(dl, r, drawH_);
    });
    icons_ = std::make_unique<ModelIcons>();
    ui_.SetSpriteHook([this](ImDrawList* dl, const std::string& sprite, Rect r, Color tint) {
        return icons_->Draw(dl, sprite, r, tint);
    });
    input_.Open();
    Clipboard::SetHooks(&SdlClipboardSet, &SdlClipboardGet);
    if (audio_.Open(error)) {
        audio_.SetMasterVolume(DisplaySettings::masterVolume());
        // The first scene was loaded before the window opened, so its
        // looping sounds (the music) started on the silent backend; they
        // carry on here.
        std::vector<AudioSource*> running;
        Engine::Get().ForEachActive([&](GameObject& go) {
            for (auto& c : go.components())
                if (auto* a = dynamic_cast<AudioSource*>(c.get()); a && a->loop && a->isPlaying()) running.push_back(a);
        });
        // Installed between gathering the sources and restarting them, so that Stop and Play run
        // with the mixer in place.
        AudioBackend::Install(&audio_);
        for (AudioSource* a : running) {
            a->Stop();
            a->Play();
        }
    } else {
        Log::Info("audio: " + error + "; the game plays silently");
    }

    UIEventSystem::Get();
    UINavigator::Get();
    Engine::Get().AddSystem(this);
    systemsAdded_ = true;
    ScreenshotRequest::SetTaker(true);
    // Gives Screen its real size before the first frame runs.
    SyncScreenSize();
    return true;
}

// Undoes Open roughly backwards. The engine lets go of this system first, so it cannot ask for
// another Render while the renderers disappear.
void WindowFrontEnd::Shutdown() {
    if (systemsAdded_) {
        Engine::Get().RemoveSystem(this);
        systemsAdded_ = false;
        ScreenshotRequest::SetTaker(false);
        Clipboard::SetHooks(nullptr, nullptr);
    }
    // Must happen while the window exists, because SaveSettings asks it for its size.
    if (window_) SaveSettings();
    if (audio_.open()) {
        // The backend is taken out before the mixer closes, so nothing plays into a closed device.
        AudioBackend::Install(nullptr);
        audio_.Close();
    }
    input_.Close();
    ui_.SetObjectHook({});
    ui_.SetSpriteHook({});
    // Users go before what they use: the minimap was built from the scene renderer and the
    // collector. All of them go before the GL context below.
    icons_.reset();
    miniMap_.reset();
    collector_.reset();
    scene_.reset();
    scaledView_.reset();
    SpriteArt::SetFonts(nullptr);
    if (imgui_) {
        // The OpenGL backend deletes its own textures and shaders here, which needs the GL context
        // to be alive still.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    gl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

Uint32 WindowFrontEnd::CreateFlags() const {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (DisplaySettings::mode() == DisplaySettings::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    if (DisplaySettings::mode() == DisplaySettings::Borderless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

void WindowFrontEnd::FillResolutions() {
    std::vector<Resolution> list;
    // Looks at the first display. If SDL reports an error the count is negative, the loop does not
    // run and the list is empty.
    for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w < DisplaySettings::kMinSize || m.h < DisplaySettings::kMinSize)
            continue;
        const Resolution r{m.w, m.h};
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);  // one per refresh rate
    }
    DisplaySettings::SetResolutions(std::move(list));
}

void WindowFrontEnd::ApplyDisplay() {
    const int mode = DisplaySettings::mode();
    const Resolution r = DisplaySettings::resolution();
    if (mode == DisplaySettings::Windowed) {
        if (appliedMode_ != DisplaySettings::Windowed) SDL_SetWindowFullscreen(window_, 0);
        // Without a window manager the window keeps the desktop's size when
        // it leaves fullscreen: the windowed size is set again each time.
        SDL_SetWindowSize(window_, r.width, r.height);
        if (appliedMode_ != DisplaySettings::Windowed)
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (mode == DisplaySettings::Fullscreen) {
        // Zero and unknown leave the refresh rate and pixel format to SDL, which looks for the
        // closest mode that is large enough. A failed display index is negative, so max falls back
        // to display 0.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, r.width, r.height, 0, nullptr}, got{};
        if (SDL_GetClosestDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &want, &got))
            SDL_SetWindowDisplayMode(window_, &got);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Remembers borderless or fullscreen, so F11 can return to the same one.
    if (mode != DisplaySettings::Windowed) lastFullMode_ = mode;
    appliedMode_ = mode;
    if (SDL_GL_SetSwapInterval(DisplaySettings::vsync() ? 1 : 0) != 0 && DisplaySettings::vsync())
        Log::Info("window: vsync is not available here");
    if (audio_.open()) audio_.SetMasterVolume(DisplaySettings::masterVolume());
}

void WindowFrontEnd::ApplySettings() {
    // The game may have asked for a resolution (the follow camera's keys).
    if (appliedW_ && Screen::fullScreen != appliedFull_)
        DisplaySettings::SetMode(Screen::fullScreen ? lastFullMode_ : DisplaySettings::Windowed);
    else if (appliedW_ && !Screen::fullScreen && (Screen::width != appliedW_ || Screen::height != appliedH_) &&
             Screen::width >= WindowSettings::kMinSize && Screen::height >= WindowSettings::kMinSize)
        DisplaySettings::SetResolution({Screen::width, Screen::height});
    // Compared after the game's wishes from Screen were passed to DisplaySettings, so a request
    // made during the last frame takes effect in this same call.
    const bool display = DisplaySettings::revision() != displayRevision_;
    const bool bindings = ControlBindings::revision() != bindingsRevision_;
    const bool language = Language::choiceRevision() != languageRevision_;
    if (display) ApplyDisplay();
    // Read again after ApplyDisplay, so that the state just applied counts as seen.
    displayRevision_ = DisplaySettings::revision();
    bindingsRevision_ = ControlBindings::revision();
    languageRevision_ = Language::choiceRevision();
    if (display || bindings || language) SaveSettings();
}

void WindowFrontEnd::SaveSettings() {
    if (!options_.saveSettings) return;
    // A window the player resized by hand is kept at that size.
    if (appliedMode_ == DisplaySettings::Windowed) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w >= WindowSettings::kMinSize && h >= WindowSettings::kMinSize) {
            DisplaySettings::SetResolution({w, h});
            // Storing the size is a change made here. Without this line the next frame could take
            // it for a new setting, apply it and save once more.
            displayRevision_ = DisplaySettings::revision();
        }
    }
    settings_.ReadFromGame();
    // What the command line chose for this run is not kept, unless the
    // player has since chosen something else.
    if (options_.runDisplayMode && DisplaySettings::mode() == *options_.runDisplayMode)
        settings_.displayMode = DisplaySettings::ModeName(fileMode_);
    // With 1280 x 720 in the file and a run at 800 x 600, the file keeps 1280 x 720. If the player
    // resizes to 1000 x 700 the sizes differ, and the new one is written.
    if (options_.runWidth && options_.runHeight &&
        DisplaySettings::resolution() == Resolution{*options_.runWidth, *options_.runHeight}) {
        settings_.width = fileSize_.width;
        settings_.height = fileSize_.height;
    }
    std::string error;
    if (!settings_.Save(settingsFile_, error)) Log::Warning("window settings: " + error);
}

void WindowFrontEnd::SyncScreenSize() {
    // Settings come first, as they may resize the window that is measured next.
    ApplySettings();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    // A drawable of no size falls back to the window's, and to at least 1, so later divisions and
    // viewports have something to work with.
    if (drawW_ <= 0 || drawH_ <= 0) drawW_ = std::max(ww, 1), drawH_ = std::max(wh, 1);
    // Pixels per window unit: a window 1280 wide with a drawable of 2560 gives 2.
    input_.SetPixelScale({ww > 0 ? static_cast<float>(drawW_) / ww : 1.0f,
                          wh > 0 ? static_cast<float>(drawH_) / wh : 1.0f});
    // Screen and the applied copies are set together, so a difference at the next ApplySettings
    // means that the game wrote to Screen in between.
    Screen::width = appliedW_ = drawW_;
    Screen::height = appliedH_ = drawH_;
    Screen::fullScreen = appliedFull_ = appliedMode_ != DisplaySettings::Windowed;
}

void WindowFrontEnd::ToggleFullscreen() {
    // Changes the setting alone. PollEvents runs before SyncScreenSize, so the window follows
    // within the same frame.
    DisplaySettings::SetMode(appliedMode_ == DisplaySettings::Windowed ? lastFullMode_ : DisplaySettings::Windowed);
}

// Empties the queue, even after a quit event. ImGui gets each event first and the game's input
// last, so the function keys handled here reach both as well.
void WindowFrontEnd::PollEvents(bool& running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::Get().FocusChanged(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::Get().FocusChanged(false);
        }
        // Without the repeat check, holding F11 would keep switching the mode back and forth.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_F11: ToggleFullscreen(); break;
                case SDL_SCANCODE_F12: screenshotRequested_ = true; break;
                case SDL_SCANCODE_F3: overlay_ = !overlay_; break;
                default: break;
            }
        }
        input_.Handle(e);
    }
}

// Fills env before it looks at the camera, so the environment is set even when the result is
// false. If the main camera is disabled no other one is tried.
bool WindowFrontEnd::MakeView(RenderView& v, Environment& env) {
    Camera* cam = Camera::main();
    if (!cam) cam = Engine::Get().FindObjectOfType<Camera>();
    if (cam && !cam->isActiveAndEnabled()) cam = nullptr;
    if (const Light* sun = collector_->sun()) {
        env.toLight = -collector_->sunDirection();
        env.lightColor = sun->color;
        env.intensity = sun->intensity;
        env.ambient = sun->ambient;
        env.fogColor = sun->fogColor;
        env.fogStart = sun->fogStart;
        // Keeps the fog at least one unit deep, so its range cannot shrink to zero.
        env.fogEnd = std::max(sun->fogEnd, sun->fogStart + 1);
    }
    // Lower graphics quality draws less of the city: the fog closes in
    // nearer, so nothing pops out of the cut.
    const float reach = DisplaySettings::drawDistanceScale();
    // A reach of 0.5 turns fog from 100 to 300 into 50 to 150, and the view then ends at 157.5,
    // the extra 5 percent added below. The one-unit minimum is enforced again because scaling can
    // undo it.
    env.fogStart *= reach;
    env.fogEnd = std::max(env.fogEnd * reach, env.fogStart + 1);
    if (!cam) return false;
    const Transform& t = cam->transform();
    Quat rot = t.rotation();
    float aspect = drawH_ > 0 ? static_cast<float>(drawW_) / drawH_ : 1.0f;
    // A perspective projection needs a near plane above zero and a far plane beyond it, whatever
    // the camera holds.
    float nearZ = std::max(cam->nearClip, 0.01f);
    float farZ = std::max(cam->farClip, nearZ + 1);
    v.eye = t.position();
    v.forward = rot * Vec3::Forward();
    v.right = rot * Vec3::Right();
    v.up = rot * Vec3::Up();
    const float fovY = cam->verticalFieldOfView();
    // Half the view's extent at distance 1. A field of 60 degrees at 16:9 gives 0.577 upwards and
    // 1.026 sideways.
    float tanY = std::tan(fovY * kDeg2Rad * 0.5f);
    v.tanHalf = {tanY * aspect, tanY};
    v.proj = Mat4::Perspective(fovY, aspect, nearZ, farZ);
    v.view = Mat4::View(v.eye, rot);
    // Past the end of the fog everything is fog colour, so it is not drawn.
    v.maxDistance = std::min(farZ, env.fogEnd * 1.05f);
    v.skyColor = cam->backgroundColor;
    v.width = drawW_;
    v.height = drawH_;
    return true;
}

void WindowFrontEnd::Render() {
    // Starts this frame's counts. Run reads the previous ones before the engine steps, so they
    // must survive until here.
    scene_->ResetCounters();
    glViewport(0, 0, drawW_, drawH_);
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    RenderView view;
    Environment env;
    icons_->Update(*scene_, *collector_, drawW_, drawH_);
    // Low quality has no shadow map: blobs under vehicles and people instead.
    const bool blobs = ShadowMap::TierFor(DisplaySettings::quality()).size == 0;
    collector_->SetBlobs(blobs);
    collector_->Collect();
    stats_.SetRenderers(collector_->renderers());
    if (MakeView(view, env)) {
        // The quality may draw the 3D view at fewer pixels; the UI below
        // is drawn at the window's size either way.
        const float scale = ScaledTarget::ScaleFor(DisplaySettings::quality());
        // Begin is tried only for a scale below 1. If it fails, the view keeps the full size, is
        // drawn straight to the window, and Finish is skipped.
        const bool scaled = scale < 1 && scaledView_->Begin(ScaledTarget::Scaled(drawW_, scale),
                                                            ScaledTarget::Scaled(drawH_, scale));
        if (scaled) {
            view.width = ScaledTarget::Scaled(drawW_, scale);
            view.height = ScaledTarget::Scaled(drawH_, scale);
        }
        // Clearing to the fog colour lets distant objects fade into the background.
        Vec3 horizon = Rgb(env.fogColor);
        glClearColor(horizon.x, horizon.y, horizon.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EffectBuilder::Build(*collector_, view, effects_);
        view.shadowQuality = DisplaySettings::quality();
        scene_->Draw(view, collector_->items(), env, effects_, blobs ? &collector_->blobs() : nullptr);
        if (scaled) scaledView_->Finish(drawW_, drawH_);
    } else {
        // With no usable camera the frame is a plain dark one, and the UI is still drawn over it.
        glClearColor(0.08f, 0.09f, 0.11f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    miniMap_->BeginFrame();
    // This records into ImGui's background list; the pixels appear when Run renders the draw data.
    // That places the game's UI under the overlay window.
    ui_.Draw(ImGui::GetBackgroundDrawList());
}

void WindowFrontEnd::DrawOverlay() {
    if (!overlay_) return;
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags f = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                         ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Frame time", nullptr, f)) {
        ImGui::PushFont(fonts_.For(16));
        ImGui::Text("%.2f ms (median %.2f)  %.0f fps", stats_.lastMs(), stats_.MedianMs(),
                    stats_.lastMs() > 0 ? 1000.0 / stats_.lastMs() : 0.0);
        ImGui::Text("draw calls %d (UI %d), instances %d, renderers %d", stats_.lastDrawCalls(), stats_.lastUiCalls(),
                    stats_.lastInstances(), collector_->renderers());
        // A tier of size 0 stands for blob shadows. The reach is doubled to print the full width
        // covered.
        const ShadowMap::Tier shadows = ShadowMap::TierFor(DisplaySettings::quality());
        if (shadows.size > 0)
            ImGui::Text("%d x %d, sun shadows %d px over %.0f m", drawW_, drawH_, shadows.size, 2 * shadows.reach);
        else ImGui::Text("%d x %d, blob shadows", drawW_, drawH_);
        std::vector<float> recent = stats_.RecentMs(120);
        if (!recent.empty())
            ImGui::PlotLines("##ms", recent.data(), static_cast<int>(recent.size()), 0, nullptr, 0, 33.3f, {240, 50});
        ImGui::PopFont();
    }
    // ImGui wants End after every Begin, even one that returned false, so it stays outside the
    // block.
    ImGui::End();
}

void WindowFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    std::string error;
    if (Screenshot::SavePng(Screenshot::Capture(drawW_, drawH_), file, error))
        Log::Info("screenshot saved to " + file.string());
    else Log::Warning("screenshot: " + error);
}

int WindowFrontEnd::Run() {
    using clock = std::chrono::steady_clock;
    Engine& engine = Engine::Get();
    std::optional<std::filesystem::path> statsFile = options_.frameStatsFile;
    // The option wins over the environment variable, and an empty variable counts as not set.
    if (!statsFile)
        if (const char* env = std::getenv("CT_FRAME_STATS"); env && *env) statsFile = env;
    bool running = true;
    int frame = 0;
    int code = 0;
    double elapsed = 0;
    auto last = clock::now();
    while (running && !engine.quitRequested()) {
        PollEvents(running);
        if (!running) break;
        SyncScreenSize();

        auto now = clock::now();
        // The statistics get this raw time, while the game gets the clamped one. A stall of 2
        // seconds is recorded as such but moves the game by 0.1.
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // A stall (a dragged window, a breakpoint) is one long frame, not
        // a jump through the game.
        float dt = options_.fixedDelta > 0 ? options_.fixedDelta : static_cast<float>(std::clamp(real, 0.0, 0.1));
        // The clock was started just before the loop, so the first measurement is close to zero;
        // one sixtieth of a second stands in for it.
        if (frame == 0 && options_.fixedDelta <= 0) dt = 1.0f / 60.0f;
        // The measured time spans the previous iteration, so it is paired with that frame's
        // counters. Frame 0 has no predecessor.
        if (frame > 0) stats_.Add(real, scene_->drawCalls(), uiDrawCalls_, scene_->instancesDrawn());

        if (options_.perFrame) options_.perFrame(dt);
        // Both backends prepare their input before ImGui::NewFrame. The engine must step between
        // that call and ImGui::Render, because the UI is recorded in that span.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        engine.DisplayFrame(dt);
        elapsed += dt;
        DrawOverlay();
        ImGui::Render();
        // The 3D pass may have left another viewport behind, for example that of a smaller target.
        glViewport(0, 0, drawW_, drawH_);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        uiDrawCalls_ = 0;
        if (ImDrawData* d = ImGui::GetDrawData())
            for (int i = 0; i < d->CmdListsCount; ++i)
                for (const ImDrawCmd& cmd : d->CmdLists[i]->CmdBuffer)
                    if (!cmd.UserCallback) ++uiDrawCalls_;

        // Screenshots and the afterFrame hook come before the swap, since the back buffer's
        // contents are undefined after it.
        if (screenshotRequested_) {
            screenshotRequested_ = false;
            SaveScreenshot(Screenshot::NextName(options_.dataDir));
        }
        if (auto asked = ScreenshotRequest::Take()) SaveScreenshot(*asked);
        if (options_.afterFrame) {
            WindowFrame wf(drawW_, drawH_, frame, elapsed, stats_);
            // Returning false ends the loop, though this frame is still shown and counted.
            if (!options_.afterFrame(wf)) running = false;
        }
        // The tiny allowance covers rounding in the sum of frame times, which could otherwise fall
        // just short and cost a further frame. A failed save makes the exit code 1.
        if (options_.screenshot && elapsed + 1e-9 >= options_.screenshotAfter) {
            std::string error;
            if (Screenshot::SavePng(Screenshot::Capture(drawW_, drawH_), *options_.screenshot, error)) {
                Log::Info("screenshot saved to " + *options_.screenshot);
            } else {
                Log::Error("screenshot: " + error);
                code = 1;
            }
            running = false;
        }
        SDL_GL_SwapWindow(window_);
        ++frame;
        if (options_.seconds && elapsed + 1e-9 >= *options_.seconds) running = false;
    }
    if (statsFile) {
        std::string error;
        if (!stats_.WriteSummary(*statsFile, drawW_, drawH_, error)) Log::Warning("frame stats: " + error);
    }
    return code;
}

}  // namespace

// Returns 1 if the window cannot be opened. On either path the destructor of w saves the settings,
// if a window exists, and releases everything.
int RunWindow(const WindowOptions& options) {
    WindowFrontEnd w(options);
    if (!w.Open()) return 1;
    return w.Run();
}

}  // namespace ct
