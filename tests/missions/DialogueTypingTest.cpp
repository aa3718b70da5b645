// Every page of every starter dialogue in the shipped scenes, read as a
// player reads it: the popup comes up by itself for its story step, each
// line types in one character per eighth of a second to its whole text, and
// Next turns the page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "missions/UITextTypeWriters.h"
#include "platform/core/Time.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct::test {
namespace {

using nlohmann::json;

struct Line {
    std::string path;
    std::string text;  // as the scene file holds it
};
struct Page {
    std::string path;
    std::string next;  // the button that turns it
    std::vector<Line> lines;
};
struct Dialogue {
    std::string path;
    std::vector<Page> pages;
};

// A member that is an array, or an empty one (scene files may write null).
const json& Array(const json& obj, const char* key) {
    static const json kNone = json::array();
    auto it = obj.find(key);
    return it != obj.end() && it->is_array() ? *it : kNone;
}

bool Has(const json& obj, const std::string& type) {
    for (const json& c : Array(obj, "components"))
        if (c.value("type", "") == type) return true;
    return false;
}

const json* Comp(const json& obj, const std::string& type) {
    for (const json& c : Array(obj, "components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Every object of a scene file by path.
void Index(const json& obj, const std::string& parent, std::map<std::string, const json*>& out) {
    const std::string path = parent + "/" + obj.value("name", "");
    out[path] = &obj;
    for (const json& ch : Array(obj, "children")) Index(ch, path, out);
}

void ReadPage(const json& obj, const std::string& path, Page& page) {
    if (Has(obj, "UITextTypeWriters"))
        if (const json* t = Comp(obj, "Text")) page.lines.push_back({path, t->value("text", "")});
    if (const json* b = Comp(obj, "Button"))
        for (const json& call : Array(*b, "onClick"))
            if (call.value("method", "") == "DialogueNext") page.next = path;
    for (const json& ch : Array(obj, "children")) ReadPage(ch, path + "/" + ch.value("name", ""), page);
}

std::vector<Dialogue> DialoguesIn(const std::string& file) {
    std::ifstream in(file);
    const json scene = json::parse(in);
    std::map<std::string, const json*> objects;
    for (const json& root : Array(scene, "objects")) Index(root, "", objects);
    std::vector<Dialogue> out;
    for (const auto& [path, obj] : objects) {
        const json* sys = Comp(*obj, "StarterDialogueSystem");
        if (!sys) continue;
        Dialogue d{path, {}};
        for (const json& pagePath : Array(*sys, "Dialogues")) {
            Page page{pagePath.get<std::string>(), "", {}};
            if (auto it = objects.find(page.path); it != objects.end()) ReadPage(*it->second, page.path, page);
            d.pages.push_back(page);
        }
        out.push_back(d);
    }
    return out;
}

struct ShippedScene {
    std::string name;
    std::vector<Dialogue> dialogues;
};

std::vector<ShippedScene> ScenesWithDialogues() {
    std::ifstream in(Harness::assetsDir() / "scenes" / "index.json");
    const json index = json::parse(in);
    std::vector<ShippedScene> out;
    for (const auto& [name, file] : index.at("scenes").items()) {
        auto dialogues = DialoguesIn((Harness::assetsDir() / "scenes" / file.get<std::string>()).string());
        if (!dialogues.empty()) out.push_back({name, dialogues});
    }
    return out;
}

size_t Characters(const std::string& text) { return UITextTypeWriters::Characters(text).size(); }

// Reads a page from the moment it shows: one character short just before
// the last one is due, whole just after, then Next.
void ReadToTheEnd(Harness& h, const Page& page) {
    SCOPED_TRACE(page.path);
    ASSERT_FALSE(page.lines.empty()) << "a page without typed text";
    ASSERT_TRUE(h.active(page.path));
    const double shown = Time::time;
    constexpr double kEdge = 0.07;  // a few frames either side of a character's moment
    for (const Line& line : page.lines) {
        SCOPED_TRACE(line.path);
        const size_t n = Characters(line.text);
        const double whole = shown + UITextTypeWriters::kCharacterSeconds * (n > 0 ? n - 1 : 0);
        if (n > 1) {
            h.runUntil([&] { return Time::time >= whole - kEdge; }, 60);
            EXPECT_EQ(Characters(h.text(line.path)), n - 1) << "off the beat: " << h.text(line.path);
        }
        h.runUntil([&] { return Time::time >= whole + kEdge; }, 60);
        EXPECT_EQ(h.text(line.path), line.text);
    }
    ASSERT_FALSE(page.next.empty()) << "no Next button on the page";
    EXPECT_TRUE(h.click(page.next));  // the next page shows at this moment
}

TEST(DialogueTyping, EveryPageOfEveryShippedDialogueTypesWhole) {
    const auto scenes = ScenesWithDialogues();
    ASSERT_FALSE(scenes.empty()) << "no starter dialogue found in the shipped scenes";
    for (const ShippedScene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        std::set<std::string> read;
        for (int mission = 0; mission < 15; ++mission) {
            SCOPED_TRACE("GameMission " + std::to_string(mission));
            Harness h;
            h.prefs().SetInt(keys::OneTime, 1);
            h.prefs().SetInt(keys::GameMission, mission);
            if (!h.load(scene.name)) {
                ADD_FAILURE() << "the scene does not load";
                continue;
            }
            const Dialogue* up = nullptr;
            h.runUntil(
                [&] {
                    for (const Dialogue& d : scene.dialogues)
                        if (h.active(d.path)) up = &d;
                    return up != nullptr;
                },
                20);
            if (!up) continue;
            EXPECT_TRUE(read.insert(up->path).second) << up->path << " shown for two story steps";
            for (const Page& page : up->pages) ReadToTheEnd(h, page);
            EXPECT_FALSE(h.active(up->path)) << "the last Next leaves the popup up";
        }
        for (const Dialogue& d : scene.dialogues) EXPECT_TRUE(read.count(d.path)) << d.path << " never came up";
    }
}

}  // namespace
}  // namespace ct::test
