/*
 * Clones the parts of a car that carry renderers into an object of its own and moves that object
 * along a recorded run. The constructor copies the shapes once and puts them at time 0; after that
 * the run is sampled for each placement, and the destructor removes the object.
 */
#include "stunt/replay/GhostCar.h"

#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"

namespace ct {
namespace {

bool HasRenderer(const GameObject& go) {
    if (go.GetComponent<MeshRenderer>()) return true;
    for (const auto& c : go.children())
        if (HasRenderer(*c)) return true;
    return false;
}

// The shapes of `from` under `to`, every surface see-through.
void CopyShapes(const GameObject& from, GameObject& to, Scene& scene, float alpha) {
    to.transform().SetLocalPosition(from.transform().localPosition());
    to.transform().SetLocalRotation(from.transform().localRotation());
    to.transform().SetLocalScale(from.transform().localScale());
    to.SetActive(from.activeSelf());
    if (const MeshRenderer* r = from.GetComponent<MeshRenderer>()) {
        auto* copy = to.AddComponent<MeshRenderer>();
        copy->mesh = r->mesh;
        copy->materials = r->materials;
        copy->castShadows = false;
        // A surface already fainter than `alpha` keeps its own value: under 0.35, glass at 0.2
        // stays 0.2 and paint at 1 drops to 0.35.
        for (Material& m : copy->materials) m.color.a = std::min(m.color.a, alpha);
    }
    for (const auto& child : from.children())
        if (HasRenderer(*child)) CopyShapes(*child, *scene.CreateObject(child->name(), &to), scene, alpha);
}

}  // namespace

GhostCar::GhostCar(const GameObject& car, ReplayFile best, float alpha, const char* name) : best_(std::move(best)) {
    Scene& scene = Engine::Get().scene();
    GameObject* root = scene.CreateObject(name);
    CopyShapes(car, *root, scene, alpha);
    // CopyShapes carries over the car's own active flag, so a ghost built from a hidden car would
    // be hidden too.
    root->SetActive(true);
    root_ = root;
    // Needs `root_` set, as Place does nothing without it.
    Place(0);
}

GhostCar::~GhostCar() {
    if (GameObject* go = root_.get()) Engine::Get().Destroy(go);
}

void GhostCar::Place(double seconds) {
    GameObject* go = root_.get();
    if (!go) return;
    const Pose p = best_.PoseAt(seconds);
    go->transform().SetPosition(p.position);
    go->transform().SetRotation(p.rotation);
}

}  // namespace ct
