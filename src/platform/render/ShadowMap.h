#pragma once
// The sun's depth map of the area round the camera: an orthographic view
// along the light, centred a little ahead of the eye so what the player
// looks at is covered, and moved in whole texels so edges do not crawl as
// the camera drives. The graphics quality chooses its size; at low there
// is none (blob shadows stand in).
#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace ct {

class ShadowMap {
public:
    struct Tier {
        int size;      // texels a side, 0: no map
        float reach;   // metres from the centre to an edge
    };
    // By DisplaySettings::Quality; out of range reads as low.
    static Tier TierFor(int quality);

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the depth target `size` texels a side; false when GL refuses.
    bool Ensure(int size);
    // The light's view-projection for this frame over the tier's area.
    // `toLight` points at the sun.
    const Mat4& Fit(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier);
    const Mat4& viewProj() const { return viewProj_; }
    Vec3 lightEye() const { return lightEye_; }
    Vec3 lightForward() const { return lightForward_; }
    float depthRange() const { return depthRange_; }

    void BeginPass() const;  // binds the target and clears it
    unsigned texture() const { return texture_; }
    int size() const { return size_; }

private:
    unsigned fbo_ = 0, texture_ = 0;
    int size_ = 0;
    Mat4 viewProj_;
    Vec3 lightEye_, lightForward_{0, -1, 0};
    float depthRange_ = 400;
};

}  // namespace ct
