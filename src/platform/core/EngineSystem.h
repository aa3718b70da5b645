#pragma once
// A platform service the engine steps at its moment of the frame (physics,
// UI events, audio, rendering). Systems register with Engine::AddSystem.

namespace ct {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void ReadInput() {}              // first in the frame
    virtual void BeginFrame() {}             // after input, before fixed steps
    virtual void FixedStep(float /*dt*/) {}  // after FixedUpdate: simulate, send contacts
    virtual void AfterLateUpdate() {}        // after LateUpdate (cameras, audio)
    virtual void UiEvents() {}               // pointer and drag events
    virtual void Render() {}                 // window front end only
    virtual void SceneUnloading(Scene&) {}
    virtual void SceneLoaded(Scene&) {}
    virtual void EngineReset() {}  // Engine::Reset: back to a fresh start
};

}  // namespace ct
