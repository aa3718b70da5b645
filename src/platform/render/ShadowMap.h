#pragma once
// The sun's depth maps of the area round the camera: an orthographic view
// along the light, centred a little ahead of the eye so what the player
// looks at is covered, placed in whole texels so edges do not crawl. What
// stands still (the city) is drawn into one map only when the camera has
// moved on or the light has turned; what moves (vehicles, people) into a
// second one every frame, over a smaller area round the camera so a car's
// shadow keeps its shape. The graphics quality chooses the sizes; at low
// there are none (blob shadows stand in).
#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace ct {

class ShadowMap {
public:
    struct Tier {
        int size;     // texels a side of the still map, 0: no maps
        float reach;  // metres from the centre to an edge
    };
    // By DisplaySettings::Quality; out of range reads as low.
    static Tier TierFor(int quality);
    // The moving things' map has this share of the still map's texels a
    // side, over this share of its reach.
    static constexpr int kMovingDivisor = 2;
    static constexpr float kMovingReach = 0.4f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes both depth targets for the tier; false when GL refuses.
    bool Ensure(const Tier& tier);
    // True when the still map must be drawn again for this view: none yet,
    // another tier, the light turned, or the area's centre a good way off.
    bool Stale(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier) const;
    // Fits the area to this view (the still map is then drawn again).
    const Mat4& Fit(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier);
    // Fits the moving things' smaller area, every frame.
    const Mat4& FitMoving(Vec3 eye, Vec3 forward, Vec3 toLight, const Tier& tier);
    const Mat4& viewProj() const { return viewProj_; }
    const Mat4& movingViewProj() const { return movingViewProj_; }

    enum Which { Still = 0, Moving = 1 };
    void BeginPass(Which which) const;  // binds that target and clears it
    unsigned texture(Which which) const { return targets_[which].texture; }
    int size() const { return targets_[Still].size; }
    void Forget() { fitted_ = false; }

private:
    struct Target {
        unsigned fbo = 0, texture = 0;
        int size = 0;
    };
    static bool Make(Target& t, int size);
    static Vec3 IdealCentre(Vec3 eye, Vec3 forward, float reach);
    // The light's view-projection over a square `reach` each way round
    // `centre`, placed in whole texels of a map `size` a side.
    static Mat4 Square(Vec3 centre, Vec3 toLight, float reach, int size);

    Target targets_[2];
    Mat4 viewProj_, movingViewProj_;
    bool fitted_ = false;
    Vec3 centre_, toLight_;
    Tier tier_{0, 0};
};

}  // namespace ct
