// Scene files: what a good file builds, every way a bad one fails (with file,
// object path and field named), and loads that switch at the end of the
// frame or in the background while the old scene runs on.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Schema.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "support/Harness.h"
#include "support/TestTypes.h"

namespace ct {
namespace {

// The component the scene texts call TestCounter. It has a field of each kind the tests load
// (integer, float, reference, list of references) and one method without an argument and one with.
class Counter : public Behaviour {
public:
    // These names are the keys a scene file may use. value and updates are left out because they
    // are results the tests read, not settings.
    static void Describe(Schema<Counter>& s) {
        s.field("step", &Counter::step)
            .field("speed", &Counter::speed)
            .field("target", &Counter::target)
            .field("targets", &Counter::targets)
            .method("Add", &Counter::Add)
            .method("AddBy", &Counter::AddBy);
    }
    // The default matters: the scene with the Press button leaves step out and expects one press
    // to add 1.
    int step = 1;
    float speed = 0;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    int value = 0;
    int updates = 0;
    void Update() override { ++updates; }
    void Add() { value += step; }
    void AddBy(int n) { value += n; }
};

// Logic refers to /Canvas/Go, which comes later in the file, so references can be settled only
// once the objects exist. "~" means the object that holds the component, and "template:" in front
// of a name refers to the template itself.
const char* kGood = R"({
  "templates": [
    { "name": "Wheel", "components": [ { "type": "TestCounter", "target": "~" } ] }
  ],
  "objects": [
    { "name": "Logic", "tag": "Player", "position": [1, 2, 3],
      "components": [ { "type": "TestCounter", "step": 5, "speed": 2.5,
                        "target": "/Canvas/Go", "targets": ["/Logic", "template:Wheel"] } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Go", "active": false, "components": [
        { "type": "RectTransform" },
        { "type": "Button", "onClick": [ { "target": "/Logic", "method": "Add" },
                                          { "target": "/Logic", "method": "AddBy", "arg": 10 } ] } ] } ] },
    { "name": "Car", "template": "Wheel", "position": [0, 0, 9] }
  ]
})";

TEST(SceneLoad, BuildsObjectsFieldsReferencesTemplatesAndBindings) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGood));
    auto* c = h.get<Counter>("/Logic");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->step, 5);
    EXPECT_FLOAT_EQ(c->speed, 2.5f);
    // Go is hidden in the file: a reference by path has to find inactive objects too.
    EXPECT_EQ(c->target.get(), h.find("/Canvas/Go"));
    ASSERT_EQ(c->targets.size(), 2u);
    EXPECT_EQ(c->targets[1].get(), Engine::Get().scene().FindTemplate("Wheel"));
    EXPECT_EQ(h.find("/Logic")->tag(), "Player");
    EXPECT_EQ(h.find("/Logic")->transform().position(), Vec3(1, 2, 3));
    EXPECT_FALSE(h.active("/Canvas/Go"));
    // A template instance refers to itself through "~".
    EXPECT_EQ(h.get<Counter>("/Car")->target.get(), h.find("/Car"));
    // Templates are not scene objects: never updated or found.
    h.frame();
    // The template has a counter of its own, so zero updates here next to one on Logic shows that
    // frames pass templates by.
    EXPECT_EQ(Engine::Get().scene().FindTemplate("Wheel")->GetComponent<Counter>()->updates, 0);
    EXPECT_EQ(c->updates, 1);
    // A hidden button does nothing; shown, it runs its bindings in order.
    EXPECT_FALSE(h.click("/Canvas/Go"));
    h.find("/Canvas/Go")->SetActive(true);
    EXPECT_TRUE(h.click("/Canvas/Go"));
    // Add puts in step, which the file sets to 5, and AddBy its argument 10, making 15: both
    // bindings ran, once each.
    EXPECT_EQ(c->value, 15);
}

// One faulty scene text and the first error it must give. An empty path and field mean the fault
// belongs to the file as a whole, and message need only be a part of the real text. name also goes
// into the temporary file's name and the test's name, so it must differ from case to case.
struct BadCase {
    const char* name;
    const char* json;
    const char* path;
    const char* field;
    const char* message;
};

class SceneLoadErrors : public ::testing::TestWithParam<BadCase> {};

