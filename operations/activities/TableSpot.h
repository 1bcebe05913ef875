#pragma once
// One seat at a restaurant table: usable at once; after a meal it turns
// dirty (an empty plate is put out) and is usable again once that is
// carried away. It is paid into its table's money pile.
#include "core/tweens/TweenSettings.h"
#include "operations/activities/CustomerActivityBase.h"

class TableSpot : public CustomerActivityBase {
public:
    engine::Transform* FoodDropPoint() const { return _foodDropPoint.get(); }
    const ObjectJumpTweenSettings& DropTweenSettings() const { return _dropTweenSettings; }

    // Only a seat waiting in its ready state.
    bool IsFree() const override;

    void Register() override;
    void Deregister() override;

    static void Reflect(engine::TypeBuilder<TableSpot>& t) {
        t.Base<CustomerActivityBase>("CustomerActivityBase")
            .Field("_foodDropPoint", &TableSpot::_foodDropPoint)
            .Field("_dropTweenSettings", &TableSpot::_dropTweenSettings);
    }

protected:
    void InitializeStateMachine() override;
    void OnAvailabilityChanged() override;

private:
    engine::Ref<engine::Transform> _foodDropPoint;
    ObjectJumpTweenSettings _dropTweenSettings;
};
