/*
 * Drives the game frame by frame and decides when objects are awakened, enabled, started, updated
 * and torn down. Real seconds enter through Frame or DisplayFrame, become a bounded game delta,
 * and RunFrame passes them through the phases to systems and components. Registered components sit
 * in updatables_, but are skipped there until RunStarts has started them from pendingStart_.
 * Destroy only queues handles; EndFrame carries them out, so a hook earlier in the frame does not
 * free objects still being walked. Since hooks can add or remove components during a walk,
 * updatables_ is walked by index and removals leave nulls to be squeezed out later.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/ResetHooks.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace ct {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine()
    : active_(std::make_unique<Scene>("Empty")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      sceneManager_(std::make_unique<SceneManager>()) {
    // ComponentAdded and ActivationChanged run no hooks for a scene that is not live, so both
    // starting scenes must be live before anything is placed in them.
    active_->live_ = true;
    persistent_->live_ = true;
}

void Engine::Reset() {
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    active_ = std::make_unique<Scene>("Empty");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_->live_ = true;
    persistent_->live_ = true;
    // Cleared only after both scenes are torn down: an OnDisable or OnDestroy may have started
    // routines or queued destroys, and those must not reach the new scenes.
    routines_.Clear();
    invoker_.Clear();
    updatables_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    delayedDestroy_.clear();
    tags_.clear();
    fixedAccumulator_ = 0;
    quitRequested_ = false;
    pacer_ = nullptr;
    sceneManager_->Reset();
    Time::Reset();
    Screen::Reset();
    ForEachSystem([&](EngineSystem& s) { s.EngineReset(); });
    ResetHooks::RunAll();
}

// Adding a system twice has no effect. One added during a walk goes to the end of the list, so
// that same walk still reaches it.
void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

// Erasing during a walk would shift the later systems down one place and make the walk skip one,
// so the slot is only emptied until the outermost ForEachSystem ends.
void Engine::RemoveSystem(EngineSystem* system) {
    if (walkingSystems_ == 0) {
        std::erase(systems_, system);
        return;
    }
    std::replace(systems_.begin(), systems_.end(), system, static_cast<EngineSystem*>(nullptr));
}

// ---- the frame ---------------------------------------------------------

namespace {
// Whatever the scale was set to, game time moves forward by a finite amount:
// one infinite frame would leave the fixed-step accumulator NaN for good.
float ScaledDelta(float realDelta, float scale) {
    // The negated comparison also catches NaN. Zero, negative or infinite real time gives no game
    // time.
    if (!(realDelta > 0) || !std::isfinite(realDelta)) return 0;
    if (!(scale > 0)) return 0;  // also NaN
    // An infinite scale gets past the test above and is cut to the maximum here. A 0.02 s frame at
    // scale 0.5 gives 0.01 s.
    return realDelta * std::min(scale, Time::maxTimeScale);
}
}  // namespace

void Engine::Frame(float realDelta) { RunFrame(realDelta, ScaledDelta(realDelta, Time::timeScale), Run::Drawn); }

// Without a pacer this is one Frame; an empty plan gives one held frame; otherwise each planned
// delta runs as its own game frame and only the last is drawn. With 0.06 s real and a plan of
// three 0.02 s frames, the first gets 0.06 s of unscaled time, the others 0, and the third draws.
// Planned deltas run at scale 1, so Time::timeScale is not applied to them here.
void Engine::DisplayFrame(float realDelta) {
    FramePacer* pacer = pacer_;
    if (!pacer) return Frame(realDelta);
    planned_.clear();
    pacer->Plan(realDelta, planned_);
    if (planned_.empty()) return RunFrame(realDelta, 0, Run::Held);
    // A copy, so the loop keeps its own list even if planned_ is refilled while a game frame runs.
    const std::vector<float> frames = planned_;
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool last = i + 1 == frames.size();
        // Real time passes once in the display frame, in its first game frame.
        RunFrame(i == 0 ? realDelta : 0, ScaledDelta(frames[i], 1), last ? Run::Drawn : Run::Undrawn);
        // A frame that left the paced scene ends the plan; the picture is still drawn.
        if (pacer_ != pacer && !last) {
            // The undrawn frame has already been through EndFrame, so this shows what its destroys
            // and scene switch left. The last frame is excluded because RunFrame draws that one
            // itself.
            Draw();
            break;
        }
    }
}

// A held frame advances unscaled time but not frameCount or game time, and skips fixed steps,
// starts, Update, routines and invokes. Input, LateUpdate, UI events, drawing and the end of the
// frame still run, so the UI can respond and queued destroys are carried out.
void Engine::RunFrame(float realDelta, float gameDelta, Run run) {
    held_ = run == Run::Held;
    if (!held_) ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    Time::unscaledTime += realDelta;
    Time::deltaTime = gameDelta;
    Time::time += Time::deltaTime;

    phase_ = FramePhase::Input;
    ForEachSystem([&](EngineSystem& s) { s.ReadInput(); });
    mainThread_.Drain();
    ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });

    if (!held_) {
        phase_ = FramePhase::FixedStep;
        RunFixedSteps();

        phase_ = FramePhase::Start;
        RunStarts();

        phase_ = FramePhase::Update;
        RunUpdate(&Component::Update);

        phase_ = FramePhase::Routines;
        routines_.TickUpdate();
        invoker_.Tick();
    }

    phase_ = FramePhase::LateUpdate;
    RunUpdate(&Component::LateUpdate);
    ForEachSystem([&](EngineSystem& s) { s.AfterLateUpdate(); });

    phase_ = FramePhase::UiEvents;
    ForEachSystem([&](EngineSystem& s) { s.UiEvents(); });

    if (run != Run::Undrawn) Draw();

    phase_ = FramePhase::EndOfFrame;
    EndFrame();
    held_ = false;
}

void Engine::Draw() {
    phase_ = FramePhase::Render;
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short, such as
    // 0.0199999995 against 0.02. The accumulator can then end very slightly below zero.
    while (fixedAccumulator_ + 1e-9 >= step && steps < Time::maxFixedStepsPerFrame) {
        Time::inFixedStep = true;
        Time::fixedTime += step;
        RunUpdate(&Component::FixedUpdate);
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(step)); });
        Time::inFixedStep = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // Drop what a stalled frame could not catch up on.
    if (steps == Time::maxFixedStepsPerFrame) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

void Engine::RunStarts() {
    // Starts can activate more objects; those start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        // Cleared before the active test, so a component disabled while it waited leaves the queue
        // but can be queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a component that turns itself off and on inside Start is not
        // queued for a second one.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// The size is read again on each pass because a hook may add components. Those have not started
// yet, so this walk passes over them.
void Engine::RunUpdate(void (Component::*hook)()) {
    for (size_t i = 0; i < updatables_.size(); ++i) {
        Component* c = updatables_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Engine::EndFrame() {
    routines_.TickEndOfFrame();

    for (auto& d : delayedDestroy_) {
        if (Time::time + 1e-9 >= d.due) {
            // With no delay, Destroy only adds to destroyQueue_, so the list being walked is not
            // changed and the object goes in the loop below, in this same frame.
            if (Object* o = Object::Resolve(d.object)) Destroy(o);
            // An empty handle marks the entry as spent for the erase that follows.
            d.object = {};
        }
    }
    std::erase_if(delayedDestroy_, [](const Delayed& d) { return d.object.index == 0; });

    // Destroying can queue more (OnDestroy destroying something else).
    while (!destroyQueue_.empty()) {
        // The batch is moved out because OnDestroy may add to destroyQueue_ during the walk. A
        // handle whose object was already freed along with its parent resolves to null and is
        // skipped.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Handle h : queue)
            if (Object* o = Object::Resolve(h)) DestroyNow(o);
    }
    SqueezeUpdatables();
    // Comes last, so pending destroys are finished before a scene switch unloads the rest.
    sceneManager_->EndOfFrame();
}

// ---- lifecycle -----------------------------------------------------------

void Engine::ComponentRegistered(Component& c) {
    if (!c.wantsUpdate()) return;
    c.updateSlot_ = updatables_.size();
    updatables_.push_back(&c);
}

// The component is registered even if its object is inactive or its scene not yet live; in that
// case it stops there, and ActivationChanged awakens it later.
void Engine::ComponentAdded(Component& c) {
    ComponentRegistered(c);
    if (!c.gameObject().activeInHierarchy() || !c.gameObject().scene()->live()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    EnabledChanged(c);
}

// `queued` refers to the component's own flag, so one toggled off and on before its Start is still
// in the list once.
static void QueueStart(std::vector<Ref<Component>>& pending, Component& c, bool& queued, bool started) {
    if (started || queued) return;
    queued = true;
    pending.emplace_back(&c);
}

// Compares the wanted state with the one last reported to the component, so repeated calls do
// nothing and OnEnable and OnDisable strictly alternate. The flag changes before the hook runs, so
// a nested call from inside the hook sees the new state.
void Engine::EnabledChanged(Component& c) {
    GameObject& go = c.gameObject();
    bool shouldBeOn = go.activeInHierarchy() && c.enabled_ && !c.destroyed_;
    if (shouldBeOn && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        QueueStart(pendingStart_, c, c.startQueued_, c.started_);
    } else if (!shouldBeOn && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Engine::ActivationChanged(GameObject& go) {
    if (!go.scene_ || !go.scene_->live_) return;
    const bool active = go.activeInHierarchy_;
    // Walked by index because an Awake or OnEnable may add components to this object.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        if (go.activeInHierarchy_ != active) break;  // a hook changed it again
        Component& c = *go.components_[i];
        if (c.destroyed_) continue;
        if (active && !c.awoken_) {
            c.awoken_ = true;
            c.Awake();
            if (go.activeInHierarchy_ != active) break;
        }
        EnabledChanged(c);
        // Routines stop when the object is deactivated; disabling a single component through
        // EnabledChanged does not stop them.
        if (!active) routines_.StopAll(c);
    }
}

// OnDisable comes before OnDestroy, and a component that was never awakened gets no OnDestroy. A
// second call returns at once.
void Engine::TeardownComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // Set before OnDestroy, so nothing the hook does can enable the component again or tear it
    // down twice.
    c.destroyed_ = true;
    c.destroying_ = true;
    if (c.awoken_) c.OnDestroy();
    // After OnDestroy, so that routines or invokes started by that hook are dropped too.
    routines_.StopAll(c);
    invoker_.Cancel(c);
    // Each component knows its slot, so a scene of thousands leaves in
    // linear time; the holes are squeezed out at the end of the frame.
    if (c.updateSlot_ < updatables_.size() && updatables_[c.updateSlot_] == &c) {
        updatables_[c.updateSlot_] = nullptr;
        updatablesDirty_ = true;
    }
}

void Engine::Teardown(GameObject& go) {
    // Marked first, so lookups made by the hooks below skip this object and a Destroy on it is
    // ignored.
    go.destroying_ = true;
    if (!go.isTemplate_) UnindexTag(go);
    for (auto& c : go.components_) TeardownComponent(*c);
    for (auto& ch : go.children_) Teardown(*ch);
    go.activeInHierarchy_ = false;
}

// The whole tree is torn down while still attached, so its hooks can reach the parent and scene.
// Only then is ownership taken from the parent, the scene's roots or its templates.
void Engine::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        Teardown(*go);
        std::unique_ptr<GameObject> owned;
        if (go->parent_) owned = go->parent_->DetachChild(go);
        else if (go->scene_) owned = go->scene_->DetachRoot(go);
        if (!owned && go->scene_ && go->isTemplate_) {
            auto& t = go->scene_->templates_;
            for (auto it = t.begin(); it != t.end(); ++it)
                if (it->get() == go) {
                    owned = std::move(*it);
                    t.erase(it);
                    break;
                }
        }
        return;  // `owned` frees the tree here
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        TeardownComponent(*c);
        auto& list = c->gameObject_->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                list.erase(it);
                break;
            }
    }
}

// A delayed destroy keeps a handle rather than a pointer, since the object may be gone by then: at
// time 10 with a delay of 2.5 it is due at 12.5. Until then the object is not marked and lookups
// still find it. Without a delay it is marked at once, so a repeated call queues nothing.
void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroy_.push_back({object->handle(), Time::time + delay});
        return;
    }
    if (object->destroying_) return;
    object->destroying_ = true;
    destroyQueue_.push_back(object->handle());
}

// Moves the whole tree, even when given a child. The scene pointers are rewritten directly and no
// hooks run, so awakened components carry on undisturbed.
void Engine::DontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.root();
    if (root.scene_ == persistent_.get()) return;
    if (!root.scene_ || root.isTemplate_) return;
    auto owned = root.scene_->DetachRoot(&root);
    if (!owned) return;
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = persistent_.get();
        for (auto& ch : o.children_) move(*ch);
    };
    move(root);
    persistent_->roots_.push_back(std::move(owned));
}

void Engine::UnloadScene(Scene& s) {
    ForEachSystem([&](EngineSystem& sys) { sys.SceneUnloading(s); });
    // Every tree is torn down before any is freed, so an OnDestroy can still touch objects under
    // another root.
    for (auto& root : s.roots_) Teardown(*root);
    for (auto& t : s.templates_) Teardown(*t);
    s.roots_.clear();
    s.templates_.clear();
    // References to the freed components are now null, while starts waiting in the other scene
    // remain queued.
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
    SqueezeUpdatables();
}

// Keeps registration order and renumbers the slots: with A, a hole and B, B moves from slot 2 to
// 1. It must not run during RunUpdate, whose index would then skip components.
void Engine::SqueezeUpdatables() {
    if (!updatablesDirty_) return;
    std::erase(updatables_, nullptr);
    for (size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = i;
    updatablesDirty_ = false;
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
    // The old scene stays active during its own teardown, and the new one becomes active before
    // its first Awake, so each scene's hooks see their own scene as the current one.
    UnloadScene(*active_);
    active_ = std::move(next);
    StartScene(*active_);
}

void Engine::Register(GameObject& go) {
    IndexTag(go);
    for (auto& c : go.components_) ComponentRegistered(*c);
}

void Engine::StartScene(Scene& s) {
    std::function<void(GameObject&)> reg = [&](GameObject& go) {
        Register(go);
        for (auto& ch : go.children_) reg(*ch);
    };
    // Objects of a scene already live were registered before, so they are not added again.
    // Registering the whole tree before any Awake makes update order follow the hierarchy, parents
    // before children.
    if (!s.live_)
        for (auto& root : s.roots_) reg(*root);
    s.live_ = true;
    // A snapshot: an Awake may add roots (they wake as they are placed) or
    // move its object out of the scene (kept across loads).
    std::vector<Ref<GameObject>> roots;
    roots.reserve(s.roots_.size());
    for (auto& r : s.roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
        GameObject* root = r.get();
        // Skips a root that was freed, is being destroyed, or is already active and so already
        // awake.
        if (root && !root->activeInHierarchy_ && !root->destroying_) root->RefreshHierarchy(true);
    }
    // Systems hear of the scene after its objects are awake but before their Start, which waits
    // for the next Start phase.
    ForEachSystem([&](EngineSystem& sys) { sys.SceneLoaded(s); });
}

void Engine::FocusChanged(bool focused) {
    ForEachActive([&](GameObject& go) {
        for (auto& c : go.components_)
            if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    });
}

// ---- instantiate -----------------------------------------------------------

struct Engine::CopyPlan {
    // Maps originals to copies, for game objects and components alike.
    std::unordered_map<Object*, Object*> map;
    // Kept until the whole tree exists, because a field may refer to an object that is copied
    // later.
    std::vector<std::pair<const Component*, Component*>> components;
};

// Builds the objects and components but copies no component fields; Instantiate does that once the
// map is complete.
std::unique_ptr<GameObject> Engine::CopyTree(const GameObject& src, CopyPlan& plan) {
    auto dst = std::make_unique<GameObject>(src.name());
    dst->SetTag(src.tag());
    dst->SetActive(src.activeSelf());
    dst->transform().SetLocalPosition(src.transform().localPosition());
    dst->transform().SetLocalRotation(src.transform().localRotation());
    dst->transform().SetLocalScale(src.transform().localScale());
    plan.map[const_cast<GameObject*>(&src)] = dst.get();
    for (auto& c : src.components()) {
        const ComponentType& t = c->type();
        if (!t.create) {
            Log::Error("Instantiate: component " + t.name + " on " + src.Path() + " cannot be copied");
            // The skipped component never enters the map, so a copied field that refers to it
            // keeps pointing at the original.
            continue;
        }
        Component* made = dst->AddComponent(t);
        made->SetEnabled(c->enabled());
        plan.map[c.get()] = made;
        plan.components.emplace_back(c.get(), made);
    }
    for (auto& ch : src.children()) dst->AddChild(CopyTree(*ch, plan));
    return dst;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    // The world pose is passed on, so the copy appears where the original stands even under a
    // different parent.
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    CopyPlan plan;
    auto tree = CopyTree(original, plan);
    ObjectRemap remap = [&plan](Object* o) -> Object* {
        auto it = plan.map.find(o);
        // An object outside the copied tree maps to itself, so the copy shares it with the
        // original.
        return it == plan.map.end() ? o : it->second;
    };
    // Done before placing, so hooks that run as the copy enters the scene find its fields filled
    // in.
    for (auto& [src, dst] : plan.components)
        for (auto& f : src->type().fields) f.copy(*dst, *src, remap);
    tree->SetName(original.name() + "(Clone)");
    GameObject* placed = active_->Place(std::move(tree), parent);
    // World position and rotation depend on the parent, so they are set once the copy is attached.
    placed->transform().SetPosition(position);
    placed->transform().SetRotation(rotation);
    return placed;
}

// ---- lookups ---------------------------------------------------------------

void Engine::IndexTag(GameObject& go) {
    TagList& list = tags_[go.tag()];
    if (go.tagSlot_ < list.objects.size() && list.objects[go.tagSlot_] == &go) return;  // already there
    // UnindexTag looks the list up by the current tag, so an object must be unindexed before its
    // tag changes.
    go.tagSlot_ = list.objects.size();
    list.objects.push_back(&go);
}

void Engine::UnindexTag(GameObject& go) {
    auto it = tags_.find(go.tag());
    if (it == tags_.end()) return;
    TagList& list = it->second;
    if (go.tagSlot_ >= list.objects.size() || list.objects[go.tagSlot_] != &go) return;  // never indexed
    list.objects[go.tagSlot_] = nullptr;
    // In a list of eight, the first three removals leave holes; the fourth makes 4 * 2 reach 8, so
    // the list is packed down to four and renumbered.
    if (++list.holes * 2 < list.objects.size()) return;
    std::erase(list.objects, nullptr);
    list.holes = 0;
    for (size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tagSlot_ = i;
}

// Among several matches the one indexed first wins. An object marked for destruction is passed
// over even though it is still in the list.
GameObject* Engine::FindWithTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    for (GameObject* go : it->second.objects)
        if (go && go->activeInHierarchy() && !go->destroying()) return go;
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return out;
    for (GameObject* go : it->second.objects)
        if (go && go->activeInHierarchy() && !go->destroying()) out.push_back(go);
    return out;
}

static void Walk(const std::vector<std::unique_ptr<GameObject>>& list, bool activeOnly,
                 const std::function<void(GameObject&)>& fn) {
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject& go = *list[i];
        // Skipping an object skips everything below it too. Parents are visited before their
        // children.
        if (go.destroying() || (activeOnly && !go.activeInHierarchy())) continue;
        fn(go);
        Walk(go.children(), activeOnly, fn);
    }
}

void Engine::ForEachActive(const std::function<void(GameObject&)>& fn) const {
    Walk(active_->roots(), true, fn);
    Walk(persistent_->roots(), true, fn);
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    Walk(active_->roots(), false, fn);
    Walk(persistent_->roots(), false, fn);
}

// A leading slash means a path, and an inactive object there gives null without looking further.
// Otherwise the first active object with that name wins, searching the active scene before the
// persistent one.
GameObject* Engine::Find(const std::string& nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath[0] == '/') {
        GameObject* go = FindPath(nameOrPath);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    GameObject* found = nullptr;
    ForEachActive([&](GameObject& go) {
        if (!found && go.name() == nameOrPath) found = &go;
    });
    return found;
}

GameObject* Engine::FindPath(const std::string& path) const {
    if (GameObject* go = active_->FindPath(path)) return go;
    return FindInRoots(persistent_->roots(), path);
}

}  // namespace ct
