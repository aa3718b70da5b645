/*
 * Rasterises turned boxes into a flat array of open and closed cells, then answers walking
 * questions from it. The constructor fixes cell size, origin and dimensions before marking cells,
 * since the coordinate helpers depend on them. A path request first tries the straight line, then
 * runs A* over the cells and pulls the result straight with the same line test. Queries leave the
 * grid unchanged, which lets the shared cache hand one instance to many walkers and replace it
 * while older holders keep theirs.
 */
#include "platform/physics/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace ct {

namespace {

// Open cells kept around the city's edge so walkers can go round it.
constexpr int kMargin = 4;
// Caps the area between the outermost footprints; the margin cells come on top.
constexpr int kMaxCells = 4'000'000;
// A* gives up after this many cells; zombies chase a street or two, not
// across the whole city.
constexpr int kMaxExpanded = 60'000;
// How far ahead string pulling looks for a straight shortcut.
constexpr size_t kMaxShortcut = 48;

// Heading about the y axis: 0 when forward is +z, a quarter turn when it is +x. Pitch and roll
// drop out.
float Yaw(Quat q) {
    Vec3 f = q * Vec3::Forward();
    return std::atan2(f.x, f.z);
}

}  // namespace

WalkGrid::WalkGrid(const std::vector<Obstacle>& obstacles, const Band& band, float cellSize) {
    // Ground rectangle of one obstacle: centre, grown half sizes, and the cosine and sine of its
    // yaw.
    struct Foot {
        float cx, cz, hx, hz, c, s;
    };
    std::vector<Foot> feet;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (const Obstacle& o : obstacles) {
        // Vertical extent of the turned box.
        Vec3 ax = o.rotation * Vec3{o.half.x, 0, 0}, ay = o.rotation * Vec3{0, o.half.y, 0},
             az = o.rotation * Vec3{0, 0, o.half.z};
        float ey = std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y);
        float bottom = o.center.y - ey, top = o.center.y + ey;
        // With floor 0, step 0.4 and height 2, a kerb topping out at 0.3 is stepped over and a
        // sign starting at 2.5 is walked under; neither closes cells.
        if (top <= band.floorY + band.step || bottom >= band.floorY + band.height) continue;
        // Footprint on the ground, grown by the walker's radius.
        float yaw = Yaw(o.rotation);
        Foot f{o.center.x,    o.center.z,   std::fabs(o.half.x) + band.radius, std::fabs(o.half.z) + band.radius,
               std::cos(yaw), std::sin(yaw)};
        // Half size of the upright rectangle around the turned one: hx 4 and hz 1 at a quarter
        // turn give rx 1 and rz 4.
        float rx = std::fabs(f.c) * f.hx + std::fabs(f.s) * f.hz;
        float rz = std::fabs(f.s) * f.hx + std::fabs(f.c) * f.hz;
        minX = std::min(minX, f.cx - rx);
        maxX = std::max(maxX, f.cx + rx);
        minZ = std::min(minZ, f.cz - rz);
        maxZ = std::max(maxZ, f.cz + rz);
        feet.push_back(f);
    }
    // Set before the early return, because the cell helpers divide by it even when there are no
    // obstacles and the grid stays 0 by 0, open everywhere.
    cell_ = std::max(0.1f, cellSize);
    if (feet.empty()) return;
    // A very large city gets coarser cells rather than a huge grid.
    float area = (maxX - minX) * (maxZ - minZ);
    // 10000 by 10000 units at cell size 1 would be 100 million cells; the size becomes sqrt(25) =
    // 5, giving 2000 by 2000.
    if (area / (cell_ * cell_) > kMaxCells) cell_ = std::sqrt(area / kMaxCells);
    originX_ = minX - kMargin * cell_;
    originZ_ = minZ - kMargin * cell_;
    // The extra cell holds a far edge that falls exactly on a cell border: an extent of 20 at size
    // 1 ends in cell 24, and four margin cells after it make 29.
    w_ = static_cast<int>(std::ceil((maxX - minX) / cell_)) + 2 * kMargin + 1;
    d_ = static_cast<int>(std::ceil((maxZ - minZ) / cell_)) + 2 * kMargin + 1;
    closed_.assign(static_cast<size_t>(w_) * static_cast<size_t>(d_), 0);
    for (const Foot& f : feet) {
        float rx = std::fabs(f.c) * f.hx + std::fabs(f.s) * f.hz;
        float rz = std::fabs(f.s) * f.hx + std::fabs(f.c) * f.hz;
        int x0 = std::max(0, CellX(f.cx - rx)), x1 = std::min(w_ - 1, CellX(f.cx + rx));
        int z0 = std::max(0, CellZ(f.cz - rz)), z1 = std::min(d_ - 1, CellZ(f.cz + rz));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                Vec3 c = CellCenter(x, z, 0);
                float dx = c.x - f.cx, dz = c.z - f.cz;
                // Into the box's own axes (yaw turns +z towards +x).
                float lx = dx * f.c - dz * f.s;
                float lz = dx * f.s + dz * f.c;
                // Only the cell's centre is tested. The walker's radius is already in hx and hz,
                // so a walker can be treated as a point from here on.
                if (std::fabs(lx) <= f.hx && std::fabs(lz) <= f.hz)
                    closed_[static_cast<size_t>(z) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = 1;
            }
    }
}

