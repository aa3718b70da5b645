/*
 * Turns a press into method calls on other components. Bindings arrive from scene JSON through
 * Load or from code through AddListener, and both end as a target reference, a looked-up method
 * and an argument of that method's kind. Press runs the shared hook first, then the bindings in
 * list order.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ct {

using nlohmann::json;

void Button::Describe(Schema<Button>& s) {
    s.field("interactable", &Button::interactable)
        .field("defaultFocus", &Button::defaultFocus)
        .field("onClick", &Button::onClick);
}

// The static is built on first call, so a hook can be set however early in start-up. All buttons
// share this one slot, and a later OnAnyPress replaces the earlier hook.
std::function<void(Button&)>& Button::PressHook() {
    static std::function<void(Button&)> hook;
    return hook;
}

void Button::OnAnyPress(std::function<void(Button&)> hook) { PressHook() = std::move(hook); }

bool Button::Press() {
    if (!interactable || !gameObject().activeInHierarchy() || destroying()) return false;
    ++pressCount_;
    if (PressHook()) PressHook()(*this);
    // Copy: a handler may change this button's bindings or destroy it.
    auto bindings = onClick;
    // Each target is fetched just before its call, so a reference that is null by then is skipped
    // and the rest still run.
    for (auto& b : bindings) {
        Component* c = b.target.get();
        if (!c || !b.method) continue;
        b.method->call(*c, b.arg);
    }
    return true;
}

void Button::AddListener(Component& target, const std::string& method, MethodArg arg) {
    const MethodInfo* m = target.type().FindMethod(method);
    if (!m) {
        Log::Error("Button " + gameObject().Path() + ": " + target.type().name + " has no method \"" + method + "\"");
        return;
    }
    // The method's declared kind overrides the caller's, with no conversion: the value must
    // already sit in the member for that kind.
    arg.kind = m->arg;
    onClick.push_back({Ref<Component>(&target), m, std::move(arg)});
}

// Returns an empty string on success, otherwise the reason. An absent "arg" arrives as null, which
// is what a method without an argument accepts.
static std::string ReadArg(const json& j, ArgKind kind, MethodArg& out) {
    out.kind = kind;
    switch (kind) {
        case ArgKind::None: return j.is_null() ? "" : "this method takes no argument";
        case ArgKind::Int: return schema_detail::Read(j, out.i);
        case ArgKind::Float: return schema_detail::Read(j, out.f);
        case ArgKind::Bool: return schema_detail::Read(j, out.b);
        case ArgKind::String: return schema_detail::Read(j, out.s);
    }
    return {};
}

std::string FieldTraits<ButtonBinding>::Load(ButtonBinding& out, const json& j, RefResolver& r,
                                             std::function<ButtonBinding*()> where) {
    if (!j.is_object()) return "expected { \"target\": path, \"method\": name, \"arg\": value }";
    for (auto& [k, _] : j.items())
        if (k != "target" && k != "method" && k != "arg" && k != "component")
            return "unknown binding key \"" + k + "\"";
    std::string path, method, component;
    if (auto e = schema_detail::ReadPath(j.value("target", json()), path); !e.empty()) return "target: " + e;
    if (!j.contains("method") || !j["method"].is_string()) return "a binding needs a \"method\"";
    method = j["method"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) return "component: expected a type name";
        component = j["component"].get<std::string>();
    }
    json arg = j.contains("arg") ? j["arg"] : json();
    // Until the callback below fills it, the binding has a null method, which Press skips.
    out = {};
    // Captures are copies because the callback can outlive this call, and `where` is asked for the
    // binding's address only once the result is ready. The first component that has the method
    // wins: if two have "Open", only "component" can select the second. A bad argument ends the
    // search.
    r.Defer(path, [where, method, component, arg](GameObject& go) -> std::string {
        for (auto& c : go.components()) {
            const ComponentType& t = c->type();
            if (!component.empty() && t.name != component) continue;
            const MethodInfo* m = t.FindMethod(method);
            if (!m) continue;
            ButtonBinding b;
            b.target = c.get();
            b.method = m;
            if (auto e = ReadArg(arg, m->arg, b.arg); !e.empty())
                return "method \"" + method + "\" argument: " + e + " (takes " + ToString(m->arg) + ")";
            *where() = std::move(b);
            return {};
        }
        return "no component on " + go.Path() + " has a method \"" + method + "\"" +
               (component.empty() ? "" : " (looked in " + component + ")");
    });
    return {};
}

// The target goes through `remap`, while method and argument carry over unchanged. The cast relies
// on a component being remapped to a component.
ButtonBinding FieldTraits<ButtonBinding>::Copy(const ButtonBinding& src, const ObjectRemap& remap) {
    ButtonBinding b = src;
    if (Component* c = src.target.get()) b.target = static_cast<Component*>(remap(c));
    return b;
}

}  // namespace ct
