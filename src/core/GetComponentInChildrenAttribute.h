#pragma once
// GetComponentInChildrenAttribute: tells the authoring editor to fill a field from a component in the children.

namespace Tavro::Core {

/// Declared beside the field it marks, naming it:
///     Engine::Ref<Engine::MeshRenderer> renderer;
///     static constexpr Core::GetComponentInChildrenAttribute rendererFill{"renderer"};
/// Only the editor's tooling reads it; nothing does at run time.
struct GetComponentInChildrenAttribute {
    const char* fieldName = nullptr;
};

}  // namespace Tavro::Core
