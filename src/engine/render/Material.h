#pragma once
// What a mesh is drawn with: a colour, an optional texture and the name of the shader that draws them.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class Texture;

/// Plain value: copies share the texture (textures are immutable once shared), not the property values.
/// The built-in shader reads `color` ("_Color") and `texture` ("_MainTex"); other named properties are kept for
/// the game's code and not drawn. Main thread only.
class Material {
public:
    Material() = default;
    explicit Material(Color color, std::string shaderName = "Standard");

    std::string name;
    std::string shaderName = "Standard";
    Color color = Color::white;
    /// Optional; null draws the colour alone.
    std::shared_ptr<Texture> texture;

    /// "_Color" writes `color`; any other id is stored as a named colour.
    void SetColor(int propertyId, Color value);
    /// The colour of a property; white when the material has none of that id.
    [[nodiscard]] Color GetColor(int propertyId) const;
    void SetFloat(int propertyId, float value);
    /// 0 when the material has no float of that id.
    [[nodiscard]] float GetFloat(int propertyId) const;
    [[nodiscard]] bool HasProperty(int propertyId) const;

private:
    // Few properties per material: a flat list beats a map.
    std::vector<std::pair<int, Color>> colors;
    std::vector<std::pair<int, float>> floats;
};

}  // namespace Engine
