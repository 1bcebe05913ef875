#pragma once
// Pointer (mouse and touch) events and the interfaces a behaviour implements
// to receive them. The event system hands them to the first object, from the
// hit one up through its parents, that has an enabled handler of the kind;
// every enabled handler of that kind on that object receives it.
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class PointerPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};       // screen pixels, y up from the bottom left
    glm::vec2 delta{0};          // since the previous event of this pointer
    glm::vec2 pressPosition{0};
    Ref<GameObject> pointerCurrentRaycast;  // the graphic under the pointer now
    Ref<GameObject> pointerPressRaycast;    // the graphic hit when pressed
    Ref<GameObject> pointerPress;           // the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;            // the object that takes drags
    bool eligibleForClick = false;
    bool dragging = false;
    // A press handler may clear this so that drags start at the first move.
    bool useDragThreshold = true;
    // Set by a handler to stop the event going further (informational; one object receives each event).
    bool used = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Released over the object that took the press, without a drag in between
// (unless that object takes the drag itself).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Marks the drag target; OnDrag comes on every move once the drag began.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
