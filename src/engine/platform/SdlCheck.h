#pragma once
// Engine-internal: the one place that turns SDL's failure codes into exceptions. Include only from .cpp files.

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/platform/PlatformError.h"

namespace Engine::Sdl {

/// Throws PlatformError "<what> failed: <SDL_GetError()>", reading the error text at once.
[[noreturn]] inline void Fail(std::string_view what) {
    throw PlatformError(std::string(what) + " failed: " + SDL_GetError());
}

/// For SDL calls that return a negative value on failure.
inline void Check(int result, std::string_view what) {
    if (result < 0) Fail(what);
}

/// For SDL calls that return NULL on failure; returns the pointer otherwise.
template <class T>
[[nodiscard]] T* CheckPointer(T* pointer, std::string_view what) {
    if (pointer == nullptr) Fail(what);
    return pointer;
}

}  // namespace Engine::Sdl
