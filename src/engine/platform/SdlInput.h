#pragma once
// The window modes' input: SDL's mouse, touch and keyboard events turned into Input samples.

#include <cstdint>
#include <vector>

#include "engine/Input.h"

union SDL_Event;

namespace Engine {

/// An InputSource fed with SDL events (Backend::PollEvents hands them over through OnEvent). Events between two
/// samples follow the same rules as scripted input, which this source is built on: a press and a release within
/// one frame report only the release. Positions are converted to pixels with the origin at the bottom left;
/// SDL's finger ids become small ints (the lowest free one, from 0). Main thread only.
class SdlInput final : public InputSource {
public:
    /// Takes one SDL event; others than mouse, touch and key events are ignored.
    void OnEvent(const SDL_Event& event);
    void Sample(InputFrame& frame) override;

private:
    int FingerIndex(std::int64_t sdlFinger, bool create);

    ScriptedInput script;
    std::vector<std::int64_t> fingers;  // index = engine finger id; -1 marks a free slot
};

}  // namespace Engine
