#include "engine/Memory.h"

namespace Engine {

void Memory::Collect() noexcept {}

}  // namespace Engine
