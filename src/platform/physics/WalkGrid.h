#pragma once
// A coarse walkability grid over the static city at one height band: a
// cell is closed when a static solid stands in it between step height and
// head height (blocks, walls, parked props), open otherwise (streets,
// squares, anywhere off the grid). Walkers plan on it with A* and then cut
// corners where the way is clear. Built from the physics world's static
// geometry and shared by every walker at that height.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace ct {

class WalkGrid {
public:
    struct Obstacle {
        Vec3 center;  // world
        Vec3 half;    // half size along its own axes
        Quat rotation;
    };
    struct Band {
        float floorY = 0;  // the walkers' feet
        float height = 2;  // head room they need
        float radius = 0.5f;
        float step = 0.4f;  // what they step over
    };

    WalkGrid(const std::vector<Obstacle>& obstacles, const Band& band, float cellSize = 1.0f);

    // The grid for walkers of this size standing at `floorY`, over the
    // current static geometry (rebuilt at most twice a second while it
    // changes).
    static std::shared_ptr<const WalkGrid> Shared(float floorY, float height, float radius);

    bool Walkable(Vec3 p) const;
    // Whether a walker can go straight from a to b.
    bool LineWalkable(Vec3 a, Vec3 b) const;
    // Corners from `from` (exclusive) to `to`; false when `to` cannot be
    // reached, with the way to the reachable cell nearest to it instead.
    bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
    // The open spot nearest to p within maxDistance (p itself when open).
    Vec3 NearestWalkable(Vec3 p, float maxDistance) const;

    float cellSize() const { return cell_; }
    int width() const { return w_; }
    int depth() const { return d_; }
    int closedCells() const;

private:
    bool CellOpen(int x, int z) const;
    bool InGrid(int x, int z) const { return x >= 0 && z >= 0 && x < w_ && z < d_; }
    int CellX(float x) const;
    int CellZ(float z) const;
    Vec3 CellCenter(int x, int z, float y) const;

    float cell_ = 1;
    float originX_ = 0, originZ_ = 0;
    int w_ = 0, d_ = 0;
    std::vector<uint8_t> closed_;
};

}  // namespace ct