// Floor, not a plain cast, which would round -0.3 up to cell 0 and pull points just outside into
// the grid.
int WalkGrid::CellX(float x) const { return static_cast<int>(std::floor((x - originX_) / cell_)); }
int WalkGrid::CellZ(float z) const { return static_cast<int>(std::floor((z - originZ_) / cell_)); }

Vec3 WalkGrid::CellCenter(int x, int z, float y) const {
    return {originX_ + (static_cast<float>(x) + 0.5f) * cell_, y, originZ_ + (static_cast<float>(z) + 0.5f) * cell_};
}

bool WalkGrid::CellOpen(int x, int z) const {
    if (!InGrid(x, z)) return true;
    return !closed_[static_cast<size_t>(z) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
}

bool WalkGrid::Walkable(Vec3 p) const { return CellOpen(CellX(p.x), CellZ(p.z)); }

int WalkGrid::closedCells() const { return static_cast<int>(std::count(closed_.begin(), closed_.end(), 1)); }

// Samples at most 0.4 of a cell apart: a length of 3 at size 1 takes 8 steps of 0.375. The start
// is not tested, so a walker standing in a closed cell can still leave it; the end always is, even
// at zero length.
bool WalkGrid::LineWalkable(Vec3 a, Vec3 b) const {
    if (closed_.empty()) return true;
    float dx = b.x - a.x, dz = b.z - a.z;
    float len = std::sqrt(dx * dx + dz * dz);
    int steps = std::max(1, static_cast<int>(std::ceil(len / (cell_ * 0.4f))));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!Walkable({a.x + dx * t, 0, a.z + dz * t})) return false;
    }
    return true;
}

// Searches square rings of cells outwards and takes the closest centre in the first ring that has
// an open cell. When none is found it returns p itself, so the caller must test the result if that
// matters.
Vec3 WalkGrid::NearestWalkable(Vec3 p, float maxDistance) const {
    if (Walkable(p)) return p;
    int cx = CellX(p.x), cz = CellZ(p.z);
    int reach = static_cast<int>(std::ceil(maxDistance / cell_));
    float best = std::numeric_limits<float>::max();
    Vec3 found = p;
    for (int r = 1; r <= reach; ++r) {
        for (int z = cz - r; z <= cz + r; ++z)
            for (int x = cx - r; x <= cx + r; ++x) {
                // Keeps just the rim of the square; the inside was covered by smaller rings.
                if (std::max(std::abs(x - cx), std::abs(z - cz)) != r || !CellOpen(x, z)) continue;
                Vec3 c = CellCenter(x, z, p.y);
                float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
                if (d < best) {
                    best = d;
                    found = c;
                }
            }
        if (best < std::numeric_limits<float>::max()) break;
    }
    return found;
}

