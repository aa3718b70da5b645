/*
 * Draws one 3D view with OpenGL, from a list of items to finished pixels. Init() must succeed
 * first, with a GL context current; it builds the programs and puts each mesh part in its own
 * vertex array. Draw() then runs in a fixed order: shadow maps, opaque batches, ground, sky, blobs
 * and effects, and last the transparent batches. The shadow step sets shadowed_, which decides for
 * the rest of that view whether the plain or the shadowed programs are used. Opaque and
 * transparent batches read the same instance buffer, filled once per view.
 */
#include "platform/render/SceneRenderer.h"

#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/Shaders.h"

namespace ct {
namespace {

// GLSL wants the version line first, and the defines must stand before the lighting code and the
// main part so that both can test them.
std::string Fragment(const char* main, const std::string& defines = "") {
    return std::string("#version 330 core\n") + defines + shaders::kLighting + main;
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Texture units of the shadow map and of the view's depth copy; unit 0
// stays free for anything else.
constexpr int kShadowUnit = 1;
constexpr int kMovingShadowUnit = 2;

// Fixes the material kind when the program is compiled, so each kind has a program of its own. The
// line break matters, as more source is appended straight after it.
std::string KindDefine(size_t kind) { return "#define KIND " + std::to_string(kind) + "\n"; }

// A blob: its centre's darkness and the ring of points round it.
constexpr float kBlobDarkness = 0.5f;
// Share of the blob's half length and half width that keeps the full darkness; from there the
// alpha falls to 0 at the rim.
constexpr float kBlobCore = 0.65f;
constexpr int kBlobSegments = 12;

}  // namespace

SceneRenderer::SceneRenderer() = default;

// The deletes are GL calls, so the context must still be current here.
SceneRenderer::~SceneRenderer() {
    for (auto& p : parts_) {
        glDeleteVertexArrays(1, &p.vao);
        glDeleteBuffers(1, &p.vbo);
        glDeleteBuffers(1, &p.ibo);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (casterVbo_) glDeleteBuffers(1, &casterVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
    if (effectVbo_) glDeleteBuffers(1, &effectVbo_);
}

bool SceneRenderer::Init(std::string& error) {
    // The index is the material kind, and DrawBatches picks a program by the same index.
    for (size_t k = 0; k < meshes_.size(); ++k) {
        const std::string name = "mesh kind " + std::to_string(k);
        const std::string fragment = Fragment(shaders::kMeshFragmentMain, KindDefine(k));
        if (!meshes_[k].Build(name.c_str(), shaders::kMeshVertex, fragment.c_str(), error)) return false;
    }
    if (!ground_.Build("ground", shaders::kGroundVertex, Fragment(shaders::kGroundFragmentMain).c_str(), error))
        return false;
    if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!effect_.Build("effect", shaders::kEffectVertex, Fragment(shaders::kEffectFragmentMain).c_str(), error))
        return false;
    if (!depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;

    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &casterVbo_);
    for (const MeshPart& part : shapes_.parts()) {
        GpuPart g;
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.data.vertices.size() * sizeof(MeshVertex)),
                     part.data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, shade)));
        glGenBuffers(1, &g.ibo);
        // The vertex array remembers its index buffer, so this bind must come while g.vao is
        // bound; drawing then needs only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(part.data.indices.size() * sizeof(uint32_t)),
                     part.data.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<int>(part.data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Attributes 3 to 6 are the model matrix, 7 to 9 the normal matrix, 10 the colour and 11
        // the params. A divisor of 1 moves them on once per instance instead of once per vertex.
        // Their pointers are left to DrawBatches, because the offset differs from batch to batch.
        for (GLuint a = 3; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // The order must stay that of shapes_.parts(): DrawBatches uses a batch's part number as
        // an index into this list.
        parts_.push_back(g);
    }

    // A unit quad for the ground and a screen-covering triangle for the sky.
    const float quad[] = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, -1, 1, 0, 1, -1, 0, 1, -1, -1, 0, 3, -1, 0, -1, 3, 0};
    // Vertices 0 to 5 are the quad in x and z. Vertices 6 to 8 are the triangle (-1, -1), (3, -1),
    // (-1, 3), large enough to hold the whole -1 to 1 screen square.
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenVertexArrays(1, &effectVao_);
    glBindVertexArray(effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<void*>(offsetof(EffectVertex, r)));
    glBindVertexArray(0);
    return true;
}

