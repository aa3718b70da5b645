/*
 * Renders the models that Image sprites name into cells of one atlas texture, and draws those
 * cells as UI images. Update notices a new scene, gathers its sprites, removes those already in
 * cells_ and renders the others through an offscreen framebuffer that lives only for that batch.
 * cells_ links a sprite to its cell index, which fixes both the viewport it is rendered to and the
 * texture coordinates Draw reads. The texture and cells_ are therefore kept and dropped together.
 */
#include "platform/render/ModelIcons.h"

#include <imgui.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlHeaders.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Image.h"

namespace ct {
namespace {

constexpr int kWidth = ModelIcons::kCellWidth * ModelIcons::kColumns;
constexpr int kHeight = ModelIcons::kCellHeight * ModelIcons::kRows;

// rfind with position 0 tests the start of the string alone, so the prefix further along does not
// count.
bool IsModelSprite(const std::string& s) { return s.rfind(ModelIcons::kPrefix, 0) == 0; }

// Walks the whole subtree and may add a sprite several times; WantedSprites removes the repeats.
void FindSprites(const GameObject& go, std::vector<std::string>& out) {
    for (auto& c : go.components())
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && IsModelSprite(img->sprite))
            out.push_back(img->sprite);
    for (auto& child : go.children()) FindSprites(*child, out);
}

// A view of the items' bounding sphere from in front, to the right and a
// little above, filling the cell.
RenderView IconView(const std::vector<DrawItem>& items, int cell) {
    // Every shape fills its unit cube, so its scale is its extent.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    // Each item widens the box by half its scale on both sides: one 2 wide at x = 3 covers 2 to 4.
    // The list must not be empty, or lo stays above hi; Render returns early in that case.
    for (const DrawItem& it : items) {
        const Vec3 half = Vec3{it.data.params[1], it.data.params[2], it.data.params[3]} * 0.5f;
        lo = {std::min(lo.x, it.centre.x - half.x), std::min(lo.y, it.centre.y - half.y),
              std::min(lo.z, it.centre.z - half.z)};
        hi = {std::max(hi.x, it.centre.x + half.x), std::max(hi.y, it.centre.y + half.y),
              std::max(hi.z, it.centre.z + half.z)};
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal: a 4 x 2 x 4 box gives 3. The floor of 0.5 keeps the eye away from
    // the centre, so the look direction below is never zero.
    const float radius = std::max(0.5f, 0.5f * (hi - lo).Length());
    const float fov = 28;
    const float aspect = static_cast<float>(ModelIcons::kCellWidth) / ModelIcons::kCellHeight;
    // The division gives the distance at which the sphere just fits the vertical field of view;
    // 0.8 moves in closer, as a box leaves much of its sphere empty. Radius 3 gives about 12.4,
    // then 9.9.
    const float distance = radius / std::sin(fov * 0.5f * kDeg2Rad) * 0.8f;
    const Vec3 toEye = Vec3{0.62f, 0.36f, 0.7f}.Normalized();
    RenderView v;
    v.eye = centre + toEye * distance;
    const Quat rot = Quat::LookRotation((centre - v.eye).Normalized());
    v.forward = rot * Vec3::Forward();
    v.right = rot * Vec3::Right();
    v.up = rot * Vec3::Up();
    const float tanY = std::tan(fov * 0.5f * kDeg2Rad);
    v.tanHalf = {tanY * aspect, tanY};
    v.proj = Mat4::Perspective(fov, aspect, 0.1f, distance * 4);
    v.view = Mat4::View(v.eye, rot);
    v.maxDistance = distance * 4;
    v.sky = false;
    v.ground = false;
    v.skyColor = {0.6f, 0.7f, 0.85f, 1};
    // Cell 10 is column 2, row 1, so its corner is at (448, 160), counted from the atlas's bottom
    // left as GL does.
    v.x = (cell % ModelIcons::kColumns) * ModelIcons::kCellWidth;
    v.y = (cell / ModelIcons::kColumns) * ModelIcons::kCellHeight;
    v.width = ModelIcons::kCellWidth;
    v.height = ModelIcons::kCellHeight;
    return v;
}

}  // namespace

// Needs the GL context still current. Names that ReleaseTarget set to zero are skipped.
ModelIcons::~ModelIcons() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// Makes the framebuffer and depth buffer anew for a batch, but reuses the texture if there is one,
// since it holds the pictures drawn earlier. Leaves the default framebuffer bound.
bool ModelIcons::EnsureTarget() {
    if (fbo_) return true;
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has no mipmaps, and GL's default minifying filter needs them, so this must
        // be set for it to be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        cleared_ = false;
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // New texture storage has undefined contents, so it is cleared once. Clearing again for a
    // later batch would erase the pictures already there.
    if (ok && !cleared_) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        cleared_ = true;
    } else if (!ok) {
        Log::Warning("model icons: no offscreen target; the pictures are left out");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// The pictures stay; what drew them goes (the depth buffer alone is as large
// as the atlas).
void ModelIcons::ReleaseTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // The zeros make EnsureTarget build both again and keep the destructor from deleting them
    // twice.
    fbo_ = depth_ = 0;
}

std::vector<std::string> ModelIcons::WantedSprites() const {
    std::vector<std::string> wanted;
    for (auto& root : Engine::Get().scene().roots()) FindSprites(*root, wanted);
    // unique drops only neighbouring repeats, so the sort must come first.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    return wanted;
}

// Expects the atlas framebuffer to be bound. False means nothing was drawn, and Update then gives
// the same cell to the next sprite.
bool ModelIcons::Render(SceneRenderer& renderer, SceneCollector& collector, const std::string& sprite, int cell) {
    GameObject* model = Engine::Get().FindPath(sprite.substr(std::char_traits<char>::length(kPrefix)));
    if (!model) return false;
    std::vector<DrawItem> items;
    collector.CollectModel(*model, items);
    if (items.empty()) return false;
    for (DrawItem& it : items) it.transparent = false;  // glass drawn solid reads better at this size
    RenderView view = IconView(items, cell);
    Environment env;
    env.ambient = 0.5f;
    // Limits the clear to this cell, so its neighbours keep their pictures. Depth is cleared here
    // too, as EnsureTarget clears only colour.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    renderer.Draw(view, items, env, {});
    return true;
}

void ModelIcons::Update(SceneRenderer& renderer, SceneCollector& collector, int width, int height) {
    const auto& roots = Engine::Get().scene().roots();
    const GameObject* mark = roots.empty() ? nullptr : roots.front().get();
    // The pointer is only compared, never followed, so it may outlive its object. A sprite set
    // later in the same scene is not looked for until the first root or the number of roots
    // changes.
    if (mark == sceneMark_ && roots.size() == sceneRoots_) return;
    sceneMark_ = mark;
    sceneRoots_ = roots.size();
    std::vector<std::string> wanted = WantedSprites();
    if (wanted.empty() && texture_) {
        // A scene without the pictures (the city) does not keep them; the
        // menu draws them again when it comes back.
        glDeleteTextures(1, &texture_);
        // Zero makes EnsureTarget create and clear a new atlas. cells_ must be emptied too, as its
        // indexes point into the deleted one.
        texture_ = 0;
        cells_.clear();
        full_ = false;
        return;
    }
    std::erase_if(wanted, [&](const std::string& s) { return cells_.count(s) > 0; });
    // The order matters: no target is made when there is nothing left to draw.
    if (wanted.empty() || !EnsureTarget()) return;
    const auto start = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    for (const std::string& sprite : wanted) {
        // Cells are filled in order and never removed singly, so the count is the next free index;
        // 0 to 63 are valid.
        const int cell = static_cast<int>(cells_.size());
        if (cell >= kColumns * kRows) {
            if (!full_)
                Log::Warning("model icons: room for " + std::to_string(kColumns * kRows) +
                             " pictures; the rest are left out");
            full_ = true;
            break;
        }
        // A sprite that fails is not recorded, so it is tried again at the next scene change.
        if (Render(renderer, collector, sprite, cell)) cells_[sprite] = cell;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ReleaseTarget();
    glViewport(0, 0, width, height);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The count covers all pictures held, while the time is for this batch alone.
    Log::Debug("model icons: " + std::to_string(cells_.size()) + " drawn, " + std::to_string(ms.count()) + " ms");
}

bool ModelIcons::Draw(ImDrawList* dl, const std::string& sprite, Rect r, Color tint) const {
    auto it = cells_.find(sprite);
    if (it == cells_.end()) return false;
    // Fits the cell's shape into the rect, centred.
    const float aspect = static_cast<float>(kCellWidth) / kCellHeight;
    // Tries the full width first, then falls back to the height. A 280 x 100 rect would need
    // height 200, so it becomes 140 x 100 with 70 left free on each side.
    float w = r.w, h = r.w / aspect;
    if (h > r.h) {
        h = r.h;
        w = r.h * aspect;
    }
    const ImVec2 p0{r.x + (r.w - w) / 2, r.y + (r.h - h) / 2}, p1{p0.x + w, p0.y + h};
    const int col = it->second % kColumns, row = it->second / kColumns;
    // Cell 10 spans u 0.25 to 0.375 and v 0.125 to 0.25.
    const float u0 = static_cast<float>(col * kCellWidth) / kWidth,
                u1 = static_cast<float>((col + 1) * kCellWidth) / kWidth;
    const float v0 = static_cast<float>(row * kCellHeight) / kHeight;
    const float v1 = static_cast<float>((row + 1) * kCellHeight) / kHeight;
    // GL rows run bottom up: the cell's top is at v1.
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)), p0, p1, {u0, v1}, {u1, v0},
                 ImGui::ColorConvertFloat4ToU32({tint.r, tint.g, tint.b, tint.a}));
    return true;
}

}  // namespace ct
