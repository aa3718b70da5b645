#include "platform/render/ShadowMap.h"

#include <array>
#include <cmath>

#include "platform/render/GlHeaders.h"

namespace ct {
namespace {

// Low draws blobs under vehicles and people instead of a map.
constexpr std::array<ShadowMap::Tier, 3> kTiers{{{0, 0}, {1024, 70}, {2048, 95}}};

// Tall towers stand well above the area; the light's eye starts this far
// back along the sun so their tops still cast.
constexpr float kCasterHeight = 160;

}  // namespace

ShadowMap::Tier ShadowMap::TierFor(int quality) {
    if (quality < 0 || static_cast<size_t>(quality) >= kTiers.size()) return kTiers[0];
    return kTiers[static_cast<size_t>(quality)];
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Ensure(int size) {
    if (size == size_ && fbo_) return true;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = ok ? size : 0;
    return ok;
}

const Mat4& ShadowMap::Fit(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier) {
    const float reach = tier.reach > 0 ? tier.reach : 1;
    Vec3 travel = -toLight.Normalized();
    if (travel.y > -0.05f) travel = Vec3{travel.x, -0.05f, travel.z}.Normalized();  // a sun on the horizon
    Vec3 flat{forward.x, 0, forward.z};
    Vec3 centre = eye;
    if (flat.Length() > 1e-3f) centre = centre + flat.Normalized() * (reach * 0.45f);
    centre.y = eye.y - 3;
    const Vec3 up = std::fabs(travel.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Quat rot = Quat::LookRotation(travel, up);
    // Whole texels in the light's plane, so a moving camera does not make
    // shadow edges shimmer.
    const float texel = 2 * reach / static_cast<float>(tier.size > 0 ? tier.size : 1);
    const Quat inv = rot.Inverse();
    Vec3 local = inv * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    depthRange_ = kCasterHeight / std::max(-travel.y, 0.2f) + reach * 2;
    lightEye_ = centre - travel * (depthRange_ * 0.5f);
    lightForward_ = travel;
    viewProj_ = Mat4::Orthographic(-reach, reach, -reach, reach, 0, depthRange_) * Mat4::View(lightEye_, rot);
    return viewProj_;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace ct
