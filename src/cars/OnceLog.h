#pragma once
// Writes a warning the first time a line comes up: a bad value read every
// frame is reported once, not sixty times a second.
#include <set>
#include <string>

namespace ct {

class OnceLog {
public:
    void Warning(const std::string& line);

private:
    std::set<std::string> seen_;
};

}  // namespace ct
