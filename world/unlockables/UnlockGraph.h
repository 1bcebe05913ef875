#pragma once
// The live unlock graph of a level: one node per guid, each with an OR over
// AND groups of other nodes. Groups listen to their members until they turn
// true, so one unlock cascades through its dependants inside its own raise.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"

// What unlock listeners are told; copied from the node when raised.
struct ObjectUnlockEventArgs {
    std::string Guid;
    std::string Name;
    std::string EventGroupId;

    // Name, guid and event group id, in that order.
    std::tuple<std::string, std::string, std::string> Deconstruct() const { return {Name, Guid, EventGroupId}; }
};

class UnlockableLiveObject;
class UnlockableGroup;

namespace unlock_graph {

// How a condition reads and hears its members: nodes for an AND group,
// groups for the OR collection.
bool IsMemberUnlocked(const UnlockableLiveObject& node);
engine::Event<>& MemberUnlockEvent(UnlockableLiveObject& node);
bool IsMemberUnlocked(const UnlockableGroup& group);
engine::Event<>& MemberUnlockEvent(UnlockableGroup& group);

// A state over members that is stored at construction, turns false -> true
// once (raising UnlockEvent) and then stops listening. Empty is false.
template <class Member, bool RequireAll>
class Condition {
public:
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    const std::vector<Member*>& Dependencies() const { return _dependencies; }
    bool Unlocked() const { return _unlocked; }
    engine::Event<> UnlockEvent;

    void InitializeState() { _unlocked = ResolveState(); }
    bool ResolveState() const {
        if (_dependencies.empty() || _neverTrue) return false;
        for (const Member* member : _dependencies)
            if (IsMemberUnlocked(*member) != RequireAll) return !RequireAll;
        return RequireAll;
    }
    void SubscribeToDependencies() {
        UnsubscribeToDependencies();
        for (Member* member : _dependencies)
            _handles.push_back(MemberUnlockEvent(*member).Subscribe([this] { ResolveDependencies(); }));
    }
    void UnsubscribeToDependencies() {
        for (size_t i = 0; i < _handles.size(); ++i) MemberUnlockEvent(*_dependencies[i]).Unsubscribe(_handles[i]);
        _handles.clear();
    }
    void ResolveDependencies() {
        const bool state = ResolveState();
        if (state == _unlocked) return;
        _unlocked = state;
        UnlockEvent.Raise();
        UnsubscribeToDependencies();
    }

protected:
    // neverTrue: a member that could not be found counts as locked for good.
    Condition(std::vector<Member*> dependencies, bool neverTrue)
        : _dependencies(std::move(dependencies)), _neverTrue(neverTrue) {
        InitializeState();
        if (!_unlocked && !_neverTrue) SubscribeToDependencies();
    }
    ~Condition() = default;

private:
    std::vector<Member*> _dependencies;
    std::vector<engine::EventHandle> _handles;
    bool _neverTrue = false;
    bool _unlocked = false;
};

}  // namespace unlock_graph

// AND: true when every member node is unlocked.
class UnlockableGroup : public unlock_graph::Condition<UnlockableLiveObject, true> {
public:
    explicit UnlockableGroup(std::vector<UnlockableLiveObject*> dependencies, bool hasMissingMember = false)
        : Condition(std::move(dependencies), hasMissingMember) {}
};

// OR: true when any of its groups is; owns the groups.
class UnlockableGroupCollection : public unlock_graph::Condition<UnlockableGroup, false> {
public:
    explicit UnlockableGroupCollection(std::vector<std::unique_ptr<UnlockableGroup>> groups)
        : Condition(Pointers(groups), false), _groups(std::move(groups)) {}

private:
    static std::vector<UnlockableGroup*> Pointers(const std::vector<std::unique_ptr<UnlockableGroup>>& groups);
    std::vector<std::unique_ptr<UnlockableGroup>> _groups;
};

// One unlockable. IsUnlocked only goes false -> true, and Unlocked is raised
// exactly at that change.
class UnlockableLiveObject {
public:
    UnlockableLiveObject(std::string guid, std::string name, std::string eventGroupId, bool isUnlocked)
        : Guid(std::move(guid)), Name(std::move(name)), EventGroupId(std::move(eventGroupId)), _isUnlocked(isUnlocked) {}
    UnlockableLiveObject(const UnlockableLiveObject&) = delete;
    UnlockableLiveObject& operator=(const UnlockableLiveObject&) = delete;

    const std::string Guid;
    const std::string Name;
    const std::string EventGroupId;
    engine::Event<> Unlocked;

    bool IsUnlocked() const { return _isUnlocked; }
    const UnlockableGroupCollection* Dependencies() const { return _dependencies.get(); }
    ObjectUnlockEventArgs EventArgs() const { return {Guid, Name, EventGroupId}; }

    // If locked: unlocks and raises Unlocked; otherwise nothing.
    void Unlock();
    // An unlocked node keeps the collection without listening; a locked one
    // unlocks now if it is satisfied, else when it becomes so.
    void SetDependencies(std::unique_ptr<UnlockableGroupCollection> collection);
    void ResolveDependencies();

private:
    std::unique_ptr<UnlockableGroupCollection> _dependencies;
    engine::EventHandle _collectionHandle;
    bool _isUnlocked = false;
};
