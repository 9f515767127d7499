/*
 * Keeps one process-wide MSAA sample count, clamped to 0 to 16 when set.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

namespace Engine {
namespace {
int msaaSamples = 0;
}

void Graphics::SetMsaaSamples(int samples) { msaaSamples = std::clamp(samples, 0, 16); }
int Graphics::MsaaSamples() noexcept { return msaaSamples; }

}  // namespace Engine
