// Templates written once in a template file and shown by every scene that
// names it: what a good set of files builds (in a load at once and in a
// background one), and every way a bad set fails, naming the file and key.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TemplateFiles.h"
#include "platform/packages/vehicle/VehicleCamera.h"
#include "support/Harness.h"

namespace ct {
namespace {

// An assets folder of its own per test, with the files a case writes.
class TemplateFileScenes : public ::testing::Test {
protected:
    // Runs before the body of each test built on this fixture, so a case starts from an empty
    // scenes folder, with no files left by another case.
    void SetUp() override {
        // The running test's name goes into the folder name beside the process id, so tests in one
        // process or in parallel processes don't share files. A parameterised test's name holds a
        // slash, as in "NameTheFileAndTheKey/missing", which makes the folder one level deeper;
        // create_directories below builds the whole chain.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("ct-template-files-" + std::to_string(::getpid()) + "-" + test->name());
        // Process ids are reused, so a run that ended before TearDown may have left a folder of
        // this very name. Clearing it first keeps stale files out of the case.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Names are relative to the scenes folder and may hold a subfolder, as "parts/wheels.json"
    // does. A second call adds to the folder, or overwrites a file of the same name, which is how
    // UseIndex puts its index beside files already written.
    void Write(const std::map<std::string, std::string>& files) {
        for (auto& [name, text] : files) {
            std::filesystem::create_directories((dir_ / "scenes" / name).parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of this statement.
            // A load that follows Write therefore finds the complete text on disk.
            std::ofstream(dir_ / "scenes" / name) << text;
        }
    }
    // Normalised because the tests compare paths as plain strings: two spellings of one file, such
    // as "a/../b.json" and "b.json", would otherwise count as different.
    std::string PathOf(const std::string& name) const { return (dir_ / "scenes" / name).lexically_normal().string(); }
    // Points the engine at the folder, with every file written as scene "S".
    void UseIndex() {
        // The loads by name and the Check calls go through this index, so "S" resolves to
        // scene.json. A case that uses UseIndex must write its scene under that file name.
        Write({{"index.json", R"({"scenes": {"S": "scene.json"}, "tags": ["Player"]})"}});
        std::string error;
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on,
        // and the later failures there follow from this one.
        ASSERT_TRUE(Engine::Get().sceneManager().SetAssetsDir(dir_, error)) << error;
    }

    Harness h;
    std::filesystem::path dir_;
};

// A car in one file, a wheel it is built of in another that both the car's
// file and the scene name: the wheel file is read once.
const std::map<std::string, std::string> kGoodFiles = {
    {"scene.json", R"({"templateFiles": ["cars.json", "parts/wheels.json"], "objects": [
        {"name": "Red Car", "template": "Car", "position": [1, 0, 0]},
        {"name": "Camera", "components": [ {"type": "VehicleCamera", "target": "template:Car/Body"} ]}]})"},
    {"cars.json", R"({"comment": "shared", "templateFiles": ["parts/wheels.json"], "templates": [
        {"name": "Car", "tag": "Player", "children": [
          {"name": "Body", "components": [ {"type": "VehicleCamera", "target": "~/Wheel"} ]},
          {"name": "Wheel", "template": "Wheel"} ]} ]})"},
    {"parts/wheels.json", R"({"templates": [ {"name": "Wheel", "scale": [1, 2, 2]} ]})"},
};

