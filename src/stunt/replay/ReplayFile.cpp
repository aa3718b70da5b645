/*
 * Turns a recorded drive into a checksummed run of bytes and back, keeps it on disk and samples
 * its track of poses. Serialize and Parse go through the same fields in the same order, one with
 * Writer and the other with Reader, so a change of layout must be made in both and needs a new
 * `kVersion`. Reader's calls return false on failure and are chained with &&, so the first problem
 * ends the parse and its reason reaches the caller. Load adds the file's name to that reason.
 */
#include "stunt/replay/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

namespace ct {
namespace {

constexpr char kMagic[8] = {'C', 'T', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kMaxScene = 64;
// 64 MiB. Load checks the size against this before it allocates a buffer of that size.
constexpr size_t kMaxFile = 64u << 20;

// 32-bit FNV-1a; the multiplication is meant to wrap. It detects accidental damage.
uint32_t Fnv1a(std::span<const uint8_t> bytes) {
    uint32_t h = 2166136261u;
    for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

// Appends values to `out`. Signed and floating values go through an unsigned type of the same
// width, so their exact bits are kept, as a bit-for-bit replay needs.
class Writer {
public:
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) { Raw(v); }
    void U32(uint32_t v) { Raw(v); }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { Raw(static_cast<uint64_t>(v)); }
    void F32(float v) { Raw(std::bit_cast<uint32_t>(v)); }
    void F64(double v) { Raw(std::bit_cast<uint64_t>(v)); }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void PoseOut(const Pose& p) {
        for (float f :
             {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w})
            F32(f);
    }
    std::vector<uint8_t> out;

private:
    template <class T>
    void Raw(T v) {
        // Lowest byte first by shifting, whatever the machine's own order: 0x0102 is written as 02
        // 01.
        for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// A cursor over borrowed bytes, which must outlive it. `pos_` moves only after Need has agreed, so
// it never passes the end and the subtraction `size - pos_` cannot wrap.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
    bool U8(uint8_t& v) { return Raw(v); }
    bool U16(uint16_t& v) { return Raw(v); }
    bool U32(uint32_t& v) { return Raw(v); }
    bool I32(int32_t& v) {
        uint32_t u = 0;
        if (!Raw(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool I64(int64_t& v) {
        uint64_t u = 0;
        if (!Raw(u)) return false;
        v = static_cast<int64_t>(u);
        return true;
    }
    // Only finite numbers: a NaN or infinity fed to the physics would not
    // be the run that was recorded.
    bool F32(float& v) {
        uint32_t u = 0;
        if (!Raw(u)) return false;
        v = std::bit_cast<float>(u);
        return Finite(std::isfinite(v));
    }
    bool F64(double& v) {
        uint64_t u = 0;
        if (!Raw(u)) return false;
        v = std::bit_cast<double>(u);
        return Finite(std::isfinite(v));
    }
    bool Text(std::string& s, size_t max) {
        uint16_t n = 0;
        if (!U16(n)) return false;
        // Refused rather than cut, as Serialize never writes a name longer than the limit.
        if (n > max) return Fail("a name of " + std::to_string(n) + " bytes (at most " + std::to_string(max) + ")");
        if (!Need(n)) return false;
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    bool PoseIn(Pose& p) {
        return F32(p.position.x) && F32(p.position.y) && F32(p.position.z) && F32(p.rotation.x) && F32(p.rotation.y) &&
               F32(p.rotation.z) && F32(p.rotation.w);
    }
    // A count of records of `recordSize` bytes each: no more than the bytes
    // left could hold.
    bool Count(uint32_t& n, size_t recordSize) {
        if (!U32(n)) return false;
        // Multiplied in 64 bits so that a huge count cannot wrap to a small one: 2^30 records of 4
        // bytes make 2^32, which would be 0 in 32 bits. Callers may therefore resize to `n`
        // straight after.
        if (static_cast<uint64_t>(n) * recordSize > bytes_.size() - pos_) return Short();
        return true;
    }
    // The first reason wins, since it is the closest to the cause. The result is false every time,
    // so a caller can return it directly.
    bool Fail(std::string why) {
        if (reason.empty()) reason = std::move(why);
        return false;
    }
    size_t pos() const { return pos_; }
    std::string reason;

private:
    bool Finite(bool ok) { return ok || Fail("a number that is not finite at byte " + std::to_string(pos_ - 4)); }
    bool Short() { return Fail("truncated: it ends inside its data (" + std::to_string(bytes_.size()) + " bytes)"); }
    bool Need(size_t n) { return n <= bytes_.size() - pos_ || Short(); }
    template <class T>
    bool Raw(T& v) {
        if (!Need(sizeof(T))) return false;
        v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(bytes_[pos_ + i]) << (8 * i));
        pos_ += sizeof(T);
        return true;
    }
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Runs of equal values, each as (repeat, value).
template <class T, class Put>
void WriteRuns(Writer& w, const std::vector<T>& values, Put put) {
    std::vector<std::pair<uint32_t, T>> runs;
    for (const T& v : values) {
        // Frame times 0.02, 0.02, 0.02, 0.01 become two runs, (3, 0.02) and (1, 0.01). A repeat
        // count that is full starts a new run instead of wrapping to 0.
        if (!runs.empty() && runs.back().second == v && runs.back().first < UINT32_MAX) ++runs.back().first;
        else runs.push_back({1, v});
    }
    w.U32(static_cast<uint32_t>(runs.size()));
    for (const auto& [n, v] : runs) {
        w.U32(n);
        put(v);
    }
}

template <class T, class Get>
bool ReadRuns(Reader& r, std::vector<T>& values, size_t recordSize, uint64_t max, const char* what, Get get) {
    uint32_t runs = 0;
    // Each run takes 4 bytes for its repeat count plus the value: 8 for a frame, 21 for a step.
    if (!r.Count(runs, 4 + recordSize)) return false;
    for (uint32_t i = 0; i < runs; ++i) {
        uint32_t n = 0;
        T v{};
        if (!r.U32(n) || !get(v)) return false;
        // WriteRuns starts each run at 1, so a 0 cannot come from it.
        if (n == 0) return r.Fail(std::string("an empty run of ") + what);
        // Count bounds only the number of runs, while a single run of a few bytes can claim four
        // billion values. The total is therefore checked before the insert, not after.
        if (values.size() + n > max) return r.Fail(std::string("more ") + what + " than any run has");
        values.insert(values.end(), n, v);
    }
    return true;
}

bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

bool ReadStep(Reader& r, DriveStep& s) {
    uint8_t hb = 0;
    if (!r.F32(s.throttle) || !r.F32(s.brake) || !r.F32(s.steer) || !r.F32(s.sensitivity) || !r.U8(hb)) return false;
    // The handbrake byte must be exactly 0 or 1, and steering is the one input that may be
    // negative.
    if (!Within(s.throttle, 0, 1) || !Within(s.brake, 0, 1) || !Within(s.steer, -1, 1) ||
        !Within(s.sensitivity, 0, 10) || hb > 1)
        return r.Fail("a drive step out of range");
    s.handbrake = hb != 0;
    return true;
}

}  // namespace

std::vector<uint8_t> ReplayFile::Serialize() const {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.U32(kVersion);
    w.U8(static_cast<uint8_t>(kind));
    // The length and the bytes use the same cap, so a name over 64 bytes is cut and the fields
    // after it still line up.
    w.U16(static_cast<uint16_t>(std::min(scene.size(), kMaxScene)));
    w.Bytes(scene.data(), std::min(scene.size(), kMaxScene));
    for (int32_t v : {course, carBrand, carVariant, carGarage, preset}) w.I32(v);
    w.U32(courseHash);
    w.F64(startAccumulator);
    w.I64(recordedAt);
    WriteRuns(w, frames, [&](float f) { w.F32(f); });
    // A step is four floats and a byte, the 17 bytes that Parse passes to ReadRuns as the record
    // size.
    WriteRuns(w, steps, [&](const DriveStep& s) {
        for (float f : {s.throttle, s.brake, s.steer, s.sensitivity}) w.F32(f);
        w.U8(s.handbrake ? 1 : 0);
    });
    w.U32(static_cast<uint32_t>(restarts.size()));
    for (uint32_t r : restarts) w.U32(r);
    w.U32(static_cast<uint32_t>(track.size()));
    for (const Pose& p : track) w.PoseOut(p);
    w.U8(static_cast<uint8_t>(outcome));
    w.F32(seconds);
    w.PoseOut(end);
    // The hash is worked out before its own four bytes are appended, so it covers everything ahead
    // of it, the magic included.
    w.U32(Fnv1a(w.out));
    return std::move(w.out);
}

std::optional<ReplayFile> ReplayFile::Parse(std::span<const uint8_t> bytes, std::string& reason) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        reason = "not a replay file";
        return std::nullopt;
    }
    Reader r(bytes.subspan(sizeof kMagic));
    uint32_t version = 0;
    if (!r.U32(version)) {
        reason = r.reason;
        return std::nullopt;
    }
    // Decided before any further field is read, because another version may lay out the rest
    // differently.
    if (version != kVersion) {
        reason = "version " + std::to_string(version) + "; this game reads version " + std::to_string(kVersion);
        return std::nullopt;
    }
    // At least 16 bytes: the magic (8), the version (4) and the checksum (4).
    if (bytes.size() < sizeof kMagic + 8) {
        reason = "truncated: no checksum";
        return std::nullopt;
    }
    ReplayFile f;
    uint8_t kind = 0, outcome = 0;
    uint32_t poses = 0, restarts = 0, sum = 0;
    // The && chain reads the fields strictly in file order and stops at the first failure. The
    // lambdas called on the spot let the two plain lists be read by loops inside that chain.
    const bool ok =
        r.U8(kind) && (kind <= 1 || r.Fail("an unknown kind of run")) && r.Text(f.scene, kMaxScene) &&
        r.I32(f.course) && r.I32(f.carBrand) && r.I32(f.carVariant) && r.I32(f.carGarage) && r.I32(f.preset) &&
        r.U32(f.courseHash) && r.F64(f.startAccumulator) && r.I64(f.recordedAt) &&
        ReadRuns(r, f.frames, 4, ReplayFile::kMaxFrames, "frames",
                 [&](float& v) { return r.F32(v) && (Within(v, 0, 1) || r.Fail("a frame time out of range")); }) &&
        ReadRuns(r, f.steps, 17, ReplayFile::kMaxSteps, "steps", [&](DriveStep& s) { return ReadStep(r, s); }) &&
        r.Count(restarts, 4) &&
        [&] {
            f.restarts.resize(restarts);
            uint32_t last = 0;
            for (uint32_t& frame : f.restarts) {
                if (!r.U32(frame)) return false;
                // Restarts may repeat a frame but not go back, and each must index a frame that
                // was read; a run without frames can have none.
                if (frame < last || frame >= f.frames.size()) return r.Fail("a restart outside the run's frames");
                last = frame;
            }
            return true;
        }() &&
        r.Count(poses, 28) &&
        [&] {
            // Count has just matched this number against 28 bytes a pose, seven floats of 4.
            f.track.resize(poses);
            for (Pose& p : f.track)
                if (!r.PoseIn(p)) return false;
            return true;
        }() &&
        r.U8(outcome) && (outcome <= 2 || r.Fail("an unknown ending")) && r.F32(f.seconds) && r.PoseIn(f.end) &&
        r.U32(sum);
    if (!ok) {
        reason = r.reason;
        return std::nullopt;
    }
    // Reader started after the magic, so its size is added back. The data must end exactly here,
    // as the last four bytes used are the checksum.
    const size_t used = sizeof kMagic + r.pos();
    if (used != bytes.size()) {
        reason = std::to_string(bytes.size() - used) + " bytes after the end of the replay";
        return std::nullopt;
    }
    // Leaves out the stored sum itself, to hash the same bytes as Serialize did.
    if (sum != Fnv1a(bytes.first(used - 4))) {
        reason = "damaged: the checksum does not match";
        return std::nullopt;
    }
    // The casts hold because the chain above let through only 0 to 1 for the kind and 0 to 2 for
    // the outcome.
    f.kind = static_cast<Kind>(kind);
    f.outcome = static_cast<Outcome>(outcome);
    return f;
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    const std::vector<uint8_t> bytes = Serialize();
    // A failure to make the folder is not reported here; it shows as a failed write just below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for a file
        // still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out buffered write errors, such as a full disk, while they can still be
        // reported; the destructor would swallow them.
        if (!out.flush()) {
            error = "replay " + file.string() + ": cannot be written";
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "replay " + file.string() + ": cannot be written (" + ec.message() + ")";
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        error = "replay " + file.string() + ": no such file";
        return std::nullopt;
    }
    if (size > kMaxFile) {
        error = "replay " + file.string() + ": " + std::to_string(size) + " bytes, far larger than any replay";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Fails too if the file has shrunk since its size was taken. An empty file gets through and is
    // refused by Parse.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "replay " + file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::string reason;
    std::optional<ReplayFile> f = Parse(bytes, reason);
    if (!f) error = "replay " + file.string() + ": " + reason;
    return f;
}

Pose ReplayFile::PoseAt(double seconds) const {
    // Without a track the ghost simply stands where the run ended.
    if (track.empty()) return end;
    // Samples lie 0.02 * 5 = 0.1 s apart. At 0.25 s `at` is 2.5, so the pose is halfway between
    // samples 2 and 3. Negative times count as 0.
    const double at = std::max(0.0, seconds) / (0.02 * kPoseEvery);
    const size_t i = static_cast<size_t>(at);
    // From the last sample on, the pose stays there; this also makes sure that sample `i + 1`
    // exists below.
    if (i + 1 >= track.size()) return track.back();
    const float t = static_cast<float>(at - static_cast<double>(i));
    const Pose& a = track[i];
    const Pose& b = track[i + 1];
    return {Lerp(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t)};
}

}  // namespace ct
