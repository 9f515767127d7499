#pragma once
// Authoring forms of the state-driven looks.

#include "bridge/SerializedComponent.h"
#include "ui/ImageComponents.h"

namespace Tavro::UI {

/// The authored image, else the first image on the object or its children.
class ImageSerialized : public EcsOrvex::SerializedComponent<ImageComp> {
public:
    ImageComp GetComponent() override;
    TAVRO_SERIALIZED(ImageSerialized)
};

class ImageSpriteSwapperSerialized : public EcsOrvex::SerializedComponent<ImageSpriteSwapperComp> {
public:
    TAVRO_SERIALIZED(ImageSpriteSwapperSerialized)
};

class GameObjectActiveToggleSerialized : public EcsOrvex::SerializedComponent<GameObjectActiveToggleComp> {
public:
    TAVRO_SERIALIZED(GameObjectActiveToggleSerialized)
};

/// The authored label, else the first text on the object or its children.
class TextSerialized : public EcsOrvex::SerializedComponent<TextComp> {
public:
    TextComp GetComponent() override;
    TAVRO_SERIALIZED(TextSerialized)
};

}  // namespace Tavro::UI
