/*
 * Gives the 3D view an offscreen framebuffer of its own size and then stretches the result over
 * the window. Begin() binds the target, the caller draws, and Finish() copies the colour across
 * and leaves the window bound for what follows. The GL objects are kept from frame to frame and
 * remade only when the size changes. Finish() belongs only after a Begin() that returned true, and
 * the object must be destroyed while its GL context is still current.
 */
#include "platform/render/ScaledTarget.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/GlHeaders.h"

namespace ct {
namespace {

// Low draws the 3D view at half the window's size a side; medium and high
// at full size.
constexpr std::array<float, 3> kScales{0.5f, 1.0f, 1.0f};

}  // namespace

float ScaledTarget::ScaleFor(int quality) {
    if (quality < 0 || static_cast<size_t>(quality) >= kScales.size()) return 1.0f;
    return kScales[static_cast<size_t>(quality)];
}

int ScaledTarget::Scaled(int full, float scale) {
    // Rounds to the nearest pixel: 1281 at 0.5 is 640.5 and gives 641. The floor of 1 keeps a
    // window of size 0 from asking for empty storage.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * scale)));
}

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::Begin(int width, int height) {
    if (width != width_ || height != height_) {
        Release();
        failed_ = false;
        // Stored before GL is asked, so a refused size is remembered too and the next call with it
        // goes straight to the fallback.
        width_ = width;
        height_ = height;
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("renderer: no scaled 3D view target " + std::to_string(width) + " x " +
                         std::to_string(height) + "; drawn at the window's size");
            failed_ = true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, failed_ ? 0 : fbo_);
    if (failed_) return false;
    glViewport(0, 0, width_, height_);
    return true;
}

void ScaledTarget::Finish(int windowW, int windowH) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied: GL allows linear filtering for colour alone, and depth is not needed
    // after the 3D view.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW, windowH);
}

}  // namespace ct
