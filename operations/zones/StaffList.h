#pragma once
// The carriers standing in a zone, in order of entry. A carrier destroyed,
// disabled or deactivated inside never left through the trigger, so every
// read drops the ones no longer live.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "operations/staff/StaffBase.h"

class StaffList {
public:
    // Live carriers, first entered first.
    const std::vector<engine::Ref<StaffBase>>& Live() {
        std::erase_if(_staffs, [](const engine::Ref<StaffBase>& staff) {
            return !staff || !staff->isActiveAndEnabled() || staff->IsMarkedForDestroy() ||
                   staff->gameObject().IsMarkedForDestroy();
        });
        return _staffs;
    }
    bool Empty() { return Live().empty(); }
    bool Contains(const StaffBase* staff) const {
        return std::any_of(_staffs.begin(), _staffs.end(), [&](const engine::Ref<StaffBase>& s) { return s.get() == staff; });
    }
    // Objects without a carrier are not listed.
    void Add(engine::GameObject& object, bool allowDuplicate) {
        StaffBase* staff = object.GetComponent<StaffBase>();
        if (staff && (allowDuplicate || !Contains(staff))) _staffs.emplace_back(staff);
    }
    // The first entry of the object's carrier.
    void Remove(engine::GameObject& object) {
        StaffBase* staff = object.GetComponent<StaffBase>();
        auto it = std::find_if(_staffs.begin(), _staffs.end(), [&](const engine::Ref<StaffBase>& s) { return s.get() == staff; });
        if (staff && it != _staffs.end()) _staffs.erase(it);
    }
    void Clear() { _staffs.clear(); }

private:
    std::vector<engine::Ref<StaffBase>> _staffs;
};