// Runs the two stages of a load by hand: ParseFile catches broken JSON, and Build, reached only if
// that worked, catches the rest. Each stage fills its own list, and the one from the stage that
// failed is checked.
TEST_P(SceneLoadErrors, NameFilePathAndField) {
    Harness h;
    const BadCase& c = GetParam();
    std::vector<LoadError> errors;
    nlohmann::json doc;
    std::vector<LoadError> parseErrors;
    // One file per case and process: ctest runs the cases side by side.
    std::string file = (std::filesystem::temp_directory_path() /
                        ("ct_bad_scene_" + std::to_string(::getpid()) + "_" + std::string(c.name) + ".json"))
                           .string();
    { std::ofstream(file) << c.json; }
    bool parsed = SceneLoader::ParseFile(file, doc, parseErrors);
    std::unique_ptr<Scene> scene;
    // The known tags are passed in because a tag missing from them is an error; the "unknown tag"
    // case depends on it.
    if (parsed) scene = SceneLoader::Build("Bad", file, doc, Engine::Get().sceneManager().tags(), errors);
    else errors = parseErrors;
    // Removed ahead of the checks, because a failed ASSERT returns from the test and would leave
    // the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(scene, nullptr) << c.name;
    ASSERT_FALSE(errors.empty()) << c.name;
    // Only the first error is compared, so a case may give more after it.
    const LoadError& e = errors.front();
    EXPECT_EQ(e.file, file) << c.name;
    EXPECT_EQ(e.objectPath, c.path) << c.name << ": " << e.ToString();
    EXPECT_EQ(e.field, c.field) << c.name << ": " << e.ToString();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << c.name << ": " << e.ToString();
}

// A fault in a component is reported under the component type and the field, such as
// TestCounter.stepp, and one in the object itself under the bare key. An object without a name has
// nothing to put in its path, so that case expects "/". In the cycle case T holds a child C made
// from T, and the error points at C, where the loop closes.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoadErrors,
    ::testing::Values(
        BadCase{"syntax", R"({"objects": [ {"name": "A" ] })", "", "", "syntax error"},
        BadCase{"unknown type", R"({"objects": [ {"name": "A", "components": [ {"type": "Nope"} ]} ]})", "/A", "type",
                "unknown component type \"Nope\""},
        BadCase{
            "unknown field",
            R"({"objects": [ {"name": "A", "children": [ {"name": "B", "components": [ {"type": "TestCounter", "stepp": 1} ]} ]} ]})",
            "/A/B", "TestCounter.stepp", "unknown field"},
        BadCase{"wrong value type",
                R"({"objects": [ {"name": "A", "components": [ {"type": "TestCounter", "step": "five"} ]} ]})", "/A",
                "TestCounter.step", "expected an integer"},
        BadCase{"unknown tag", R"({"objects": [ {"name": "A", "tag": "Nobody"} ]})", "/A", "tag", "unknown tag"},
        BadCase{"missing path",
                R"({"objects": [ {"name": "A", "components": [ {"type": "TestCounter", "target": "/Gone"} ]} ]})", "/A",
                "TestCounter.target", "no object at path \"/Gone\""},
        BadCase{"unknown method",
                R"({"objects": [ {"name": "L", "components": [ {"type": "TestCounter"} ]},
                                 {"name": "B", "components": [ {"type": "Button", "onClick": [ {"target": "/L", "method": "Nope"} ]} ]} ]})",
                "/B", "Button.onClick", "has a method \"Nope\""},
        BadCase{"bad argument",
                R"({"objects": [ {"name": "L", "components": [ {"type": "TestCounter"} ]},
                                 {"name": "B", "components": [ {"type": "Button", "onClick": [ {"target": "/L", "method": "AddBy", "arg": "x"} ]} ]} ]})",
                "/B", "Button.onClick", "argument"},
        BadCase{"template cycle",
                R"({"templates": [ {"name": "T", "children": [ {"name": "C", "template": "T"} ]} ], "objects": []})",
                "template:T/C", "template", "includes itself"},
        BadCase{"unknown key", R"({"objects": [ {"name": "A", "colour": 1} ]})", "/A", "colour", "unknown object key"},
        BadCase{"missing name", R"({"objects": [ {"tag": "Player"} ]})", "/", "name", "non-empty name"}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not hold spaces, so "unknown type" becomes unknown_type. Two case names
        // that differ only in such characters would end up the same. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A small assets folder with two scenes, so loads go through the index.
