#pragma once
// What an ad request may carry. The game sends every request empty: no
// keywords, no targeting, no test devices.
#include <string>
#include <vector>

namespace ct {

struct AdServiceRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

}  // namespace ct
