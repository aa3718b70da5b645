#include "app/CoursePilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/packages/VehicleController.h"

namespace ct {
namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

std::vector<CoursePilot::Waypoint> CoursePilot::PathOf(const GameObject& course) {
    std::vector<Waypoint> path;
    for (auto& piece : course.children()) {
        const std::string& n = piece->name();
        if (StartsWith(n, "Road") || StartsWith(n, "Ramp") || StartsWith(n, "Bridge") || StartsWith(n, "Corner") ||
            n == "Goal")
            path.push_back({piece->transform().position(), StartsWith(n, "Corner")});
    }
    return path;
}

void CoursePilot::Step() {
    VehicleController* car = VehicleController::Current();
    if (!car || path_.empty()) return;
    const Transform& t = car->transform();
    const Vec3 pos = Flat(t.position());
    // Where the car is along the line through the pieces' centres, and the
    // point 8 m further along it, which it steers for.
    while (next_ + 1 < path_.size() && Along(next_, pos) > 1) ++next_;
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

// How far past the start of segment i (towards point i + 1) `p` lies, as a
// share of the segment.
float CoursePilot::Along(size_t i, Vec3 p) const {
    const Vec3 a = Flat(path_[i].at), b = Flat(path_[i + 1].at);
    const Vec3 ab = b - a;
    return Dot(p - a, ab) / std::max(1e-6f, Dot(ab, ab));
}

Vec3 CoursePilot::PointAhead(Vec3 p, float ahead) const {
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

}  // namespace ct
