#pragma once
// Tag: interns tag names to numbers 1, 2, 3, ... in order of first request. Process-wide, shared by all worlds.

#include <string>
#include <unordered_map>

namespace Tavro::Ecs {

class Tag {
public:
    /// The number of `tagName`, registering it when new. Names compare exactly (case matters; "" is a name).
    [[nodiscard]] static int Hash(const std::string& tagName);
    /// The name holding `hash`; std::out_of_range for a number never handed out (0 included).
    [[nodiscard]] static const std::string& TagHashToTagName(int hash);
    /// Start-up hook: forgets every name; numbering starts at 1 again.
    static void Reset();

    static std::unordered_map<std::string, int> tagNameToTagHash;
    static std::unordered_map<int, std::string> tagHashToTagName;
    static int tagCounter;
};

}  // namespace Tavro::Ecs
