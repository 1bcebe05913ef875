#pragma once
// A hotel room: usable once its request spots have received their supplies
// (clean towels); after the guest it turns dirty and asks again once its
// dirty spots are emptied. Rooms are created before the other components
// so that their first requests are posted as the level starts.
#include "operations/activities/CustomerActivityBase.h"

class SupplyRequestSpot;

class Room : public CustomerActivityBase {
public:
    // Held for the customer who was handed the room until its machine takes
    // it in, so no second customer is handed it meanwhile.
    bool IsReserved() const { return _isReserved; }
    void Reserve() { SetReserved(true); }
    void ReleaseReservation() { SetReserved(false); }
    engine::Transform* ExitPoint() const { return _exitPoint.get(); }

    // Only a room waiting in its ready state: a guest who has just left
    // leaves it ready and clean until the machine turns it dirty.
    bool IsFree() const override;

    void Register() override;
    void Deregister() override;
    void Awake() override;
    void OnDestroy() override;

    virtual void InitializeRequestSpots();
    // Every request spot asks for its supplies again, in order.
    virtual void RequestSupply();

    static void Reflect(engine::TypeBuilder<Room>& t) {
        t.Base<CustomerActivityBase>("CustomerActivityBase").Order(-199)
            .Field("_exitPoint", &Room::_exitPoint);
    }

protected:
    void InitializeStateMachine() override;
    void OnAvailabilityChanged() override;

private:
    void CheckSupplyRequest();
    void SetReserved(bool value);

    SpotSubscriptions<SupplyRequestSpot> _supplyRequestSpots;
    engine::Ref<engine::Transform> _exitPoint;
    bool _isReserved = false;
};
