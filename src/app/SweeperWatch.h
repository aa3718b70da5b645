#pragma once
// The sweeping bars of a stunt course, and when a car may pass them. It
// plays the next seconds forward from where the bars point now and how
// fast they turn, with the car following its lanes at a steady pace, and
// picks the fastest pace that takes the car through every bar's reach
// untouched; with none, the car waits short of the reach for a gap.
#include <vector>

#include "app/LanePlan.h"
#include "platform/core/Ref.h"

namespace ct {

class SweeperWatch {
public:
    // How fast the car gains and loses speed, in m/s², at full throttle and full brake.
    struct Pedals {
        float speedUp, slowDown;
    };

    // m/s over the speed it wants that the pilot lets the car run before it brakes.
    static constexpr float kBand = 2.0f;

    SweeperWatch() = default;
    // The turning obstacles (tag "Hurdle", turned by LightRotate) among the course's pieces.
    SweeperWatch(const CourseLine& line, const GameObject& course, CarSize car, Pedals pedals);

    // The speed (m/s) to drive at now, at most `want`, for a car `along`
    // the line going at `speed`. The car is taken to hold a speed the way
    // the pilot does: between it and 2 m/s over.
    float SpeedFor(const CourseLine& line, const LanePlan& lanes, float along, float speed, float want) const;
    // How far from its pivot a sweeper's bars reach; 0 for anything else.
    float ReachOf(const GameObject& piece) const;

private:
    struct Bar {
        Ref<GameObject> sweeper;
        Ref<GameObject> piece;  // the part that strikes
        Vec3 pivot;
        float degreesPerSecond;
        float along;  // of the pivot
        float reach;  // from the pivot to the bar's far end, thickness included
    };
    struct Zone {
        float from, to;
    };
    Zone ZoneAhead(float along) const;
    float FirstStrike(const CourseLine& line, const LanePlan& lanes, float along, float speed, float pace,
                      Zone zone) const;
    bool Strikes(const Bar& bar, float seconds, Vec3 carAt, Vec3 carDir) const;

    std::vector<Bar> bars_;
    CarSize car_{};
    Pedals pedals_{1, 1};
};

}  // namespace ct
