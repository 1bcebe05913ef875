/*
 * Forwards each member's completed event to the group's own event, through subscriptions made in
 * Awake and removed in OnDestroy. The give and received events are not forwarded: a subclass
 * raises them through the protected helpers when it routes an object. For that routing it can ask
 * for the member with the fewest or the most objects.
 */
#pragma once
// Several stacks acting as one (a wide pile made of columns): a subclass
// decides which member an arrival goes to and which gives next. Landings
// in any member are announced as the group's.
#include <vector>

#include "core/extensions/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/stacks/StackInterfaces.h"

template <class TStack, class TObject>
class GroupedStack : public engine::Behaviour, public IStack<TObject> {
public:
    engine::Event<TObject*>& OnGiveObject() override { return _onGiveObject; }
    engine::Event<TObject*>& ObjectReceived() override { return _objectReceived; }
    engine::Event<TObject*>& ObjectReceiveCompleted() override { return _objectReceiveCompleted; }
    engine::Transform& Transform() override { return transform(); }

    void Awake() override {
        _memberHandles.clear();
        // An empty member still gets an empty handle, so handle i belongs to stack i: members A,
        // none, C give handles a, empty, c.
        for (const engine::Ref<TStack>& stack : _stacks)
            _memberHandles.push_back(
                stack ? stack->ObjectReceiveCompleted().Subscribe([this](TObject* object) { InvokeReceived(object); })
                      : engine::EventHandle{});
    }
    void OnDestroy() override {
        // Pairs by index, so the member list must keep its order after Awake. The double bound
        // covers a list whose length has changed and a group that never woke.
        for (size_t i = 0; i < _memberHandles.size() && i < _stacks.size(); ++i)
            if (TStack* stack = _stacks[i].get()) stack->ObjectReceiveCompleted().Unsubscribe(_memberHandles[i]);
        _memberHandles.clear();
    }

    static void Reflect(engine::TypeBuilder<GroupedStack>& t) {
        t.Implements("IStack").Field("_stacks", &GroupedStack::_stacks);
    }

protected:
    void RaiseGiveObjectEvent(TObject* object) { _onGiveObject.Raise(object); }
    void RaiseObjectReceiveEvent(TObject* object) { _objectReceived.Raise(object); }
    void InvokeReceived(TObject* object) { _objectReceiveCompleted.Raise(object); }

    // Ties go to the earliest member; none in an empty group.
    TStack* FindFewestObjectStack() const {
        // The strict comparison keeps the earlier member on a tie: counts 2, 1, 1 pick the second.
        return FindBy([](int count, int best) { return count < best; });
    }
    TStack* FindMostObjectStack() const {
        return FindBy([](int count, int best) { return count > best; });
    }

    std::vector<engine::Ref<TStack>> _stacks;

private:
    template <class Better> TStack* FindBy(Better better) const {
        TStack* found = nullptr;
        for (const engine::Ref<TStack>& member : _stacks) {
            TStack* stack = member.get();
            // The first live member is taken without comparing, so found is not read while null.
            // Empty references are skipped, and a group holding only those yields null.
            if (stack && (!found || better(stack->ObjectCount(), found->ObjectCount()))) found = stack;
        }
        return found;
    }

    engine::Event<TObject*> _onGiveObject;
    engine::Event<TObject*> _objectReceived;
    engine::Event<TObject*> _objectReceiveCompleted;
    // One handle per entry of _stacks, filled in Awake.
    std::vector<engine::EventHandle> _memberHandles;
};
