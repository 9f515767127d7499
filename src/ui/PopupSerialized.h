#pragma once
// Authoring forms of popups.

#include <vector>

#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ui/PopupComponents.h"

namespace Tavro::UI {

/// Close-button entities authored as objects; canvas and raycaster, when not authored, are the first on the
/// object or its children. The stack index is given by the Assign hook, not authored.
class PopupSerialized : public EcsOrvex::SerializedComponent<PopupComp> {
public:
    std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> closeButtonEntityList;

    PopupComp GetComponent() override;
    TAVRO_SERIALIZED(PopupSerialized, closeButtonEntityList)
};

/// Plays the reveal animation at binding; the animator, when not authored, is the first on the object or its
/// children.
class PopupAnimationSerialized : public EcsOrvex::SerializedComponent<PopupAnimationComp> {
public:
    PopupAnimationComp GetComponent() override;
    TAVRO_SERIALIZED(PopupAnimationSerialized)
};

}  // namespace Tavro::UI
