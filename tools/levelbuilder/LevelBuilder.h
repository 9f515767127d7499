#pragma once
// LevelBuilder: writes the scene of a level description from the shared templates under assets/Resources/Level.

#include <string>

#include "levelbuilder/LevelDescription.h"

namespace LevelBuilder {

/// One template object as the builder copies it into a scene: its id, parent and in-template references moved up
/// by `base`.
void ShiftIds(Json& object, long long base);

/// Builds scene trees. The same description and templates always give the same bytes.
///
/// Layout: the grid lies in the world XY plane with its rows along +y, away from the hook; cell (x, y) is centred
/// at (x - (width - 1) / 2, y, 0). The hook rig stands at the follow row, the camera looks at the play window's
/// middle row from `cameraDistance` at `cameraPitch` degrees.
class SceneBuilder {
public:
    /// `assetsRoot`: the folder holding Resources/ (templates) and levels/palette.json.
    SceneBuilder(std::string assetsRoot, Palette palette);

    /// The scene tree; LevelError when a template cannot be read. Does not validate.
    [[nodiscard]] Json Build(const LevelDescription& level) const;
    /// The scene file text of Build.
    [[nodiscard]] std::string BuildText(const LevelDescription& level) const;

private:
    [[nodiscard]] Json LoadTemplate(const std::string& resourcePath) const;

    std::string assetsRoot_;
    Palette palette_;
};

}  // namespace LevelBuilder
