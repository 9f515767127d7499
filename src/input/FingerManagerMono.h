#pragma once
// FingerManagerMono: samples every touch (or mouse button 0 as finger 0) once per frame into Finger values.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "input/Finger.h"

namespace Tavro::Input {

/// The process's touch sampler, on the kept object "[Tavro] FingerManagerMono" that the after-first-scene start-up
/// hook creates. Its Update runs at execution order -999, before every default-order component, so the whole frame
/// reads one sample. Main thread only.
class FingerManagerMono : public Engine::SceneComponent {
public:
    /// One touch (or the mouse) as read this frame.
    struct TouchEvent {
        bool downThisFrame = false;
        bool upThisFrame = false;
        bool onUI = false;
        std::int32_t fingerId = 0;
        Engine::Vector2 screenPosition{};
    };

    /// The fingers of this sample and of the previous one, each list searched by id.
    class State {
    public:
        std::vector<Finger> fingerCurrentStates;
        std::vector<Finger> fingerOldStates;
        /// Index of the first finger with that id in `fingers`, or -1.
        [[nodiscard]] static int Find(const std::vector<Finger>& fingers, std::int32_t id) noexcept;
    };

    /// Reads the i-th touch; replaced in tests to make a read fail.
    using TouchReader = std::function<Engine::Touch(int index)>;

    /// The manager the start-up hook made; reads null before it ran or after its object was destroyed.
    static inline Engine::Ref<FingerManagerMono> instance;

    State fingerStates;
    /// Reused every frame.
    std::vector<TouchEvent> events;
    /// The ids of this frame's events, each once. A flat list reused every frame: a device reports few touches,
    /// and a node-based set would allocate per finger per frame.
    std::vector<std::int32_t> fingersWithEvents;

    /// The start-up hook: creates the kept object with the manager and stores it in `instance`.
    static void InitRuntime();

    /// Replaces the entry of `id` in the current list, or appends the value.
    void SetCurrent(std::int32_t id, const Finger& finger);
    /// Rebuilds `events` from the engine's input for this frame.
    void CreateEvents();
    /// The finger's state after `touchEvent`; the empty state for a move of a finger not tracked as down.
    [[nodiscard]] static Finger GetNewFingerState(const Finger& oldState, Engine::Vector2 screenPos,
                                                  const TouchEvent& touchEvent);

    /// Null restores Engine::Input::GetTouch.
    static void SetTouchReader(TouchReader reader);

    void Update() override;
    void OnDestroy() override;

private:
    static TouchReader& Reader();
    [[nodiscard]] bool HasEvent(std::int32_t fingerId) const noexcept;
};

}  // namespace Tavro::Input

ENGINE_COMPONENT(Tavro::Input::FingerManagerMono, "FingerManagerMono", -999, Engine::ComponentFlags::Single);
