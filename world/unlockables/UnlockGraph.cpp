/*
 * Carries an unlock from node to node. A node's Unlocked event makes the groups containing it
 * re-evaluate, a group that turns true wakes its collection, and the collection unlocks the node
 * that owns it, whose own event continues the chain.
 */
#include "world/unlockables/UnlockGraph.h"

namespace unlock_graph {

bool IsMemberUnlocked(const UnlockableLiveObject& node) { return node.IsUnlocked(); }
engine::Event<>& MemberUnlockEvent(UnlockableLiveObject& node) { return node.Unlocked; }
bool IsMemberUnlocked(const UnlockableGroup& group) { return group.Unlocked(); }
engine::Event<>& MemberUnlockEvent(UnlockableGroup& group) { return group.UnlockEvent; }

}  // namespace unlock_graph

std::vector<UnlockableGroup*> UnlockableGroupCollection::Pointers(
    const std::vector<std::unique_ptr<UnlockableGroup>>& groups) {
    // The raw pointers are taken before the constructor moves the groups into its member; the move
    // leaves each group at the same address, so they stay valid.
    std::vector<UnlockableGroup*> pointers;
    pointers.reserve(groups.size());
    for (const auto& group : groups) pointers.push_back(group.get());
    return pointers;
}

void UnlockableLiveObject::Unlock() {
    if (_isUnlocked) return;
    // The flag is set before the raise because groups read it while they handle the event.
    _isUnlocked = true;
    Unlocked.Raise();
}

void UnlockableLiveObject::SetDependencies(std::unique_ptr<UnlockableGroupCollection> collection) {
    _dependencies = std::move(collection);
    if (_isUnlocked || !_dependencies) return;
    // A collection that is already true will not raise again, so it is tested before subscribing;
    // otherwise the node would wait forever.
    ResolveDependencies();
    if (!_isUnlocked) _collectionHandle = _dependencies->UnlockEvent.Subscribe([this] { ResolveDependencies(); });
}

void UnlockableLiveObject::ResolveDependencies() {
    if (_isUnlocked || !_dependencies || !_dependencies->Unlocked()) return;
    _isUnlocked = true;
    Unlocked.Raise();
    _dependencies->UnlockEvent.Unsubscribe(_collectionHandle);
}