bool WalkGrid::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (LineWalkable(from, to)) {
        corners.push_back(to);
        return true;
    }
    // Search a window around both ends: the grid, grown to hold them.
    const int sx = CellX(from.x), sz = CellZ(from.z);
    int gx = CellX(to.x), gz = CellZ(to.z);
    bool reachable = CellOpen(gx, gz);
    Vec3 goal = to;
    // A closed goal is swapped for an open cell nearby, but reachable stays false, so the call
    // returns false even if the search gets there.
    if (!reachable) {
        goal = NearestWalkable(to, 12 * cell_);
        gx = CellX(goal.x);
        gz = CellZ(goal.z);
    }
    // One extra ring of cells beyond the grid and both ends leaves room to go round. With w_ 29,
    // sx -10 and gx 35, x runs from -11 to 36, so W is 48.
    const int x0 = std::min({0, sx, gx}) - 1, z0 = std::min({0, sz, gz}) - 1;
    const int x1 = std::max({w_ - 1, sx, gx}) + 1, z1 = std::max({d_ - 1, sz, gz}) + 1;
    const int W = x1 - x0 + 1, D = z1 - z0 + 1;
    auto index = [&](int x, int z) {
        return static_cast<size_t>(z - z0) * static_cast<size_t>(W) + static_cast<size_t>(x - x0);
    };
    const size_t n = static_cast<size_t>(W) * static_cast<size_t>(D);
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int32_t> parent(n, -1);
    std::vector<uint8_t> done(n, 0);
    // Cost over open ground with straight steps of 1 and diagonals of sqrt(2): 5 by 3 cells gives
    // 8 - 0.586 * 3, about 6.24. It must not exceed the real cost, or A* could settle for a longer
    // path.
    auto heuristic = [&](int x, int z) {
        float dx = static_cast<float>(std::abs(x - gx)), dz = static_cast<float>(std::abs(z - gz));
        return (dx + dz) + (1.41421356f - 2.0f) * std::min(dx, dz);
    };
    // (f, h, cell) in a min-heap: ties fall the same way every run.
    using Node = std::tuple<float, float, size_t>;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
    const size_t start = index(sx, sz), target = index(gx, gz);
    cost[start] = 0;
    open.emplace(heuristic(sx, sz), heuristic(sx, sz), start);
    size_t best = start;
    float bestH = heuristic(sx, sz);
    int expanded = 0;
    bool found = false;
    // Straight steps come first and diagonals from index 4 on; the k >= 4 tests below rely on that
    // order.
    constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty() && expanded < kMaxExpanded) {
        auto [f, h, cur] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, so outdated entries are
        // skipped here.
        if (done[cur]) continue;
        done[cur] = 1;
        ++expanded;
        // Remembers the expanded cell closest to the goal, where the path ends if the goal is cut
        // off or the limit is hit.
        if (h < bestH) {
            bestH = h;
            best = cur;
        }
        if (cur == target) {
            found = true;
            best = cur;
            break;
        }
        const int cx = static_cast<int>(cur % static_cast<size_t>(W)) + x0;
        const int cz = static_cast<int>(cur / static_cast<size_t>(W)) + z0;
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + kDx[k], nz = cz + kDz[k];
            if (nx < x0 || nz < z0 || nx > x1 || nz > z1 || !CellOpen(nx, nz)) continue;
            // No cutting a corner of a closed cell.
            if (k >= 4 && (!CellOpen(cx + kDx[k], cz) || !CellOpen(cx, cz + kDz[k]))) continue;
            const size_t ni = index(nx, nz);
            const float g = cost[cur] + (k >= 4 ? 1.41421356f : 1.0f);
            if (done[ni] || g >= cost[ni]) continue;
            cost[ni] = g;
            parent[ni] = static_cast<int32_t>(cur);
            const float nh = heuristic(nx, nz);
            open.emplace(g + nh, nh, ni);
        }
    }
    std::vector<Vec3> cells;
    // Follows the parents back and leaves out the start, where the walker already is.
    for (int64_t c = static_cast<int64_t>(best); c >= 0 && static_cast<size_t>(c) != start;
         c = parent[static_cast<size_t>(c)]) {
        const int x = static_cast<int>(static_cast<size_t>(c) % static_cast<size_t>(W)) + x0;
        const int z = static_cast<int>(static_cast<size_t>(c) / static_cast<size_t>(W)) + z0;
        cells.push_back(CellCenter(x, z, from.y));
    }
    std::reverse(cells.begin(), cells.end());
    // The last centre gives way to the exact goal. The list is empty when start and target share a
    // cell, as when a closed goal was moved to the walker's own.
    if (found) {
        if (cells.empty()) cells.push_back(goal);
        else cells.back() = goal;
    }
    // Straighten: from each corner jump to the furthest cell in plain view.
    Vec3 at = from;
    size_t i = 0;
    while (i < cells.size()) {
        // If nothing farther is in view, cells[i] is taken without a test, so each round advances
        // and the loop ends.
        size_t j = std::min(cells.size() - 1, i + kMaxShortcut);
        while (j > i && !LineWalkable(at, cells[j])) --j;
        corners.push_back(cells[j]);
        at = cells[j];
        i = j + 1;
    }
    return found && reachable;
}