class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("ct-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        // The index maps scene names to files. "Two Words" is unlike its file name two.json, so a
        // load that took the name for a file would fail.
        std::ofstream(dir_ / "scenes" / "index.json")
            << R"({"start": "One", "scenes": {"One": "one.json", "Two Words": "two.json"}, "tags": []})";
        std::ofstream(dir_ / "scenes" / "one.json") << R"({"objects": [
            {"name": "Logic", "components": [ {"type": "TestCounter"} ]},
            {"name": "Press", "components": [ {"type": "Button", "onClick": [ {"target": "/Logic", "method": "Add"} ]} ]}]})";
        std::ofstream(dir_ / "scenes" / "two.json") << R"({"objects": [ {"name": "Second"} ]})";
        std::string error;
        // The files must be in place before the folder is handed over. A failure here skips the
        // test body, but TearDown still runs and removes the folder.
        ASSERT_TRUE(Engine::Get().sceneManager().SetAssetsDir(dir_, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Harness h;
    std::filesystem::path dir_;
};

TEST_F(SceneSwitch, LoadAtOnceSwitchesAtTheEndOfTheFrame) {
    auto& sm = Engine::Get().sceneManager();
    // LoadNow needs no frame: One is already the active scene when the next load is asked for.
    ASSERT_TRUE(sm.LoadNow("One"));
    EXPECT_TRUE(sm.LoadScene("Two Words"));
    // LoadScene has only noted the request, so code that runs after it in the same frame still
    // works on the old scene.
    EXPECT_EQ(Engine::Get().scene().name(), "One");
    h.frame();
    EXPECT_EQ(Engine::Get().scene().name(), "Two Words");
    EXPECT_NE(h.find("/Second"), nullptr);
    // A name missing from the index is refused in the call itself, with the error logged before
    // any frame runs.
    EXPECT_FALSE(sm.LoadScene("Missing"));
    EXPECT_TRUE(Harness::logged("no scene named \"Missing\""));
}

TEST_F(SceneSwitch, BackgroundLoadKeepsTheOldSceneRunningUntilTheSwitch) {
    auto& sm = Engine::Get().sceneManager();
    ASSERT_TRUE(sm.LoadNow("One"));
    h.frame();
    // Held as a Ref because the object goes away with the old scene: the Ref then turns null,
    // where a plain pointer would dangle.
    Ref<Counter> counter(h.get<Counter>("/Logic"));
    ASSERT_TRUE(sm.LoadSceneAsync("Two Words"));
    // The old scene takes presses and updates while the load is under way.
    EXPECT_TRUE(h.click("/Press"));
    EXPECT_EQ(counter->value, 1);
    // The parse runs on its own thread: give it real time between frames.
    bool switched = false;
    // At most 500 frames with 2 milliseconds of sleep between them, about a second of waiting; the
    // loop stops as soon as the switch is seen.
    for (int i = 0; i < 500 && !switched; ++i) {
        h.frame();
        switched = Engine::Get().scene().name() == "Two Words";
        if (!switched) {
            // As long as the name has not changed the old scene must be whole, so its counter has
            // to be alive.
            EXPECT_TRUE(counter);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_TRUE(switched);
    EXPECT_GT(counter ? counter->updates : 1, 0);
    EXPECT_FALSE(counter);  // the old scene's objects are gone
}

// Headless runs wait for the parse, so a background load switches at the
// end of the frame that asked for it however slow the machine is.
TEST_F(SceneSwitch, AWaitedBackgroundLoadSwitchesAtTheEndOfItsFrame) {
    auto& sm = Engine::Get().sceneManager();
    // With this on, one frame is enough below, where the test above has to loop and sleep.
    sm.SetWaitForBackgroundLoads(true);
    ASSERT_TRUE(sm.LoadNow("One"));
    h.frame();
    ASSERT_TRUE(sm.LoadSceneAsync("Two Words"));
    EXPECT_EQ(Engine::Get().scene().name(), "One") << "the old scene runs on until the frame ends";
    h.frame();
    EXPECT_EQ(Engine::Get().scene().name(), "Two Words");
    EXPECT_NE(h.find("/Second"), nullptr);
}

TEST_F(SceneSwitch, TimeScaleAndKeptObjectsSurviveALoad) {
    auto& sm = Engine::Get().sceneManager();
    ASSERT_TRUE(sm.LoadNow("One"));
    GameObject* keeper = Engine::Get().scene().CreateObject("Keeper");
    // Moves the object out of the scene about to be unloaded. Afterwards the reference and the
    // lookup by path must both lead to this same object and not to a copy.
    Engine::Get().DontDestroyOnLoad(*keeper);
    Ref<GameObject> kept(keeper);
    // A load leaves the time scale alone, unlike Engine::Reset, which puts it back to 1.
    Time::timeScale = 0.5f;
    sm.LoadScene("Two Words");
    h.frame();
    EXPECT_TRUE(kept);
    EXPECT_EQ(Engine::Get().FindPath("/Keeper"), keeper);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    // No name is given: it loads whichever scene is active, here Two Words and not One, the
    // index's start scene.
    sm.ReloadActive();
    h.frame();
    EXPECT_EQ(Engine::Get().scene().name(), "Two Words");
}

}  // namespace

// Called by the tests' main (support/TestTypes.cpp).
void RegisterSceneLoadTestTypes() { RegisterComponent<Counter>("TestCounter"); }

}  // namespace ct
