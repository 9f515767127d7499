#pragma once

namespace Engine {

/// Memory hooks the game calls. There is no garbage collector here, so Collect does nothing; it stays a call so
/// the game's flow (the scene loader collects after a load) reads as written.
class Memory {
public:
    static void Collect() noexcept;
};

}  // namespace Engine
