#pragma once
// The 3D view in OpenGL 3.3 core: instanced meshes by part, a ground grid
// under everything, a sky gradient behind it, fog, sun shadows (a depth map
// round the camera, or blobs under vehicles and people at low quality), and
// effect triangles (lines and particles). Draws into the current viewport
// of one view.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/Material.h"
#include "platform/render/BatchBuilder.h"
#include "platform/render/Mat4.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShapeCatalog.h"

namespace ct {

struct RenderView {
    Mat4 view, proj;
    Vec3 eye, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Vec2 tanHalf{0.577f, 0.577f};  // x and y extents of the view at distance 1
    float maxDistance = 1000;
    bool perspective = true;
    bool sky = true;
    bool ground = true;
    int shadowQuality = -1;  // DisplaySettings::Quality for the sun's shadows; -1: none
    Color skyColor{0.55f, 0.75f, 0.95f, 1};
    int x = 0, y = 0, width = 1, height = 1;  // GL viewport (bottom-left origin)
    Mat4 viewProj() const { return proj * view; }
};

struct Environment {
    Vec3 toLight{-0.4f, 0.8f, -0.45f};
    Color lightColor{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    float ambient = 0.35f;
    Color fogColor{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 120, fogEnd = 450;
    Color groundColor{0.42f, 0.47f, 0.4f, 1};
};

// A coloured triangle vertex of the effects pass.
struct EffectVertex {
    float x, y, z;
    float r, g, b, a;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    const ShapeCatalog& shapes() const { return shapes_; }

    void Draw(const RenderView& view, const std::vector<DrawItem>& items, const Environment& env,
              const std::vector<EffectVertex>& effects, const std::vector<BlobItem>* blobs = nullptr);
    // True when the last Draw filled a shadow map.
    bool shadowMapUsed() const { return shadowed_; }

    int drawCalls() const { return drawCalls_; }
    int instancesDrawn() const { return instancesDrawn_; }
    void ResetCounters() { drawCalls_ = instancesDrawn_ = 0; }

private:
    struct GpuPart {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    void SetLighting(ShaderProgram& p, const RenderView& v, const Environment& env);
    void DrawBatches(const BatchBuilder& batches, unsigned instanceVbo, bool transparent);
    static void Upload(unsigned vbo, size_t& capacity, const void* data, size_t bytes);
    void DrawCasters(ShadowMap::Which which, const std::vector<DrawItem>& items);
    void DrawShadowMap(const RenderView& v, const std::vector<DrawItem>& items, const Environment& env);
    void DrawBlobs(const RenderView& v, const Environment& env, const std::vector<BlobItem>& blobs);
    void DrawEffects(const std::vector<EffectVertex>& effects);

    ShapeCatalog shapes_;
    std::vector<GpuPart> parts_;
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    size_t effectCapacity_ = 0;
    std::array<ShaderProgram, kMaterialKinds> meshes_, shadowedMeshes_;  // by MaterialKind
    ShaderProgram shadowedGround_;
    enum class Programs { NotBuilt, Built, Failed };
    Programs shadowPrograms_ = Programs::NotBuilt;
    bool EnsureShadowPrograms();
    void SetShadowUniforms(ShaderProgram& p, const RenderView& v);
    ShaderProgram ground_, sky_, effect_, depth_;
    BatchBuilder batches_, casters_;
    ShadowMap shadow_;
    unsigned casterVbo_ = 0;
    size_t casterCapacity_ = 0;
    bool shadowed_ = false;  // this frame's view has a shadow map
    std::vector<EffectVertex> blobVertices_;
    int drawCalls_ = 0;
    int instancesDrawn_ = 0;
};

}  // namespace ct
