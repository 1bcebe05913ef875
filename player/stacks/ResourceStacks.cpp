/*
 * Merges coins past the visible limit into the pile: the value goes to the bottom coin, while the
 * coin itself only flies in for show.
 */
#include "player/stacks/ResourceStacks.h"

void MultiColumnResourceStack::ReceiveObject(ResourceObject* object) {
    if (!object) return;
    if (!IsVisibleCapacityLimited() || ObjectCount() < _visibleCapacity) {
        Base::ReceiveObject(object);
        return;
    }
    // The limit is above zero here, so the list holds at least one coin.
    ResourceObject* bottom = _objectList.front();
    bottom->SetValue(bottom->Value() + object->Value());
    RaiseObjectReceiveBeginEvent(object);
    ObjectAnimationHandler& handler = object->AnimationHandler();
    handler.Reparent(&transform());
    // With 12 coins listed and a base of 4, offsets 0 to 3 give slots 8 to 11.
    const int slot = ObjectCount() + _indexOffset - _baseCount;
    engine::Sequence flight =
        _receiveAnimationSettings.CreateLocalMoveSequence(object->Transform(), GetObjectPosition(slot), GetObjectRotation(slot));
    handler.BeginAnimation(flight, [this, object] {
        RaiseObjectReceiveCompleteEvent(object);
        object->ReturnToPool();
    });
    _indexOffset = (_indexOffset + 1) % _baseCount;
}
