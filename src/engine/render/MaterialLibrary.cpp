/*
 * Loads materials from JSON files and keeps them in a cache for the life of the program. Load
 * looks in the cache first and calls Read on a miss; Read turns every failure into a logged error
 * and a null result, which is cached like a success.
 */
#include "engine/render/MaterialLibrary.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "engine/Player.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A missing channel takes the fallback, while one of the wrong type throws to Read's handler.
// {"r": 0.5} therefore gives 0.5, 1, 1, 1.
float Channel(const nlohmann::ordered_json& color, const char* key, float fallback) {
    if (!color.contains(key)) return fallback;
    if (!color[key].is_number()) throw std::runtime_error(std::string("\"color.") + key + "\" is not a number");
    return color[key].get<float>();
}

std::shared_ptr<Material> Read(const std::string& root, const std::string& path) {
    const std::string file = root + "/" + path + ".mat.json";
    std::ifstream in(file);
    if (!in) {
        Log::Error("Material '" + file + "' not found");
        return nullptr;
    }
    // Parse errors, wrong types and the throws below all end in the one handler, so a partly
    // filled material never gets out.
    try {
        const auto json = nlohmann::ordered_json::parse(in);
        if (!json.is_object()) throw std::runtime_error("the file is not a JSON object");
        auto material = std::make_shared<Material>();
        // value() uses the path only when the key is absent; a name that is not a string throws.
        material->name = json.value("name", path);
        material->shaderName = json.value("shader", std::string("Standard"));
        if (json.contains("color")) {
            const auto& c = json["color"];
            if (!c.is_object()) throw std::runtime_error("\"color\" is not an object of r, g, b, a");
            material->color = Color{Channel(c, "r", 1.0f), Channel(c, "g", 1.0f), Channel(c, "b", 1.0f),
                                    Channel(c, "a", 1.0f)};
        }
        if (json.contains("texture")) {
            if (!json["texture"].is_string()) throw std::runtime_error("\"texture\" is not a path");
            material->texture = Texture::Load(root + "/" + json["texture"].get<std::string>());
        }
        return material;
    } catch (const std::exception& error) {
        Log::Error("Material '" + file + "' could not be read: " + error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    const std::string root = Player::Options().assetsRoot;
    // The line break keeps root and path apart, so "a" with "bc" and "ab" with "c" get different
    // keys.
    const std::string key = root + "\n" + std::string(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto material = Read(root, std::string(path));
    // Null is stored too, so a missing file is reported once and not looked for again, even if it
    // appears later.
    cache.emplace(key, material);
    return material;
}

}  // namespace Engine