// Loads the good set through the harness and looks at the built objects, then reads the same files
// again with TemplateFiles alone to see which files were gathered and in what order.
TEST_F(TemplateFileScenes, TemplatesOfNamedFilesAreTheScenesOwn) {
    Write(kGoodFiles);
    ASSERT_TRUE(h.loadFile(PathOf("scene.json")));
    GameObject* car = h.find("/Red Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "Player");
    // The scale [1, 2, 2] belongs to the Wheel template. The car's own scale must stay at one,
    // which shows that the nested template was applied to the child and not to its parent.
    EXPECT_EQ(car->transform().localScale(), Vec3(1, 1, 1));
    ASSERT_NE(h.find("/Red Car/Wheel"), nullptr);
    EXPECT_EQ(h.find("/Red Car/Wheel")->transform().localScale(), Vec3(1, 2, 2));
    // "~" inside a template from a file is the copy's own root.
    EXPECT_EQ(h.get<VehicleCamera>("/Red Car/Body")->target.get(), h.find("/Red Car/Wheel"));
    // The scene refers into a template another file defines.
    Scene& scene = Engine::Get().scene();
    // The target is the Body inside the template itself, not the Body of the Red Car copy, so the
    // expected object is looked up by the "template:" path.
    EXPECT_EQ(h.get<VehicleCamera>("/Camera")->target.get(), scene.FindPath("template:Car/Body"));
    // Car and Wheel, one each. The scene and cars.json both name parts/wheels.json, so reading
    // that file twice would define Wheel a second time.
    EXPECT_EQ(scene.templates().size(), 2u);

    // Read gets the scene as a parsed document along with the scene's path, and gathers the files
    // it names, including those named by other template files.
    TemplateFiles files;
    std::vector<LoadError> errors;
    nlohmann::json doc = nlohmann::json::parse(kGoodFiles.at("scene.json"));
    ASSERT_TRUE(files.Read(PathOf("scene.json"), doc, errors));
    ASSERT_EQ(files.size(), 2u);
    // cars.json keeps the first place although it names the wheel file itself, and the wheel file
    // follows once. The indexes match the order of the scene's list.
    EXPECT_EQ(files.path(0), PathOf("cars.json"));
    EXPECT_EQ(files.path(1), PathOf("parts/wheels.json"));
}

TEST_F(TemplateFileScenes, ABackgroundLoadReadsTheTemplateFilesWithTheScene) {
    Write(kGoodFiles);
    UseIndex();
    auto& sm = Engine::Get().sceneManager();
    // A true result means that the load was accepted, not that the scene is there. The loop below
    // has to run frames until the switch has happened.
    ASSERT_TRUE(sm.LoadSceneAsync("S"));
    bool switched = false;
    // The limit keeps a load that never finishes from hanging the test. With 2 ms of sleep after
    // each frame that sees no switch, the background work gets at least one second before the loop
    // gives up.
    for (int i = 0; i < 500 && !switched; ++i) {
        h.frame();
        switched = Engine::Get().scene().name() == "S";
        if (!switched) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(switched);
    EXPECT_NE(h.find("/Red Car/Wheel"), nullptr);
    std::vector<LoadError> errors;
    // Check reads the same set without switching scenes. The message guards against an empty list
    // because a failed Check that reported nothing would make front() undefined.
    EXPECT_TRUE(sm.Check("S", errors)) << (errors.empty() ? "" : errors.front().ToString());
}

// One row of the table: the files to write and where the first error must point. The file, path
// and field are compared whole, while the message needs to appear somewhere within the reported
// text.
struct BadFiles {
    const char* name;
    std::map<std::string, std::string> files;  // "scene.json" is the scene
    const char* file;                          // the file the first error names
    // The object path, such as "template:Car", or empty when the fault belongs to the file as a
    // whole and not to one object in it.
    const char* path;
    const char* field;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFiles. Without it, a failing case would be printed as raw bytes.
void PrintTo(const BadFiles& c, std::ostream* os) { *os << c.name; }

// Takes the parameter from WithParamInterface and not from TestWithParam, since the fixture
// already derives from Test and a second Test base would make the class ambiguous.
class TemplateFileErrors : public TemplateFileScenes, public ::testing::WithParamInterface<BadFiles> {};

TEST_P(TemplateFileErrors, NameTheFileAndTheKey) {
    const BadFiles& c = GetParam();
    Write(c.files);
    UseIndex();
    std::vector<LoadError> errors;
    EXPECT_FALSE(Engine::Get().sceneManager().Check("S", errors));
    ASSERT_FALSE(errors.empty());
    // Just the first error is compared. A bad file may cause further ones, so a row has to
    // describe the fault that is reported first.
    const LoadError& e = errors.front();
    EXPECT_EQ(e.file, PathOf(c.file)) << e.ToString();
    EXPECT_EQ(e.objectPath, c.path) << e.ToString();
    EXPECT_EQ(e.field, c.field) << e.ToString();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
    // A load that fails keeps the running scene and logs why.
    ASSERT_TRUE(h.loadJson(R"({"objects": [ {"name": "Before"} ]})"));
    // LoadScene accepts the name because the index holds it. The bad files come to light later, so
    // success here is expected, and the frame below gives the load its chance to fail.
    ASSERT_TRUE(Engine::Get().sceneManager().LoadScene("S"));
    h.frame();
    EXPECT_NE(h.find("/Before"), nullptr);
    EXPECT_TRUE(Harness::logged(c.message));
}

// In the circle row the blame falls on the file that closes the ring: the scene names a.json, that
// names b.json, and b.json names a.json again, so b.json is expected. In the row defined twice it
// falls on the scene, whose own Car meets the one already read from a.json.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateFileErrors,
    ::testing::Values(
        BadFiles{"missing",
                 {{"scene.json", R"({"templateFiles": ["gone.json"], "objects": []})"}},
                 "scene.json",
                 "",
                 "templateFiles",
                 "no template file \"gone.json\""},
        BadFiles{"not a list",
                 {{"scene.json", R"({"templateFiles": "cars.json", "objects": []})"}},
                 "scene.json",
                 "",
                 "templateFiles",
                 "expected an array of file names"},
        BadFiles{"not a name",
                 {{"scene.json", R"({"templateFiles": [7], "objects": []})"}},
                 "scene.json",
                 "",
                 "templateFiles",
                 "expected a file name"},
        BadFiles{"absolute",
                 {{"scene.json", R"({"templateFiles": ["/etc/cars.json"], "objects": []})"}},
                 "scene.json",
                 "",
                 "templateFiles",
                 "named from the scenes folder"},
        BadFiles{"outside the folder",
                 {{"scene.json", R"({"templateFiles": ["../cars.json"], "objects": []})"}},
                 "scene.json",
                 "",
                 "templateFiles",
                 "leaves the scenes folder"},
        BadFiles{"circle",
                 {{"scene.json", R"({"templateFiles": ["a.json"], "objects": []})"},
                  {"a.json", R"({"templateFiles": ["b.json"], "templates": []})"},
                  {"b.json", R"({"templateFiles": ["a.json"], "templates": []})"}},
                 "b.json",
                 "",
                 "templateFiles",
                 "in a circle: scene.json -> a.json -> b.json -> a.json"},
        BadFiles{"names the scene",
                 {{"scene.json", R"({"templateFiles": ["a.json"], "objects": []})"},
                  {"a.json", R"({"templateFiles": ["scene.json"], "templates": []})"}},
                 "a.json",
                 "",
                 "templateFiles",
                 "in a circle"},
        BadFiles{"syntax",
                 {{"scene.json", R"({"templateFiles": ["a.json"], "objects": []})"}, {"a.json", R"({"templates": [)"}},
                 "a.json",
                 "",
                 "",
                 "syntax error"},
        BadFiles{"objects in a template file",
                 {{"scene.json", R"({"templateFiles": ["a.json"], "objects": []})"},
                  {"a.json", R"({"templates": [], "objects": []})"}},
                 "a.json",
                 "",
                 "objects",
                 "holds templates, not objects"},
        BadFiles{"defined twice",
                 {{"scene.json", R"({"templateFiles": ["a.json"], "templates": [ {"name": "Car"} ], "objects": []})"},
                  {"a.json", R"({"templates": [ {"name": "Car"} ]})"}},
                 "scene.json",
                 "template:Car",
                 "name",
                 "defined already in"},
        BadFiles{"fault inside a template file",
                 {{"scene.json", R"({"templateFiles": ["a.json"], "objects": []})"},
                  {"a.json", R"({"templates": [ {"name": "Car", "components": [ {"type": "Nope"} ]} ]})"}},
                 "a.json",
                 "template:Car",
                 "type",
                 "unknown component type \"Nope\""},
        BadFiles{
            "late reference inside a template file",
            {{"scene.json", R"({"templateFiles": ["a.json"], "objects": []})"},
             {"a.json",
              R"({"templates": [ {"name": "Car", "components": [ {"type": "VehicleCamera", "target": "/Gone"} ]} ]})"}},
            "a.json",
            "template:Car",
            "VehicleCamera.target",
            "no object at path \"/Gone\""}),
    [](const auto& info) {
        // A copy, because the parameter is const and its name is still needed as written for the
        // failure output.
        std::string n = info.param.name;
        // GoogleTest allows letters, digits and underscores in these names, so "not a list"
        // becomes "not_a_list". Two rows must not become equal this way, since names have to be
        // unique. The cast matters because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace ct