// Sets what the mesh, ground and effect programs share. Callers make the program current before
// they call this.
void SceneRenderer::SetLighting(ShaderProgram& p, const RenderView& v, const Environment& env) {
    p.Set("uViewProj", v.viewProj());
    p.Set("uToLight", env.toLight.Normalized());
    p.Set("uLightColor", Rgb(env.lightColor) * env.intensity);
    p.Set("uAmbient", env.ambient);
    p.Set("uSkyColor", Rgb(v.skyColor));
    p.Set("uFogColor", Rgb(env.fogColor));
    p.Set("uFog", Vec2{env.fogStart, env.fogEnd});
    p.Set("uEye", v.eye);
    p.Set("uTime", static_cast<float>(Time::unscaledTime));
}

void SceneRenderer::SetShadowUniforms(ShaderProgram& p, const RenderView& v) {
    p.Set("uShadowMap", kShadowUnit);
    p.Set("uMovingShadowMap", kMovingShadowUnit);
    p.Set("uLightViewProj", shadow_.viewProj());
    p.Set("uMovingViewProj", shadow_.movingViewProj());
    // World size of one texel of the still map. A reach of 50 on a map 1024 wide gives 2 * 50 /
    // 1024 = 0.098, and the offset is one and a half texels, 0.146. Call it only when shadowed_ is
    // set, since the map's size is the divisor.
    const float texelWorld = 2 * ShadowMap::TierFor(v.shadowQuality).reach / static_cast<float>(shadow_.size());
    p.Set("uShadowOffset", texelWorld * 1.5f);
}

// Leaves `vbo` bound. The capacity passed in must be the one kept for that same buffer, as it
// decides whether the data fits.
void SceneRenderer::Upload(unsigned vbo, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > capacity) {
        // Grows with room to spare, so a slowly rising count does not reallocate every frame:
        // 10000 bytes reserve 19096. The buffer never shrinks.
        capacity = bytes * 3 / 2 + 4096;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Fills one of the two shadow maps. depth_ must already be in use and the map already fitted,
// because the matrix is read here.
void SceneRenderer::DrawCasters(ShadowMap::Which which, const std::vector<DrawItem>& items) {
    const bool moving = which == ShadowMap::Moving;
    const Mat4& viewProj = moving ? shadow_.movingViewProj() : shadow_.viewProj();
    depth_.Set("uViewProj", viewProj);
    // The frustum is the light's and not the eye's, so a caster outside the view can still throw
    // its shadow into it.
    casters_.BuildCasters(items, Frustum(viewProj), moving);
    const auto& inst = casters_.instances();
    Upload(casterVbo_, casterCapacity_, inst.data(), inst.size() * sizeof(InstanceData));
    shadow_.BeginPass(which);
    DrawBatches(casters_, casterVbo_, false);
}

void SceneRenderer::DrawShadowMap(const RenderView& v, const std::vector<DrawItem>& items, const Environment& env) {
    // Cleared first, so that every early return below leaves Draw() with the plain programs.
    shadowed_ = false;
    const ShadowMap::Tier tier = ShadowMap::TierFor(v.shadowQuality);
    // The order of the tests matters: the shadow programs are compiled only once a perspective
    // view with a nonzero map size asks for them.
    if (tier.size == 0 || !v.perspective || !EnsureShadowPrograms() || !shadow_.Ensure(tier)) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Thin parts (roofs, signs) are one-sided: both faces cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, so that a lit surface does not shadow
    // itself in speckles.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    // The city is drawn into its map only when the area moves on: it is
    // most of the cost, and it stands still.
    if (shadow_.Stale(v.eye, v.forward, env.toLight, tier)) {
        shadow_.Fit(v.eye, v.forward, env.toLight, tier);
        DrawCasters(ShadowMap::Still, items);
    }
    // Fitted and drawn anew for each shadowed view, unlike the still map, because its casters
    // move.
    shadow_.FitMoving(v.eye, v.forward, env.toLight, tier);
    DrawCasters(ShadowMap::Moving, items);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture(ShadowMap::Still));
    glActiveTexture(GL_TEXTURE0 + kMovingShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture(ShadowMap::Moving));
    // Back to unit 0, so that later texture binds do not replace a shadow map.
    glActiveTexture(GL_TEXTURE0);
    shadowed_ = true;
}

