#pragma once
// One recorded drive: where it started (scene, course, car, handling), the
// frame times it ran with, what the player's car drove with in each fixed
// step, a coarse track of poses for the ghost car, and how it ended. A
// drive is its inputs: played from the same start with the same frames, the
// fixed steps are the same and so is the end, bit for bit.
//
// On disk: a small versioned binary file, little-endian, runs of equal
// frames and steps folded into one record, a checksum at the end. Reading
// refuses a file that is short, damaged, of another version or not a
// replay at all, with the reason; it never trusts a count it has not
// checked against the bytes there are.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace ct {

struct Pose {
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose&) const = default;
};

struct ReplayFile {
    static constexpr uint32_t kVersion = 1;
    static constexpr char kExtension[] = ".ctreplay";
    // A ghost pose every this many fixed steps (0.1 s).
    static constexpr int kPoseEvery = 5;
    // The longest run kept: past an hour at 144 frames a second. A count
    // beyond these is refused before anything is built for it, so a few
    // bytes can never ask the reader for gigabytes.
    static constexpr uint64_t kMaxFrames = 600'000;
    static constexpr uint64_t kMaxSteps = 600'000;

    enum class Kind : uint8_t { Stunt = 0, Story = 1 };
    enum class Outcome : uint8_t { Unfinished = 0, Finished = 1, Failed = 2 };

    Kind kind = Kind::Stunt;
    std::string scene;
    int32_t course = 0;  // stunt: the course, 0-based; story: the mission number
    int32_t carBrand = 0, carVariant = 0, carGarage = 0;
    int32_t preset = 0;
    uint32_t courseHash = 0;  // what the course looked like; a changed course refuses the file
    double startAccumulator = 0;
    int64_t recordedAt = 0;        // ms since 1970
    std::vector<float> frames;     // scaled frame time of each frame from the scene start
    std::vector<DriveStep> steps;  // one per fixed step
    std::vector<Pose> track;       // every kPoseEvery steps of the last attempt
    // Frames (indices into `frames`) at whose update the player restarted
    // at once: the run timed is the attempt after the last of them, and a
    // replay drives the attempts before it too, as the physics saw them.
    std::vector<uint32_t> restarts;
    Outcome outcome = Outcome::Unfinished;
    float seconds = 0;  // the run's clock at the end
    Pose end;

    std::vector<uint8_t> Serialize() const;
    // The file, or nothing and why not.
    static std::optional<ReplayFile> Parse(std::span<const uint8_t> bytes, std::string& reason);

    // Written beside and renamed into place, so a crash leaves the old file
    // or the new one, never half of one.
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // Errors name the file and the reason.
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string& error);

    // The ghost's pose `seconds` into the run (between track samples).
    Pose PoseAt(double seconds) const;
};

}  // namespace ct
