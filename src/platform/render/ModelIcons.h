#pragma once
// Pictures of 3D models for the UI, rendered once into a texture: an Image
// whose sprite is "model:PATH" shows the model at PATH (say a special car
// of the showroom) from the front three-quarter, on a clear background.
// Each scene is searched for such sprites when it comes in, and what it
// names is drawn before the scene's first frame; a picture stays for the
// rest of the run. A path with no object (or no meshes) draws nothing, and
// the UI logs the sprite once as a missing picture.
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

struct ImDrawList;

namespace ct {

class SceneRenderer;
class SceneCollector;

class ModelIcons {
public:
    static constexpr const char* kPrefix = "model:";
    static constexpr int kCellWidth = 224, kCellHeight = 160, kColumns = 8, kRows = 8;

    ModelIcons() = default;
    ~ModelIcons();
    ModelIcons(const ModelIcons&) = delete;
    ModelIcons& operator=(const ModelIcons&) = delete;

    // Draws the pictures the scene now loaded asks for that are not drawn
    // yet; cheap when the scene has not changed. Leaves the default
    // framebuffer bound with a full viewport of `width` x `height`.
    void Update(SceneRenderer& renderer, SceneCollector& collector, int width, int height);
    // False when `sprite` is not a model picture that has been drawn.
    bool Draw(ImDrawList* list, const std::string& sprite, Rect r, Color tint) const;
    size_t count() const { return cells_.size(); }

private:
    bool EnsureTarget();
    void ReleaseTarget();
    std::vector<std::string> WantedSprites() const;
    bool Render(SceneRenderer& renderer, SceneCollector& collector, const std::string& sprite, int cell);

    unsigned fbo_ = 0, texture_ = 0, depth_ = 0;
    std::map<std::string, int> cells_;
    bool cleared_ = false;  // the atlas was cleared once since it was made
    const GameObject* sceneMark_ = nullptr;
    size_t sceneRoots_ = 0;
    bool full_ = false;
};

}  // namespace ct
