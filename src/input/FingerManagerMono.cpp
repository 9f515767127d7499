/*
 * Turns the engine's touches, or the mouse, into Finger values. Update drops fingers that are no
 * longer down, CreateEvents lists the new input plus lifts for vanished fingers, and
 * GetNewFingerState combines each event with that finger's previous state. The old list has to
 * keep the last sample until all events are applied, and is then rebuilt from the current one.
 */
#include "input/FingerManagerMono.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "engine/ui/UIEvents.h"

namespace Tavro::Input {

ENGINE_STARTUP_HOOK(Engine::StartupStage::AfterFirstScene, 0, &FingerManagerMono::InitRuntime);

int FingerManagerMono::State::Find(const std::vector<Finger>& fingers, std::int32_t id) noexcept {
    for (std::size_t i = 0; i < fingers.size(); ++i)
        if (fingers[i].id == id) return static_cast<int>(i);
    return -1;
}

void FingerManagerMono::InitRuntime() {
    Engine::GameObject* object = Engine::GameObject::Create("[Tavro] FingerManagerMono");
    Engine::KeepAcrossLoads(object);
    instance = object->AddComponent<FingerManagerMono>();
}

void FingerManagerMono::SetCurrent(std::int32_t id, const Finger& finger) {
    auto& current = fingerStates.fingerCurrentStates;
    const int at = State::Find(current, id);
    if (at >= 0) current[static_cast<std::size_t>(at)] = finger;
    else current.push_back(finger);
}

FingerManagerMono::TouchReader& FingerManagerMono::Reader() {
    // Held outside the manager objects, so a reader can be set before a manager exists and stays
    // until it is replaced.
    static TouchReader reader;
    return reader;
}

void FingerManagerMono::SetTouchReader(TouchReader reader) { Reader() = std::move(reader); }

bool FingerManagerMono::HasEvent(std::int32_t fingerId) const noexcept {
    return std::find(fingersWithEvents.begin(), fingersWithEvents.end(), fingerId) != fingersWithEvents.end();
}

void FingerManagerMono::CreateEvents() {
    events.clear();
    if (Engine::Input::TouchSupported()) {
        const int count = Engine::Input::TouchCount();
        for (int i = 0; i < count; ++i) {
            // A read that throws loses just that touch. If its finger was being tracked, it then
            // has no event and the last loop lifts it.
            try {
                const Engine::Touch touch = Reader() ? Reader()(i) : Engine::Input::GetTouch(i);
                TouchEvent event;
                event.screenPosition = touch.position;
                // A moved or resting touch sets neither flag, which makes GetNewFingerState
                // continue from the old state.
                event.downThisFrame = touch.phase == Engine::TouchPhase::Began;
                event.upThisFrame = touch.phase == Engine::TouchPhase::Ended;
                event.onUI = Engine::UIEvents::IsPointerOverUI(touch.fingerId);
                event.fingerId = touch.fingerId;
                events.push_back(event);
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string("[Tavro] FingerManagerMono Exception") + error.what());
            }
        }
    } else {
        TouchEvent event;
        bool any = true;
        // Release is tested before press, so a frame that reports both counts as a lift.
        if (Engine::Input::GetMouseButtonUp(0)) event.upThisFrame = true;
        else if (Engine::Input::GetMouseButtonDown(0)) event.downThisFrame = true;
        else if (!Engine::Input::GetMouseButton(0)) any = false;
        if (any) {
            event.screenPosition = Engine::Input::MousePosition();
            event.onUI = Engine::UIEvents::IsPointerOverUI();
            event.fingerId = 0;
            events.push_back(event);
        }
    }

    fingersWithEvents.clear();
    for (const TouchEvent& event : events)
        if (!HasEvent(event.fingerId)) fingersWithEvents.push_back(event.fingerId);
    // A finger still tracked whose touch vanished without an ended phase (a cancelled one) is lifted here.
    for (const Finger& finger : fingerStates.fingerCurrentStates) {
        if (HasEvent(finger.id)) continue;
        // Update has already removed the fingers that are not down, so a vanished finger gets one
        // lift and not one per frame. It is lifted at its last known position.
        events.push_back({false, true, finger.onUI, finger.id, finger.pos});
    }
}

Finger FingerManagerMono::GetNewFingerState(const Finger& oldState, Engine::Vector2 screenPos,
                                            const TouchEvent& touchEvent) {
    // A held finger stays down until its up event, and a down event starts one. A plain move with
    // no held finger behind it, as after ResetAll, gives false here and yields the empty state.
    const bool nowDown = (oldState.down && !touchEvent.upThisFrame) || touchEvent.downThisFrame;
    if (!touchEvent.upThisFrame && !nowDown) return {};
    Finger state;
    state.pos = screenPos;
    state.down = nowDown;
    state.upThisFrame = touchEvent.upThisFrame;
    state.onUI = touchEvent.onUI;
    state.id = touchEvent.fingerId;
    if (touchEvent.downThisFrame) {
        state.oldPos = screenPos;
        state.startPos = screenPos;
        state.downThisFrame = true;
        state.inputStartedOnUI = touchEvent.onUI;
    } else {
        state.oldPos = oldState.pos;
        state.startPos = oldState.startPos;
        // Kept from the touch-down, so a drag that began on UI still counts as such after it
        // slides off.
        state.inputStartedOnUI = oldState.inputStartedOnUI;
        state.duration = oldState.duration + Engine::Time::Delta();
        // Measures the path, not the straight line: (0, 0) to (3, 4) to (3, 10) gives 5 + 6 = 11.
        state.totalDelta = oldState.totalDelta + Engine::Vector2::Distance(oldState.pos, screenPos);
    }
    return state;
}

void FingerManagerMono::Update() {
    auto& current = fingerStates.fingerCurrentStates;
    auto& old = fingerStates.fingerOldStates;
    // Lifted fingers stayed listed since the last step so that readers could see upThisFrame.
    // Going backwards, an erase shifts only entries already visited.
    for (std::size_t i = current.size(); i-- > 0;)
        if (!current[i].down) current.erase(current.begin() + static_cast<std::ptrdiff_t>(i));

    CreateEvents();

    for (const TouchEvent& event : events) {
        // Looked up in the old list, not the current one, so values written by SetById since the
        // last step are not taken as the previous state.
        const int at = State::Find(old, event.fingerId);
        const Finger previous = at >= 0 ? old[static_cast<std::size_t>(at)] : Finger{};
        Finger next = GetNewFingerState(previous, event.screenPosition, event);
        // The empty state carries id 0; stored unstamped it would stand for finger 0 when the lists are searched
        // by id and could replace finger 0's real previous state below.
        next.id = event.fingerId;
        SetCurrent(event.fingerId, next);
    }

    old.clear();
    for (const Finger& finger : current) {
        const int at = State::Find(old, finger.id);
        if (at >= 0) old[static_cast<std::size_t>(at)] = finger;
        else old.push_back(finger);
    }
}

void FingerManagerMono::OnDestroy() {
    // Only the registered manager clears the reference; destroying another one leaves it in place.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace Tavro::Input
