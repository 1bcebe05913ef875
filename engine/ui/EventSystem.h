#pragma once
// Turns pointer input into UI events: a press goes to the topmost raycast
// target of the topmost canvas under the pointer, moves become drags past a
// small threshold, a release over the pressed object is a click. Input
// arrives through FeedPointer, called by the platform's input backend or by
// tests; events are dispatched at once, inside the call.
//
//   auto& events = engine::EventSystem::Current();
//   events.FeedPointer(0, {540, 960}, engine::PointerPhase::Began);
//   events.FeedPointer(0, {540, 960}, engine::PointerPhase::Ended);   // a click
#include <map>

#include "engine/loop/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem final : public EngineModule {
public:
    explicit EventSystem(Engine& engine);

    // The event system of the current engine (created on first use).
    static EventSystem& Current();

    // One pointer sample. Moved and Stationary on a pointer that is not down
    // only update its position. A Began on a pointer already down ends the
    // earlier press first (as a cancel).
    void FeedPointer(int pointerId, glm::vec2 screenPosition, PointerPhase phase);
    // Press and release at one point.
    void Tap(glm::vec2 screenPosition, int pointerId = 0);
    // Ends every press without clicks (focus lost).
    void CancelAll();

    // The topmost raycast target under a screen point; null over nothing.
    GameObject* RaycastTopmost(glm::vec2 screenPosition) const;
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // Pointers currently down.
    int pressedPointerCount() const;

    // Screen pixels a pointer must travel before a drag begins.
    float pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(float px) { _pixelDragThreshold = px; }

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    void Press(PointerState& state);
    void Move(PointerState& state);
    void Release(PointerState& state, bool canceled);

    Engine& _engine;
    std::map<int, PointerState> _pointers;
    float _pixelDragThreshold = 10;
};

// The object, from `start` up through its parents, with an enabled handler of
// kind H; null when none. ExecuteEvent calls every enabled H on that object.
template <class H> GameObject* FindEventHandler(GameObject* start);
template <class H, class F> bool ExecuteEvent(GameObject* target, F&& call);

}  // namespace engine

#include "engine/ui/EventSystem.inl"
