#pragma once
// An assistant's carrier: it takes only the kinds registered on it, and
// gives back everything it carries when it is disabled.
#include "operations/staff/StaffBase.h"
#include "operations/supplies/SupplyStacks.h"

class Staff_Assistant : public StaffBase {
public:
    bool IsStackBlocked() const { return _isStackBlocked; }
    void SetIsStackBlocked(bool blocked) { _isStackBlocked = blocked; }

    // A blocked pile refuses the item, which goes back to the pool rather than lying about.
    void ReceiveObject(SupplyObject* object) override {
        if (!_isStackBlocked) StaffBase::ReceiveObject(object);
        else if (object) ReturnSuppliesToPool({object});
    }
    void OnDisable() override { ClearStack(); }

    static void Reflect(engine::TypeBuilder<Staff_Assistant>& t) { t.Base<StaffBase>("StaffBase"); }

private:
    bool _isStackBlocked = false;
};
