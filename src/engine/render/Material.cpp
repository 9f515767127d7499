/*
 * Stores material properties by integer id. The "_Color" id is routed to the public color field,
 * while other colours and all floats live in two separate lists. Setters overwrite an existing
 * entry or append one, so they keep each id at most once per list.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace Engine {
namespace {

int ColorId() {
    // Looked up on the first call and reused afterwards.
    static const int id = Shader::PropertyId("_Color");
    return id;
}

int MainTexId() {
    static const int id = Shader::PropertyId("_MainTex");
    return id;
}

// The returned pointer leads into the vector and is valid only until an entry is added.
template <class T>
T* Find(std::vector<std::pair<int, T>>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
    return it == list.end() ? nullptr : &it->second;
}

template <class T>
const T* Find(const std::vector<std::pair<int, T>>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
    return it == list.end() ? nullptr : &it->second;
}

}  // namespace

Material::Material(Color c, std::string shader) : shaderName(std::move(shader)), color(c) {}

void Material::SetColor(int propertyId, Color value) {
    if (propertyId == ColorId()) {
        color = value;
    } else if (Color* existing = Find(colors, propertyId)) {
        *existing = value;
    } else {
        colors.emplace_back(propertyId, value);
    }
}

Color Material::GetColor(int propertyId) const {
    if (propertyId == ColorId()) return color;
    const Color* existing = Find(colors, propertyId);
    return existing ? *existing : Color::white;
}

void Material::SetFloat(int propertyId, float value) {
    // Floats have no special ids: a float set under "_Color" lands in this list and leaves the
    // color field alone.
    if (float* existing = Find(floats, propertyId)) {
        *existing = value;
    } else {
        floats.emplace_back(propertyId, value);
    }
}

float Material::GetFloat(int propertyId) const {
    const float* existing = Find(floats, propertyId);
    return existing ? *existing : 0.0f;
}

bool Material::HasProperty(int propertyId) const {
    if (propertyId == ColorId()) return true;
    // Only the texture field answers for "_MainTex"; a colour or float stored under that id does
    // not count.
    if (propertyId == MainTexId()) return texture != nullptr;
    return Find(colors, propertyId) != nullptr || Find(floats, propertyId) != nullptr;
}

}  // namespace Engine