bool SceneRenderer::EnsureShadowPrograms() {
    // A failed build is remembered as well, so it is neither compiled again nor logged again on
    // later frames.
    if (shadowPrograms_ != Programs::NotBuilt) return shadowPrograms_ == Programs::Built;
    // Built the first time a view has shadows, not at start: the menus
    // open sooner, and a low-quality game never needs them.
    std::string error;
    bool ok = shadowedGround_.Build("ground with shadows", shaders::kGroundVertex,
                                    Fragment(shaders::kGroundFragmentMain, "#define SHADOWS\n").c_str(), error);
    // Stops at the first failure, which keeps that program's message for the warning.
    for (size_t k = 0; ok && k < shadowedMeshes_.size(); ++k) {
        const std::string name = "mesh kind " + std::to_string(k) + " with shadows";
        const std::string fragment = Fragment(shaders::kMeshFragmentMain, "#define SHADOWS\n" + KindDefine(k));
        ok = shadowedMeshes_[k].Build(name.c_str(), shaders::kMeshVertex, fragment.c_str(), error);
    }
    if (!ok) Log::Warning("renderer: no sun shadows: " + error);
    shadowPrograms_ = ok ? Programs::Built : Programs::Failed;
    return ok;
}

void SceneRenderer::DrawBlobs(const RenderView& v, const Environment& env, const std::vector<BlobItem>& blobs) {
    blobVertices_.clear();
    for (const BlobItem& b : blobs) {
        // Measures depth along the view direction, not straight distance: with the fog ending at
        // 300, a blob 310 ahead is dropped.
        if (Dot(b.centre - v.eye, v.forward) > env.fogEnd) continue;
        // A quarter turn of `along` on the ground: (0, 0, 1) gives (1, 0, 0). It has unit length
        // because `along` is unit and flat.
        const Vec3 side{b.along.z, 0, -b.along.x};
        // Dark out to two thirds of the way, then fading to nothing.
        auto ring = [&](int k, float reach, float alpha) {
            const float a = 6.2831853f * static_cast<float>(k) / kBlobSegments;
            const Vec3 p = b.centre + b.along * (std::cos(a) * b.halfLength * reach) +
                           side * (std::sin(a) * b.halfWidth * reach);
            return EffectVertex{p.x, p.y, p.z, 0, 0, 0, alpha};
        };
        const EffectVertex centre{b.centre.x, b.centre.y, b.centre.z, 0, 0, 0, kBlobDarkness};
        for (int k = 0; k < kBlobSegments; ++k) {
            const EffectVertex i0 = ring(k, kBlobCore, kBlobDarkness), i1 = ring(k + 1, kBlobCore, kBlobDarkness);
            const EffectVertex o0 = ring(k, 1, 0), o1 = ring(k + 1, 1, 0);
            // One triangle of even darkness from the centre, then two that fade out to the rim.
            // That is 9 vertices a segment and 108 a blob.
            blobVertices_.insert(blobVertices_.end(), {centre, i0, i1, i0, o0, o1, i0, o1, i1});
        }
    }
    DrawEffects(blobVertices_);
}

// Expects effect_ to be in use with its lighting set. Draw() can come here twice for a view, for
// blobs and then effects; GL runs commands in order, so refilling the shared buffer does not
// disturb the first draw.
void SceneRenderer::DrawEffects(const std::vector<EffectVertex>& effects) {
    if (effects.empty()) return;
    glBindVertexArray(effectVao_);
    Upload(effectVbo_, effectCapacity_, effects.data(), effects.size() * sizeof(EffectVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(effects.size()));
    ++drawCalls_;
}

void SceneRenderer::DrawBatches(const BatchBuilder& batches, unsigned instanceVbo, bool transparent) {
    // The depth pass keeps the program it set; the view picks one a kind.
    const bool byKind = &batches == &batches_;
    int kind = -1;
    for (const Batch& b : batches.batches()) {
        if (b.transparent != transparent) continue;
        // Switches program only when the kind changes, so neighbouring batches of one kind share
        // it. A kind outside the table keeps the program already in use.
        if (byKind && b.kind != kind && b.kind >= 0 && static_cast<size_t>(b.kind) < meshes_.size()) {
            kind = b.kind;
            (shadowed_ ? shadowedMeshes_ : meshes_)[static_cast<size_t>(kind)].Use();
        }
        if (b.part < 0 || static_cast<size_t>(b.part) >= parts_.size()) continue;
        const GpuPart& g = parts_[static_cast<size_t>(b.part)];
        glBindVertexArray(g.vao);
        // Must come before the pointers below, as each of them records the buffer bound at that
        // moment.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        // The batch's start goes into the attribute offsets, since the draw call itself begins at
        // instance 0. An InstanceData is 33 floats, or 132 bytes, so a batch whose first instance
        // is 10 starts at byte 1320.
        const size_t base = b.first * sizeof(InstanceData);
        auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + c * 16));
        for (GLuint r = 0; r < 3; ++r)
            glVertexAttribPointer(7 + r, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, normal) + r * 12));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, params)));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++drawCalls_;
        instancesDrawn_ += static_cast<int>(b.count);
    }
}

