#pragma once
// The engine: owns the active scene and the objects kept across loads, and
// runs one frame in this order (the one place it is written down):
//
//   1. input              systems' ReadInput (the input system), main-thread queue,
//                         systems' BeginFrame
//   2. fixed steps        while scaled time has a 0.02 s step due (capped per
//                         frame): FixedUpdate, then systems' FixedStep
//                         (physics step, trigger and contact callbacks)
//   3. Start              for behaviours that became active since last frame
//   4. Update
//   5. routines, invokes  routine waits that are over, delayed calls due
//   6. LateUpdate         then systems' AfterLateUpdate
//   7. UI events          pointer, click and drag events
//   8. render             window front end only
//   9. end of frame       end-of-frame routines, deferred and delayed
//                         destroys, scene switch
//
// Time scale 0 stops fixed steps, game-time waits and invokes; real-time
// waits go on.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Invoker.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace ct {

class EngineSystem;
class FramePacer;
class SceneManager;

enum class FramePhase { Input, FixedStep, Start, Update, Routines, LateUpdate, UiEvents, Render, EndOfFrame };

class Engine {
public:
    static Engine& Get();

    // Runs one frame of `realDelta` seconds (see the order above).
    void Frame(float realDelta);
    // What a window runs for each frame it shows: one Frame, or what the
    // frame pacer plans for it (see FramePacer.h).
    void DisplayFrame(float realDelta);
    void SetFramePacer(FramePacer* pacer) { pacer_ = pacer; }
    FramePacer* framePacer() const { return pacer_; }
    // The frame running is a held one: the game stands still in it.
    bool frameHeld() const { return held_; }
    FramePhase phase() const { return phase_; }

    // Unloads everything and starts on an empty scene (tests, app start),
    // with time, the screen, input and every setting in ResetHooks back at
    // their defaults.
    void Reset();

    Scene& scene() { return *active_; }
    Scene& persistent() { return *persistent_; }
    SceneManager& sceneManager() { return *sceneManager_; }
    RoutineScheduler& routines() { return routines_; }
    Invoker& invoker() { return invoker_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Calls `fn` on each system. A system may add or remove systems from
    // inside the call (a click that makes an ad service, a scene that
    // unloads one): the list is walked by index and a removed system's
    // slot is emptied, never called, and dropped once the walk is over.
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        ++walkingSystems_;
        for (size_t i = 0; i < systems_.size(); ++i)
            if (EngineSystem* s = systems_[i]) fn(*s);
        if (--walkingSystems_ == 0) std::erase(systems_, nullptr);
    }

    // Deep copy of an object tree with its components and field values;
    // references inside the copied tree point into the copy.
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Takes effect at the end of the frame, or `delay` seconds of game time later.
    void Destroy(Object* object, float delay = 0);
    void DontDestroyOnLoad(GameObject& root);

    // Active objects only, as the game expects.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // Any object, active or not, by absolute path (tests, tools).
    GameObject* FindPath(const std::string& path) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActive([&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
        });
        return found;
    }
    void ForEachActive(const std::function<void(GameObject&)>& fn) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // Frame hooks from the objects themselves.
    void IndexTag(GameObject& go);
    void UnindexTag(GameObject& go);
    void ActivationChanged(GameObject& go);
    void EnabledChanged(Component& c);
    void ComponentAdded(Component& c);
    void ComponentRegistered(Component& c);
    void Register(GameObject& go);  // tag index and update list, one object

    // Swaps in a freshly built scene (the scene manager's end-of-frame switch).
    void SwitchTo(std::unique_ptr<Scene> next);
    // Awakens and enables a scene built off to the side.
    void StartScene(Scene& s);
    void FocusChanged(bool focused);

    // Scaled time not yet run as fixed steps. A replay starts with the
    // recording's, so its fixed steps fall in the same frames.
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }

    bool quitRequested() const { return quitRequested_; }
    void Quit() { quitRequested_ = true; }

private:
    Engine();
    enum class Run { Drawn, Undrawn, Held };
    void RunFrame(float realDelta, float gameDelta, Run run);
    void Draw();
    void RunFixedSteps();
    void RunStarts();
    void RunUpdate(void (Component::*hook)());
    void EndFrame();
    void Teardown(GameObject& go);
    void TeardownComponent(Component& c);
    void SqueezeUpdatables();  // drops the holes left by components that were torn down
    void DestroyNow(Object* o);
    void UnloadScene(Scene& s);
    struct CopyPlan;
    static std::unique_ptr<GameObject> CopyTree(const GameObject& src, CopyPlan& plan);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<SceneManager> sceneManager_;
    RoutineScheduler routines_;
    Invoker invoker_;
    MainThreadQueue mainThread_;
    std::vector<EngineSystem*> systems_;  // null where one left during a walk
    int walkingSystems_ = 0;
    std::vector<Component*> updatables_;  // in registration order; null where one left
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Handle> destroyQueue_;
    struct Delayed {
        Handle object;
        double due;
    };
    std::vector<Delayed> delayedDestroy_;
    // Objects by tag in the order they were tagged. Removal leaves a hole
    // (the object remembers its slot), so unloading a scene of thousands of
    // tagged objects stays linear; holes are squeezed out once they are half
    // the list.
    struct TagList {
        std::vector<GameObject*> objects;
        size_t holes = 0;
    };
    std::unordered_map<std::string, TagList> tags_;
    double fixedAccumulator_ = 0;
    FramePhase phase_ = FramePhase::EndOfFrame;
    bool quitRequested_ = false;
    bool updatablesDirty_ = false;
    FramePacer* pacer_ = nullptr;
    std::vector<float> planned_;
    bool held_ = false;
};

// The calls game code makes, as the game's own vocabulary names them.
inline GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    return Engine::Get().Instantiate(original, position, rotation);
}
inline void Destroy(Object* object, float delay = 0) { Engine::Get().Destroy(object, delay); }

}  // namespace ct
