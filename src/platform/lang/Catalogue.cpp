/*
 * Reads a compiled gettext catalogue into a map from source text to its translated forms. Load
 * fetches the bytes and puts the path before any error; Read empties the catalogue, checks the
 * data and stores the entries only once all of them have been read. Find and FindPlural return
 * pointers into that map, good until the next load, or null when there is no usable translation.
 */
#include "platform/lang/Catalogue.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace ct {
namespace {

constexpr uint32_t kMagic = 0x950412de;
// The same mark as seen when the file was written in the other byte order.
constexpr uint32_t kMagicSwapped = 0xde120495;

uint32_t Swap(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24); }

// Reads the words of the file in its own byte order; every offset and
// length is checked against the size before anything is read.
class Words {
public:
    Words(const std::string& b, bool swapped) : b_(b), swapped_(swapped) {}
    bool At(size_t offset, uint32_t& out) const {
        // Subtracting after the first test cannot wrap, whereas offset + 4 could for a huge
        // offset.
        if (offset > b_.size() || b_.size() - offset < 4) return false;
        std::memcpy(&out, b_.data() + offset, 4);
        if (swapped_) out = Swap(out);
        return true;
    }
    // The string whose (length, offset) pair sits at `entry`.
    bool String(size_t entry, std::string& out) const {
        uint32_t len = 0, off = 0;
        if (!At(entry, len) || !At(entry + 4, off)) return false;
        if (off > b_.size() || b_.size() - off < static_cast<size_t>(len)) return false;
        out.assign(b_.data() + off, len);
        return true;
    }

private:
    // A reference, so the bytes must outlive this object.
    const std::string& b_;
    bool swapped_;
};

// Always gives at least one part: "a\0b" becomes {"a", "b"} and an empty string becomes {""}.
std::vector<std::string> SplitNul(const std::string& s) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t nul; (nul = s.find('\0', start)) != std::string::npos; start = nul + 1)
        parts.push_back(s.substr(start, nul - start));
    parts.push_back(s.substr(start));
    return parts;
}

}  // namespace

bool Catalogue::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *this = Catalogue{};
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (Read(bytes.str(), error)) return true;
    error = file.string() + ": " + error;
    return false;
}

bool Catalogue::Read(const std::string& bytes, std::string& error) {
    *this = Catalogue{};
    uint32_t magic = 0;
    // Input shorter than four bytes leaves magic at 0, which the next test rejects.
    if (bytes.size() >= 4) std::memcpy(&magic, bytes.data(), 4);
    if (magic != kMagic && magic != kMagicSwapped) {
        error = "not a gettext catalogue";
        return false;
    }
    const Words w(bytes, magic == kMagicSwapped);
    uint32_t count = 0, ids = 0, strs = 0;
    if (!w.At(8, count) || !w.At(12, ids) || !w.At(16, strs)) {
        error = "the header is cut short";
        return false;
    }
    std::unordered_map<std::string, std::vector<std::string>> entries;
    for (uint32_t i = 0; i < count; ++i) {
        std::string id, str;
        // Each table row is 8 bytes, a length and an offset; row i of both tables belongs to the
        // same entry.
        if (!w.String(ids + size_t{i} * 8, id) || !w.String(strs + size_t{i} * 8, str)) {
            error = "entry " + std::to_string(i) + " lies outside the file";
            return false;
        }
        if (id.empty()) {
            // The header: only its plural rule matters here.
            const size_t at = str.find("Plural-Forms:");
            // Without a line end the count is larger than the text left, and substr takes the
            // rest.
            if (at != std::string::npos) plural_.Parse(str.substr(at, str.find('\n', at) - at));
            continue;
        }
        // A plural entry's id keeps its inner NUL, which is the key FindPlural builds. A repeated
        // id keeps the last translation.
        entries[id] = SplitNul(str);
    }
    entries_ = std::move(entries);
    return true;
}

std::vector<std::string> Catalogue::Translations() const {
    std::vector<std::string> all;
    for (const auto& [id, forms] : entries_) all.insert(all.end(), forms.begin(), forms.end());
    return all;
}

const std::string* Catalogue::Find(const std::string& id) const {
    auto it = entries_.find(id);
    // An empty translation counts as missing.
    if (it == entries_.end() || it->second.empty() || it->second[0].empty()) return nullptr;
    return &it->second[0];
}

const std::string* Catalogue::FindPlural(const std::string& one, const std::string& many, uint64_t n) const {
    std::string key = one;
    // Appended as a char, since a "\0" literal would add nothing.
    key += '\0';
    key += many;
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const auto form = static_cast<size_t>(plural_.FormFor(n));
    // With two forms stored, a plural rule that picks form 2 gives null instead of reading past
    // the end.
    if (form >= it->second.size() || it->second[form].empty()) return nullptr;
    return &it->second[form];
}

}  // namespace ct
