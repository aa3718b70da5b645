#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/GlHeaders.h"

namespace ct {
namespace {

// Low draws blobs under vehicles and people instead of maps.
constexpr std::array<ShadowMap::Tier, 3> kTiers{{{0, 0}, {1024, 70}, {2048, 95}}};

// Tall towers stand well above the area; the light's eye starts this far
// back along the sun so their tops still cast.
constexpr float kCasterHeight = 160;

// The still map is drawn again once the area's centre would move this share
// of the reach (the area reaches ahead of the eye, so enough stays covered).
constexpr float kRefitShare = 0.12f;

}  // namespace

ShadowMap::Tier ShadowMap::TierFor(int quality) {
    if (quality < 0 || static_cast<size_t>(quality) >= kTiers.size()) return kTiers[0];
    return kTiers[static_cast<size_t>(quality)];
}

ShadowMap::~ShadowMap() {
    for (Target& t : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.texture) glDeleteTextures(1, &t.texture);
    }
}

bool ShadowMap::Make(Target& t, int size) {
    if (size == t.size && t.fbo) return true;
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Sixteen bits hold the depth over the map's reach to millimetres and
    // take half the memory of 24 (kept in 32) on a software renderer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.size = ok ? size : 0;
    return ok;
}

bool ShadowMap::Ensure(const Tier& tier) {
    const bool ok = Make(targets_[Still], tier.size) && Make(targets_[Moving], tier.size / kMovingDivisor);
    if (!ok) fitted_ = false;
    return ok;
}

Vec3 ShadowMap::IdealCentre(Vec3 eye, Vec3 forward, float reach) {
    Vec3 flat{forward.x, 0, forward.z};
    Vec3 centre = eye;
    if (flat.Length() > 1e-3f) centre = centre + flat.Normalized() * (reach * 0.45f);
    centre.y = eye.y - 3;
    return centre;
}

bool ShadowMap::Stale(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier) const {
    if (!fitted_ || tier.size != tier_.size || tier.reach != tier_.reach) return true;
    if ((toLight.Normalized() - toLight_).Length() > 1e-3f) return true;
    return (IdealCentre(eye, forward, tier.reach) - centre_).Length() > tier.reach * kRefitShare;
}

Mat4 ShadowMap::Square(Vec3 centre, Vec3 toLight, float reach, int size) {
    Vec3 travel = -toLight.Normalized();
    if (travel.y > -0.05f) travel = Vec3{travel.x, -0.05f, travel.z}.Normalized();  // a sun on the horizon
    const Vec3 up = std::fabs(travel.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Quat rot = Quat::LookRotation(travel, up);
    // Whole texels in the light's plane, so edges stay put from one fit to
    // the next.
    const float texel = 2 * reach / static_cast<float>(size > 0 ? size : 1);
    Vec3 local = rot.Inverse() * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    const float depthRange = kCasterHeight / std::max(-travel.y, 0.2f) + reach * 2;
    const Vec3 lightEye = centre - travel * (depthRange * 0.5f);
    return Mat4::Orthographic(-reach, reach, -reach, reach, 0, depthRange) * Mat4::View(lightEye, rot);
}

const Mat4& ShadowMap::Fit(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier) {
    const float reach = tier.reach > 0 ? tier.reach : 1;
    centre_ = IdealCentre(eye, forward, reach);
    toLight_ = toLight.Normalized();
    tier_ = tier;
    fitted_ = true;
    viewProj_ = Square(centre_, toLight, reach, tier.size);
    return viewProj_;
}

const Mat4& ShadowMap::FitMoving(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier) {
    const float reach = (tier.reach > 0 ? tier.reach : 1) * kMovingReach;
    movingViewProj_ = Square(IdealCentre(eye, forward, reach), toLight, reach, tier.size / kMovingDivisor);
    return movingViewProj_;
}

void ShadowMap::BeginPass(Which which) const {
    const Target& t = targets_[which];
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.size, t.size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace ct
