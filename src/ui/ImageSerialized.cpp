/*
 * Fills in image and label references that were left unauthored by searching the object's
 * hierarchy, working on a copy so the authored component stays as it was.
 */
#include "ui/ImageSerialized.h"

#include "engine/GameObject.h"

namespace Tavro::UI {

ImageComp ImageSerialized::GetComponent() {
    ImageComp value = component;
    if (!value.image) value.image = GetComponentInChildren<Engine::Image>(true);
    return value;
}

TextComp TextSerialized::GetComponent() {
    TextComp value = component;
    if (!value.textLabel) value.textLabel = GetComponentInChildren<Engine::Text>(true);
    return value;
}

}  // namespace Tavro::UI
