/*
 * Keeps one record per pointer id and steps it through press, drag and release, calling handlers
 * on objects found by walking up from the topmost raycast hit. FeedPointer writes the new position
 * into the record first, because Press, Move and Release read it from there. Press picks the
 * objects that own the press and the drag, Move and Release go on using them wherever the pointer
 * is by then, and Release clears them for the next press.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem::EventSystem(Engine& engine) : _engine(engine) {}

EventSystem& EventSystem::Current() { return Engine::Current()->Module<EventSystem>(); }

GameObject* EventSystem::RaycastTopmost(glm::vec2 screenPosition) const {
    const auto hits = _engine.Module<CanvasSystem>().RaycastAll(screenPosition);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // Tests the last position fed for this pointer, down or not; an id that was never fed gives
    // false.
    return it != _pointers.end() && RaycastTopmost(it->second.data.position) != nullptr;
}

int EventSystem::pressedPointerCount() const {
    int n = 0;
    for (const auto& [id, state] : _pointers) n += state.pressed ? 1 : 0;
    return n;
}

void EventSystem::FeedPointer(int pointerId, glm::vec2 screenPosition, PointerPhase phase) {
    // A pointer seen for the first time starts at this sample's position, so its first delta is
    // zero and not a jump from the default position.
    auto [it, added] = _pointers.try_emplace(pointerId);
    PointerState& state = it->second;
    if (added) {
        state.data.pointerId = pointerId;
        state.data.position = screenPosition;
    }
    PointerEventData& data = state.data;
    switch (phase) {
        case PointerPhase::Began:
            // Done before the position changes, so the earlier press's up and end-drag events
            // still carry the place where the pointer last was.
            if (state.pressed) Release(state, true);
            data.delta = screenPosition - data.position;
            data.position = screenPosition;
            Press(state);
            break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
            data.delta = screenPosition - data.position;
            data.position = screenPosition;
            // A Stationary sample at a new position counts as a move, and a Moved sample that went
            // nowhere raises no drag event.
            if (state.pressed && data.delta != glm::vec2(0)) Move(state);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Canceled:
            if (!state.pressed) {
                data.position = screenPosition;
                break;
            }
            // A release somewhere else moved there first.
            data.delta = screenPosition - data.position;
            data.position = screenPosition;
            if (data.delta != glm::vec2(0)) Move(state);
            Release(state, phase == PointerPhase::Canceled);
            break;
    }
}

void EventSystem::Tap(glm::vec2 screenPosition, int pointerId) {
    FeedPointer(pointerId, screenPosition, PointerPhase::Began);
    FeedPointer(pointerId, screenPosition, PointerPhase::Ended);
}

void EventSystem::CancelAll() {
    for (auto& [id, state] : _pointers)
        if (state.pressed) Release(state, true);
}

void EventSystem::Press(PointerState& state) {
    PointerEventData& data = state.data;
    state.pressed = true;
    // Drops the delta FeedPointer has just worked out, so the jump to the press point is not
    // reported as movement.
    data.delta = glm::vec2(0);
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    GameObject* hit = RaycastTopmost(data.position);
    data.pointerCurrentRaycast.Reset(hit);
    data.pointerPressRaycast.Reset(hit);

    GameObject* down = FindEventHandler<IPointerDownHandler>(hit);
    ExecuteEvent<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler the press still belongs to whatever would take the click.
    data.pointerPress.Reset(down ? down : FindEventHandler<IPointerClickHandler>(hit));
    // This may be another object than pointerPress; Move compares the two to decide whether a
    // starting drag ends the press.
    data.pointerDrag.Reset(FindEventHandler<IDragHandler>(hit));
}

void EventSystem::Move(PointerState& state) {
    PointerEventData& data = state.data;
    data.pointerCurrentRaycast.Reset(RaycastTopmost(data.position));
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        // The distance is taken from the press point and not summed over samples: with a threshold
        // of 10, samples 6 and then 12 pixels away begin the drag at the second. With
        // useDragThreshold off the first move is enough.
        const bool past = !data.useDragThreshold || glm::length(data.position - data.pressPosition) >= _pixelDragThreshold;
        if (!past) return;
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag taken by something else (a scroll view under a button) ends the press.
        if (data.pointerPress.get() != drag) {
            ExecuteEvent<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    // The target is read again because handlers have run since `drag` was fetched.
    if (GameObject* target = data.pointerDrag.get())
        ExecuteEvent<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, bool canceled) {
    PointerEventData& data = state.data;
    // Cleared before any handler runs, so a handler that asks for pressedPointerCount no longer
    // finds this pointer in it.
    state.pressed = false;
    GameObject* over = canceled ? nullptr : RaycastTopmost(data.position);
    data.pointerCurrentRaycast.Reset(over);

    GameObject* pressed = data.pointerPress.get();
    ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The search from the release point has to end at the pressed object itself, so letting go
    // over a child without a click handler still clicks its parent. A pressed object that has only
    // a down handler gets no click.
    if (!canceled && pressed && data.eligibleForClick && FindEventHandler<IPointerClickHandler>(over) == pressed)
        ExecuteEvent<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        ExecuteEvent<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.pointerPressRaycast.Reset();
}

}  // namespace engine
