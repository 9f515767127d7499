/*
 * Numbers tag names through two maps kept as inverses of each other and a counter holding the next
 * free number.
 */
#include "ecs/Tag.h"

#include <stdexcept>

namespace Tavro::Ecs {

std::unordered_map<std::string, int> Tag::tagNameToTagHash;
std::unordered_map<int, std::string> Tag::tagHashToTagName;
int Tag::tagCounter = 1;

int Tag::Hash(const std::string& tagName) {
    if (auto it = tagNameToTagHash.find(tagName); it != tagNameToTagHash.end()) return it->second;
    // With the counter at 1, a new name gets 1 and the counter moves to 2; asking again finds 1 in
    // the map.
    const int n = tagCounter;
    tagNameToTagHash.emplace(tagName, n);
    tagHashToTagName.emplace(n, tagName);
    tagCounter = n + 1;
    return n;
}

const std::string& Tag::TagHashToTagName(int hash) {
    auto it = tagHashToTagName.find(hash);
    if (it == tagHashToTagName.end())
        throw std::out_of_range("The given key '" + std::to_string(hash) + "' was not present in the dictionary.");
    return it->second;
}

void Tag::Reset() {
    tagCounter = 1;
    tagNameToTagHash.clear();
    tagHashToTagName.clear();
}

}  // namespace Tavro::Ecs
