#pragma once
// Engine-internal: the OpenGL 3.3 core entry points, linked from the system's GL library. Include only from
// src/engine .cpp files.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/platform/PlatformError.h"

namespace Engine::Gl {

/// Throws PlatformError naming the call when the GL error flag is set; clears every pending flag.
inline void Check(std::string_view what) {
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) return;
    while (glGetError() != GL_NO_ERROR) {
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(first));
    throw PlatformError(std::string(what) + " failed: GL error " + code);
}

}  // namespace Engine::Gl
