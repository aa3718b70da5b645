#include "camera/Move.h"

#include "platform/core/Log.h"

namespace ct {

namespace {

constexpr float kBlendPerFrame = 0.01f;

// Targets the next of the first `count` entries, or entry 0 after the last.
void Advance(const std::vector<Vec3>& list, int count, int& index, Vec3& target) {
    const int next = index + 1;
    if (next == count) {
        target = list[0];
    } else {
        index = next;
        target = list[static_cast<size_t>(next)];
    }
}

}  // namespace

void Move::Describe(Schema<Move>& s) {
    s.field("points", &Move::points)
        .field("orients", &Move::orients)
        .field("accuracy", &Move::accuracy)
        .field("indexp", &Move::indexp)
        .field("indexo", &Move::indexo);
}

void Move::Start() {
    if (points.empty() || orients.size() < points.size()) {
        Log::Warning("Move " + gameObject().Path() + ": needs at least one point and an orientation for each");
        return;
    }
    targetPos = points[0];
    targetOr = orients[0];
    indexp = 0;
    indexo = 0;
    ready_ = true;
}

void Move::Update() {
    const int count = static_cast<int>(points.size());
    // The lists may be edited while the mover runs; never read past them.
    if (!ready_ || count == 0 || static_cast<int>(orients.size()) < count || indexp < 0 || indexp >= count ||
        indexo < 0 || indexo >= count)
        return;
    currentPosiition = transform().position();
    if ((currentPosiition - targetPos).SqrLength() < accuracy) {
        // Past the last point the target goes back to point 0 but the index
        // stays where it is, so the mover settles on point 0 for good.
        Advance(points, count, indexp, targetPos);
        Advance(orients, count, indexo, targetOr);
    }
    transform().SetPosition(Lerp(currentPosiition, targetPos, kBlendPerFrame));
    transform().SetRotation(Quat::Slerp(transform().rotation(), Quat::Euler(targetOr), kBlendPerFrame));
}

}  // namespace ct
