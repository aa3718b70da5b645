/*
 * Names, stores, thins out and lists the replay files of one folder, and hashes a course so that a
 * changed one can be told. The kind and course of a run are part of its file name, so Keep finds
 * the older runs of a course, and Best its best run, without opening the others.
 */
#include "stunt/replay/ReplayLibrary.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <system_error>

#include "platform/core/DataDir.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ct {
namespace {

constexpr char kFolder[] = "replays";

// Course 0 of the stunts gives "stunt-01-". The clamp keeps the number at two digits, so the
// prefix of one course is never the start of another's.
std::string Prefix(const ReplayFile& run) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d-", run.kind == ReplayFile::Kind::Story ? "story" : "stunt",
                  std::clamp(run.course + 1, 0, 99));
    return buf;
}

bool IsReplay(const std::filesystem::path& p) { return p.extension() == ReplayFile::kExtension; }
bool IsBest(const std::filesystem::path& p) { return p.stem().string().ends_with("-best"); }

// Takes the four bytes lowest first, one FNV-1a step each, so the order of the calls counts as
// well as the values.
void Mix(uint32_t& h, uint32_t v) {
    for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 0xffu)) * 16777619u;
}
// Hashes the exact bits, with no tolerance: the smallest move of a piece gives another hash.
void Mix(uint32_t& h, float f) { Mix(h, std::bit_cast<uint32_t>(f)); }
void Mix(uint32_t& h, const Transform& t) {
    const Vec3 p = t.position(), s = t.localScale();
    const Quat q = t.rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) Mix(h, f);
}
// Goes depth first through names, active flags and transforms, so renaming, hiding or reordering
// pieces changes the hash. Meshes and materials do not enter it.
void MixTree(uint32_t& h, const GameObject& go) {
    for (char c : go.name()) Mix(h, static_cast<uint32_t>(static_cast<unsigned char>(c)));
    Mix(h, go.activeSelf() ? 1u : 0u);
    Mix(h, go.transform());
    for (const auto& child : go.children()) MixTree(h, *child);
}

}  // namespace

std::filesystem::path ReplayLibrary::Folder() { return DataDir() / kFolder; }

std::filesystem::path ReplayLibrary::BestFile(const ReplayFile& run) {
    return Folder() / (Prefix(run) + "best" + ReplayFile::kExtension);
}

std::filesystem::path ReplayLibrary::RunFile(const ReplayFile& run) {
    return Folder() / (Prefix(run) + std::to_string(run.recordedAt) + ReplayFile::kExtension);
}

bool ReplayLibrary::Keep(const ReplayFile& run, bool best, std::string& error) {
    // Two runs ended in the same millisecond (quick restarts, the
    // autopilot) keep a name each.
    ReplayFile named = run;
    // If the name for 1000 is taken, 1001 is tried, and so on. The change is made to the copy, so
    // the best file keeps the run's own time.
    std::error_code ec;
    while (std::filesystem::exists(RunFile(named), ec)) ++named.recordedAt;
    if (!named.Save(RunFile(named), error)) return false;
    // A second, separate file, replacing the former best; thinning out the numbered runs below
    // never touches it.
    if (best && !run.Save(BestFile(run), error)) return false;
    // The latest runs of this course, newest first (the names end in the
    // time they were recorded, all of the same width for a long while).
    std::vector<std::filesystem::path> runs;
    const std::string prefix = Prefix(run);
    for (const auto& e : std::filesystem::directory_iterator(Folder(), ec))
        if (IsReplay(e.path()) && !IsBest(e.path()) && e.path().filename().string().starts_with(prefix))
            runs.push_back(e.path());
    std::sort(runs.begin(), runs.end(), std::greater<>());
    // Does nothing until there are more than `kLatestKept` runs. A file that cannot be removed is
    // passed over and met again at the next Keep.
    for (size_t i = kLatestKept; i < runs.size(); ++i) std::filesystem::remove(runs[i], ec);
    return true;
}

std::optional<ReplayFile> ReplayLibrary::Best(int course, std::string& error) {
    ReplayFile key;
    key.course = course;
    const std::filesystem::path file = BestFile(key);
    std::error_code ec;
    // No best yet leaves `error` untouched, which tells it apart from a file that exists but
    // cannot be loaded.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    return ReplayFile::Load(file, error);
}

std::vector<ReplayLibrary::Entry> ReplayLibrary::List() {
    std::vector<Entry> out;
    std::error_code ec;
    // With `ec` given, a missing folder yields an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) {
        if (!IsReplay(e.path())) continue;
        Entry entry{e.path(), std::nullopt, {}, IsBest(e.path())};
        // A file that fails to load is still listed, without a run and with the reason in
        // `problem`.
        entry.run = ReplayFile::Load(e.path(), entry.problem);
        out.push_back(std::move(entry));
    }
    // Best runs come first, then names in descending order, which puts stunts before stories and
    // higher courses before lower ones.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.best != b.best) return a.best;
        return a.file.filename() > b.file.filename();
    });
    return out;
}

uint32_t ReplayLibrary::CourseHash(const GameObject& course, const Transform& start) {
    uint32_t h = 2166136261u;
    MixTree(h, course);
    // The start point is mixed in after the course, so moving it alone also changes the hash.
    Mix(h, start);
    return h;
}

}  // namespace ct