std::shared_ptr<const WalkGrid> WalkGrid::Shared(float floorY, float height, float radius) {
    struct Entry {
        float floorY, height, radius;
        uint64_t epoch;
        double builtAt;
        std::shared_ptr<const WalkGrid> grid;
    };
    // The cache has no lock, so calls must not overlap on different threads.
    static std::vector<Entry> cache;
    // Walkers of about the same size and floor share one grid.
    Band band;
    // Floor and height snap to halves and radius to tenths: 1.2, 1.8 and 0.34 become 1.0, 2.0 and
    // 0.3. Equal sizes round to identical floats, so the exact comparison below works.
    band.floorY = std::round(floorY * 2) / 2;
    band.height = std::round(height * 2) / 2;
    band.radius = std::round(radius * 10) / 10;
    const uint64_t epoch = PhysicsWorld::Get().staticEpoch();
    for (auto& e : cache) {
        if (e.floorY != band.floorY || e.height != band.height || e.radius != band.radius) continue;
        if (e.epoch == epoch) return e.grid;
        // Geometry that changes every frame (a shrinking zone wall) costs
        // one rebuild per half second, not one per walker per frame; a new
        // scene is rebuilt at once.
        const bool sameWorlds = (e.epoch >> 40) == (epoch >> 40);
        // A grid built at 10.0 still serves at 10.3 after a change and is replaced at 10.5. The
        // first time check forces a rebuild if the clock has gone back.
        if (sameWorlds && Time::time >= e.builtAt && Time::time - e.builtAt < 0.5) return e.grid;
        // Emptied here and erased after the loop, since erasing inside it would invalidate the
        // iteration.
        e = Entry{};
        break;
    }
    std::erase_if(cache, [](const Entry& e) { return !e.grid; });
    std::vector<Obstacle> obstacles;
    PhysicsWorld::Get().ForEachStaticBox([&](const PhysicsWorld::StaticBox& b) {
        obstacles.push_back({b.center, b.halfExtents, b.rotation});
    });
    auto grid = std::make_shared<const WalkGrid>(obstacles, band);
    cache.push_back({band.floorY, band.height, band.radius, epoch, Time::time, grid});
    // New grids go to the back, so the one built longest ago is dropped.
    if (cache.size() > 8) cache.erase(cache.begin());
    return grid;
}

}  // namespace ct
