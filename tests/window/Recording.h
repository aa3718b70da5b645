#pragma once
// What SDL's disk audio driver wrote (SDL_AUDIODRIVER=disk,
// SDL_DISKAUDIOFILE=F: 44.1 kHz stereo signed 16-bit, as the game opens the
// device), read back for tests that judge the sound itself.
#include <filesystem>
#include <vector>

namespace ct::windowtest {

class Recording {
public:
    static constexpr int kRate = 44100;

    // Points SDL's audio at the disk driver writing `file`, for the next
    // window run; the destructor of the returned guard puts it back.
    struct DiskDriver {
        explicit DiskDriver(const std::filesystem::path& file);
        ~DiskDriver();
    };

    explicit Recording(const std::filesystem::path& file);
    double seconds() const;
    // The largest |sample| of either channel, 0..32768.
    int peak() const;
    // Of the two channels summed to one, between `from` and `to` seconds:
    float Rms(double from, double to) const;
    // The same of the signal's slope: noise and clatter weigh in it, a low
    // engine note hardly does.
    float EdgeRms(double from, double to) const;
    // The strongest repeating period, as a frequency between 30 and 400 Hz
    // (0 for silence): the engine note's fundamental.
    float Pitch(double from, double to) const;
    // The median of Pitch over quarter-second windows in [from, to).
    float MedianPitch(double from, double to) const;
    // The loudest EdgeRms over 50 ms windows in [from, to).
    float LoudestEdge(double from, double to) const;

private:
    size_t At(double seconds) const;
    std::vector<float> mono_;
    int peak_ = 0;
};

}  // namespace ct::windowtest
