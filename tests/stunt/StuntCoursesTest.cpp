// Every course of the real stunt scene can be driven to its parking bay:
// a simple pilot follows the road pieces in order, slowing for corners and
// keeping its speed up for the jumps. The obstacles are taken off for this
// (a barrel run is tested on its own), so what is tested is the road: the
// ramps carry the car over the gaps and the bridges are wide enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/VehicleController.h"
#include "platform/packages/VehicleSettings.h"
#include "progress/Keys.h"
#include "stunt/StuntManager.h"
#include "support/Harness.h"

namespace ct {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct Waypoint {
    Vec3 at;
    bool corner;
};

// The centres of the course's road pieces, in the order they were laid.
std::vector<Waypoint> CoursePath(GameObject& level) {
    std::vector<Waypoint> path;
    for (auto& piece : level.children()) {
        const std::string& n = piece->name();
        if (StartsWith(n, "Road") || StartsWith(n, "Ramp") || StartsWith(n, "Bridge") || StartsWith(n, "Corner") ||
            n == "Goal")
            path.push_back({piece->transform().position(), StartsWith(n, "Corner")});
    }
    return path;
}

class Pilot {
public:
    explicit Pilot(std::vector<Waypoint> path) : path_(std::move(path)) {}

    void Step() {
        VehicleController* car = VehicleController::Current();
        if (!car) return;
        const Transform& t = car->transform();
        const Vec3 pos = Flat(t.position());
        // Where the car is along the line through the pieces' centres...
        while (next_ + 1 < path_.size() && Along(next_, pos) > 1) ++next_;
        // ...and the point 8 m further along it, which it steers for.
        const Vec3 aim = PointAhead(pos, 8);
        const Vec3 to = (aim - pos).Normalized();
        const Vec3 fwd = Flat(t.forward()).Normalized();
        const float angle = std::atan2(Cross(fwd, to).y, Dot(fwd, to)) * kRad2Deg;
        // Positive: the aim lies to the right, and so does positive steer.
        Input::SetAxis("Horizontal", Clamp(angle / 15.0f, -1, 1));

        bool cornerAhead = false;
        for (size_t i = next_; i < path_.size(); ++i)
            if (path_[i].corner && Distance(pos, Flat(path_[i].at)) < 45) cornerAhead = true;
        const float want = cornerAhead ? 7.0f : 40.0f;
        const float speed = car->forwardSpeed();
        Input::SetAxis("Vertical", speed < want ? 1.0f : (speed > want + 2 ? -1.0f : 0.0f));
    }

private:
    static Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
    // How far past the start of segment i (towards point i + 1) `p` lies,
    // as a share of the segment.
    float Along(size_t i, Vec3 p) const {
        const Vec3 a = Flat(path_[i].at), b = Flat(path_[i + 1].at);
        const Vec3 ab = b - a;
        return Dot(p - a, ab) / std::max(1e-6f, Dot(ab, ab));
    }
    Vec3 PointAhead(Vec3 p, float ahead) const {
        if (next_ + 1 >= path_.size()) return Flat(path_.back().at);
        const Vec3 a = Flat(path_[next_].at), b = Flat(path_[next_ + 1].at);
        Vec3 at = Lerp(a, b, Clamp01(Along(next_, p)));
        for (size_t i = next_ + 1; i < path_.size(); ++i) {
            const Vec3 to = Flat(path_[i].at);
            const float left = Distance(at, to);
            if (left >= ahead) return at + (to - at) * (ahead / left);
            ahead -= left;
            at = to;
        }
        return at;
    }

    std::vector<Waypoint> path_;
    size_t next_ = 0;
};

TEST(StuntCourses, EveryCourseCanBeDrivenToItsBay) {
    VehicleSettings::Reset();  // the standard handling, whatever ran before
    for (int level = 0; level < StuntManager::kLevels; ++level) {
        Harness h;
        h.prefs().SetInt(keys::Loaded, 3);
        h.prefs().SetInt(keys::StuntLevels, level);
        ASSERT_TRUE(h.load("StuntMode"));
        h.frame();
        StuntManager* sm = StuntManager::Instance.get();
        ASSERT_NE(sm, nullptr);
        GameObject* course = sm->Levels[level].get();
        ASSERT_TRUE(course && course->activeInHierarchy());
        for (GameObject* hurdle : Engine::Get().FindAllWithTag("Hurdle")) hurdle->SetActive(false);
        Pilot pilot(CoursePath(*course));
        const bool done = h.runUntil(
            [&] {
                pilot.Step();
                return sm->GameCompleteMenu->activeInHierarchy() || sm->GameFailedMenu->activeInHierarchy();
            },
            90.0);
        const Vec3 at = VehicleController::Current()->transform().position();
        EXPECT_TRUE(done && sm->GameCompleteMenu->activeInHierarchy())
            << course->name() << ": " << (done ? "failed" : "timed out") << " at " << at.x << ", " << at.y << ", "
            << at.z << " after " << Time::time << " s";
        Input::Reset();
        Time::timeScale = 1;
    }
}

}  // namespace
}  // namespace ct
