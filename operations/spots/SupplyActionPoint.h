#pragma once
// A hand-over zone: it lists the carriers standing in it and, once per
// interval, serves the best of them through its owner's hand-over
// (OnActionValidated). A giving point serves carriers that accept its kind
// and have room; a taking point, carriers that hold its kind.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "operations/spots/ISupplySpecificationHolder.h"
#include "operations/zones/StaffList.h"

enum class ActionPointType : std::int32_t { Undefined = 0, Give = 1, Receive = 2 };

class SupplyActionPoint : public engine::Behaviour {
public:
    static constexpr float kDefaultInterval = 0.7f;

    engine::Event<StaffBase&>& OnActionValidated() { return _onActionValidated; }
    ActionPointType ActionType() const { return _actionType; }
    float Timer() const { return _timer; }

    // Bound to the zone's trigger volume. The same carrier may be listed twice, like its enters.
    void StaffEntered(engine::GameObject& object) { _enteredStaffs.Add(object, true); }
    void StaffExited(engine::GameObject& object) { _enteredStaffs.Remove(object); }
    void SetActionPointUser(ISupplySpecificationHolder* holder) { _supplyTypeHolder = holder; }
    void SetActionType(ActionPointType type) { _actionType = type; }

    // The carrier that would be served now, or null: highest priority, first entered among equals.
    StaffBase* GetBestStaff();

    void Update() override;
    void OnDisable() override { _enteredStaffs.Clear(); }

    static void Reflect(engine::TypeBuilder<SupplyActionPoint>& t) {
        t.Field("_actionInterval", &SupplyActionPoint::_actionInterval)
            .Field("_actionType", &SupplyActionPoint::_actionType)
            .Method("StaffEntered", &SupplyActionPoint::StaffEntered)
            .Method("StaffExited", &SupplyActionPoint::StaffExited);
    }

private:
    bool Qualifies(const StaffBase* staff, const OptionalSupply& kind) const;

    float _actionInterval = kDefaultInterval;
    ActionPointType _actionType = ActionPointType::Give;
    StaffList _enteredStaffs;
    ISupplySpecificationHolder* _supplyTypeHolder = nullptr;
    float _timer = 0;
    engine::Event<StaffBase&> _onActionValidated;
};
