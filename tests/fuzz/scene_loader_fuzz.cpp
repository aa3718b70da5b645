// Any bytes given to the scene loader: an error or a scene, never a crash.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return ct::RegisterAllTypes() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return 0;
    static const std::set<std::string> tags = {"Untagged", "Player", "Parking"};
    std::vector<ct::LoadError> errors;
    // In a folder that does not exist: a template file the input names is
    // an error to report, never a file of the machine's to read.
    auto scene = ct::SceneLoader::Build("Fuzz", "/nonexistent-ct-fuzz/fuzz.json", doc, tags, errors);
    if (scene) {
        // A scene that loads must also start and run a frame.
        ct::Engine::Get().SwitchTo(std::move(scene));
        ct::Engine::Get().Frame(1.0f / 60.0f);
        ct::Engine::Get().Reset();
    }
    return 0;
}
