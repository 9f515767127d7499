#include "ui/ImageSystem.h"

#include "ui/ImageComponents.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

void ImageSystem::HandleUIStateChanges() {
    Q().Include<UIStateChangedComp>().For(
        [](UIStateComp& ui, ImageSpriteSwapperComp& swapper, ImageComp& image) {
            const auto index = static_cast<std::size_t>(ui.state);
            // A negative state converts to a huge index and fails like any other missing entry.
            image.image->sprite = swapper.sprites.at(index);
            if (!swapper.colors.empty()) image.image->color = swapper.colors.at(index);
        });
}

}  // namespace Tavro::UI
