#pragma once
// The names a table of builders answers to, in the table's order: the
// shapes and pictures the scenes may ask for.
#include <string>
#include <vector>

namespace ct {

template <typename Table>
std::vector<std::string> TableKeys(const Table& table) {
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const auto& [name, _] : table) names.push_back(name);
    return names;
}

}  // namespace ct
