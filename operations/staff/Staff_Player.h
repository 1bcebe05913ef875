#pragma once
// The player's carrier: it takes every kind, and shows its "max" bubble
// while the pile is full.
#include "engine/core/Ref.h"
#include "operations/staff/StaffBase.h"
#include "shell/widgets/UI_NotificationDisplay.h"

class Staff_Player : public StaffBase {
public:
    bool CanAccept(const SupplySpecification& /*kind*/) const override { return true; }

    void ToggleWarning(SupplyObject* /*object*/) { ToggleWarning(); }
    void ToggleWarning();
    void HideWarning();
    bool WarningShown() const { return _warningShown; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<Staff_Player>& t) {
        t.Base<StaffBase>("StaffBase").Field("_maxCapacity", &Staff_Player::_maxCapacity)
            .Method("HideWarning", &Staff_Player::HideWarning);
    }

private:
    engine::Ref<UI_NotificationDisplay> _maxCapacity;
    bool _warningShown = false;
};
