#pragma once
// Test scenes written in C++ rather than pasted together from JSON text: a
// typo in a name or a lost comma is then a compile error or a plain value,
// and a loop or a helper can make the rows of a scene.
//
//   using Obj = SceneBuilder::Object;
//   SceneBuilder scene;
//   scene.add(Obj("Recorder").with("NavTestRecorder"));
//   scene.add(Obj("Canvas").with("Canvas").with("RectTransform")
//                 .child(Obj("Play").rect({0, 0.8f}, {0.15f, 0.9f}).with("Image").button("/Recorder", "Count")));
//   ASSERT_TRUE(h.loadJson(scene.text()));
//
// Fields are nlohmann::json values in the scene file's own terms; the
// object and component layout (name, tag, components with their "type",
// children) is this builder's.
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/Math.h"

namespace ct::test {

class SceneBuilder {
public:
    // One object with its components and children.
    class Object {
    public:
        explicit Object(std::string name) : json_{{"name", std::move(name)}} {}

        Object& tag(std::string tag) { return set("tag", std::move(tag)); }
        Object& inactive() { return set("active", false); }
        Object& at(Vec3 position) { return set("position", Array(position)); }
        Object& rotated(Vec3 euler) { return set("rotation", Array(euler)); }
        Object& scaled(Vec3 scale) { return set("scale", Array(scale)); }
        // A component of `type` with these fields.
        Object& with(const std::string& type, nlohmann::json fields = nlohmann::json::object()) {
            fields["type"] = type;
            json_["components"].push_back(std::move(fields));
            return *this;
        }
        // A RectTransform anchored from `anchorMin` to `anchorMax` (shares of
        // the parent, y down), with these fields besides.
        Object& rect(Vec2 anchorMin, Vec2 anchorMax, nlohmann::json fields = nlohmann::json::object()) {
            fields["anchorMin"] = Array(anchorMin);
            fields["anchorMax"] = Array(anchorMax);
            return with("RectTransform", std::move(fields));
        }
        // A Button whose click runs `method` on the object at `target`.
        Object& button(const std::string& target, const std::string& method,
                       nlohmann::json fields = nlohmann::json::object()) {
            fields["onClick"].push_back({{"target", target}, {"method", method}});
            return with("Button", std::move(fields));
        }
        Object& child(Object child) {
            json_["children"].push_back(std::move(child.json_));
            return *this;
        }
        const nlohmann::json& json() const { return json_; }

    private:
        Object& set(const char* key, nlohmann::json value) {
            json_[key] = std::move(value);
            return *this;
        }
        nlohmann::json json_;
    };

    SceneBuilder& add(Object object) {
        objects_.push_back(object.json());
        return *this;
    }
    // Objects the scene keeps for copying (the loader's "templates").
    SceneBuilder& addTemplate(Object object) {
        templates_.push_back(object.json());
        return *this;
    }

    nlohmann::json json() const {
        nlohmann::json doc{{"objects", objects_}};
        if (!templates_.empty()) doc["templates"] = templates_;
        return doc;
    }
    std::string text() const { return json().dump(); }

    static nlohmann::json Array(Vec2 v) { return {Decimal(v.x), Decimal(v.y)}; }
    static nlohmann::json Array(Vec3 v) { return {Decimal(v.x), Decimal(v.y), Decimal(v.z)}; }
    // The float as its shortest decimal (0.4f is 0.4, not 0.4000000059604645),
    // so the text reads as written and loads back as the same float.
    static double Decimal(float f) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
        return std::strtod(std::string(buf, end).c_str(), nullptr);
    }

private:
    nlohmann::json objects_ = nlohmann::json::array();
    nlohmann::json templates_ = nlohmann::json::array();
};

}  // namespace ct::test
