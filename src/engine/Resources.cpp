/*
 * Turns a resource path into the root object of a template, building it from its prefab file on
 * first request and answering from a shared map while that object lives. Failed loads are not
 * cached, so the next call tries the file again.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"

namespace Engine {
namespace detail {

std::unordered_map<std::string, Ref<GameObject>>& TemplateCache() {
    static std::unordered_map<std::string, Ref<GameObject>> cache;
    return cache;
}

}  // namespace detail

GameObject* Resources::Load(std::string_view path) {
    auto& cache = detail::TemplateCache();
    std::string key(path);
    if (auto it = cache.find(key); it != cache.end())
        if (GameObject* cached = it->second.Get()) return cached;

    std::string display = "Resources/" + key + ".prefab.json";
    std::string full = detail::AssetsRoot() + "/" + display;
    if (!std::filesystem::is_regular_file(full)) return nullptr;
    std::vector<GameObject*> roots;
    try {
        roots = detail::SceneFile::Read(full, display)->Build(true);
    } catch (const detail::SceneFileError& error) {
        Log::Error(error.what());
        return nullptr;
    }
    if (roots.size() != 1) {
        Log::Error(display + ": a template needs exactly one root object (found " + std::to_string(roots.size()) +
                   ")");
        // DestroyNow is used because Destroy refuses templates.
        for (GameObject* root : roots) DestroyNow(root);
        return nullptr;
    }
    // Assignment also replaces an entry whose object has died, which the lookup above passes over.
    cache[key] = Ref<GameObject>(roots.front());
    return roots.front();
}

}  // namespace Engine
