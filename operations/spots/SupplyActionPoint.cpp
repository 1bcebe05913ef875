/*
 * Times a zone's hand-overs and picks who gets the next one. Update adds up time only while
 * somebody is listed, asks GetBestStaff once the interval has passed and raises the validated
 * event with the winner; without an owner that names a kind, nobody is chosen.
 */
#include "operations/spots/SupplyActionPoint.h"

#include "engine/loop/Time.h"

bool SupplyActionPoint::Qualifies(const StaffBase* staff, const OptionalSupply& kind) const {
    if (!staff || !kind) return false;
    switch (_actionType) {
        case ActionPointType::Give: return staff->CanAccept(*kind) && staff->HasSpaceOnStack();
        case ActionPointType::Receive: return staff->HasObject(*kind);
        default: return false;
    }
}

StaffBase* SupplyActionPoint::GetBestStaff() {
    if (!_supplyTypeHolder) return nullptr;
    const OptionalSupply kind = _supplyTypeHolder->SupplySpecification();
    StaffBase* best = nullptr;
    bool bestQualifies = false;
    for (const engine::Ref<StaffBase>& entry : _enteredStaffs.Live()) {
        StaffBase* staff = entry.get();
        const bool qualifies = Qualifies(staff, kind);
        // The first entry is kept as a placeholder even if it does not qualify. With priorities 5
        // (unfit), 1, 1 and 3 in order of entry, the second replaces the first, the third loses
        // the tie, and the fourth wins.
        if (!best) {
            best = staff;
            bestQualifies = qualifies;
        } else if (qualifies && (!bestQualifies || staff->Priority() > best->Priority())) {
            best = staff;
            bestQualifies = true;
        }
    }
    return bestQualifies ? best : nullptr;
}

void SupplyActionPoint::Update() {
    if (_enteredStaffs.Empty()) return;
    _timer += engine::Time::deltaTime();
    // An interval of 0 or less serves once a frame.
    if (_timer <= _actionInterval && _actionInterval > 0) return;
    StaffBase* best = GetBestStaff();
    // Nobody qualifies: the timer stays past the interval, so the first who does is served at once.
    if (!best) return;
    _timer = 0;
    _onActionValidated.Raise(*best);
}