void SceneRenderer::Draw(const RenderView& v, const std::vector<DrawItem>& items, const Environment& env,
                         const std::vector<EffectVertex>& effects, const std::vector<BlobItem>* blobs) {
    // The depth map first: it has its own target and viewport.
    GLint target = 0;
    // The caller may have an offscreen target bound, and the shadow pass ends with the window's
    // framebuffer bound, so the binding is saved here and put back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    DrawShadowMap(v, items, env);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips Z (the scene is left-handed), so outward faces wind
    // clockwise on screen.
    glFrontFace(GL_CW);

    // Pixels per world unit: at distance 1 for a perspective view; the
    // orthographic projection's own scale otherwise.
    float pixelsPerUnit = v.perspective ? (v.tanHalf.y > 0 ? 0.5f * static_cast<float>(v.height) / v.tanHalf.y : 0.0f)
                                        : 0.5f * static_cast<float>(v.height) * v.proj.at(1, 1);
    // With a height of 1080 and tanHalf.y of 0.5, pixelsPerUnit is 0.5 * 1080 / 0.5 = 1080, so a
    // unit 10 away covers about 108 pixels. A tanHalf.y of zero or less gives 0 instead of a
    // division by zero.
    batches_.Build(items, Frustum(v.viewProj()), v.eye, v.forward, v.maxDistance, pixelsPerUnit, &shapes_.lodParts(),
                   v.perspective);
    const auto& inst = batches_.instances();
    Upload(instanceVbo_, instanceCapacity_, inst.data(), inst.size() * sizeof(InstanceData));

    // Uniforms belong to each program, so all kinds are set up before any batch is drawn.
    // DrawBatches then only switches programs, both here and in the transparent pass.
    for (ShaderProgram& p : shadowed_ ? shadowedMeshes_ : meshes_) {
        p.Use();
        SetLighting(p, v, env);
        if (shadowed_) SetShadowUniforms(p, v);
    }
    DrawBatches(batches_, instanceVbo_, false);

    // The ground quad and the sky triangle are drawn whichever way they wind.
    glDisable(GL_CULL_FACE);
    if (v.ground) {
        ShaderProgram& ground = shadowed_ ? shadowedGround_ : ground_;
        ground.Use();
        SetLighting(ground, v, env);
        if (shadowed_) SetShadowUniforms(ground, v);
        // Centred under the eye, so the ground travels with the camera, and slightly below zero so
        // that surfaces at height 0 do not flicker against it.
        ground.Set("uCentre", Vec3{v.eye.x, -0.05f, v.eye.z});
        ground.Set("uSize", v.maxDistance);
        ground.Set("uGroundColor", Rgb(env.groundColor));
        glBindVertexArray(quadVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++drawCalls_;
    }
    if (v.sky && v.perspective) {
        // The sky must not write depth, or it could hide the blended things drawn after it.
        glDepthMask(GL_FALSE);
        sky_.Use();
        sky_.Set("uForward", v.forward);
        sky_.Set("uRight", v.right);
        sky_.Set("uUp", v.up);
        sky_.Set("uTan", v.tanHalf);
        sky_.Set("uSkyColor", Rgb(v.skyColor));
        sky_.Set("uHorizon", Rgb(env.fogColor));
        sky_.Set("uToLight", env.toLight.Normalized());
        glBindVertexArray(quadVao_);
        glDrawArrays(GL_TRIANGLES, 6, 3);
        ++drawCalls_;
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on while writes are off: solid things still hide blended ones, but
    // blended ones do not cut holes in each other.
    glDepthMask(GL_FALSE);
    if (!effects.empty() || (blobs && !blobs->empty())) {
        effect_.Use();
        SetLighting(effect_, v, env);
        // Blobs lie on the ground, so they go first and the effects blend over them.
        if (blobs) DrawBlobs(v, env, *blobs);
        DrawEffects(effects);
    }
    glEnable(GL_CULL_FACE);
    DrawBatches(batches_, instanceVbo_, true);
    // Writes go back on because a depth clear obeys this mask too; left off, the next clear would
    // keep the old depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace ct
