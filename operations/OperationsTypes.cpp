/*
 * Enters the classes for supplies, carriers, work zones, hand-over points and job boards in one
 * shared type registry, each under a text name. Those groups are added here directly, while
 * queues, activities, customers and assistants are left to their own functions, called at the end.
 * The activities' function fetches the same registry through Instance, so nothing has to be passed
 * on to it.
 */
#include "operations/OperationsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "operations/activities/ActivitiesTypes.h"
#include "operations/assistants/AssistantsTypes.h"
#include "operations/customers/CustomersTypes.h"
#include "operations/displays/SupplyCapacityLabel.h"
#include "operations/displays/WorldPointFollower.h"
#include "operations/jobs/JobBoards.h"
#include "operations/jobs/SupplyRegistries.h"
#include "operations/queues/QueuesTypes.h"
#include "operations/spots/DispenserSupplier.h"
#include "operations/spots/SupplyProvidingSpot.h"
#include "operations/spots/SupplyRequestCleaner.h"
#include "operations/spots/SupplyTransformator.h"
#include "operations/staff/Staff_Assistant.h"
#include "operations/staff/Staff_Player.h"
#include "operations/supplies/SupplyIconDisplayer.h"
#include "operations/supplies/SupplyObjectPool.h"
#include "operations/zones/ActionPoint.h"
#include "operations/zones/Cleanable.h"
#include "operations/zones/ProgressHolderDisplayer.h"

// The text name is written apart from the template argument, so the compiler cannot notice when
// the two disagree: renaming a class leaves its registered name as it was, and a copied line with
// only one half edited still builds. Files that name a class by its text stop matching when that
// text changes.
void RegisterOperationsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // Supply items: kinds, the pooled item, its pool, piles and icons.
    registry.Add<SupplySpecification>("SupplySpecification");
    // A nested type carries its outer class as a prefix joined by a dot, not by the two colons of
    // C++. SupplyIcons.SupplyTypeVisualIconData below follows the same form.
    registry.Add<SupplyObject::SupplyTypeVisualData>("SupplyObject.SupplyTypeVisualData");
    registry.Add<SupplyObject>("SupplyObject");
    registry.Add<SupplyObjectPool>("SupplyObjectPool");
    registry.Add<SupplyResourceStack_Single>("SupplyResourceStack_Single");
    registry.Add<SupplyShiftedSingleColumnStack>("SupplyShiftedSingleColumnStack");
    registry.Add<SupplyIcons::SupplyTypeVisualIconData>("SupplyIcons.SupplyTypeVisualIconData");
    registry.Add<SupplyIcons>("SupplyIcons");
    registry.Add<SupplyIconDisplayer>("SupplyIconDisplayer");

    // Carriers.
    registry.Add<StaffBase>("StaffBase");
    registry.Add<Staff_Player>("Staff_Player");
    registry.Add<Staff_Assistant>("Staff_Assistant");

    // Work zones and their displays.
    registry.Add<ActionPoint>("ActionPoint");
    registry.Add<ProgressHolderDisplayer>("ProgressHolderDisplayer");
    registry.Add<Cleanable>("Cleanable");
    registry.Add<CleanableProgressDisplay>("CleanableProgressDisplay");

    // Hand-over points and their owners.
    registry.Add<SupplyActionPoint>("SupplyActionPoint");
    registry.Add<SupplyRequestSpot>("SupplyRequestSpot");
    registry.Add<SupplyProvidingSpot>("SupplyProvidingSpot");
    registry.Add<SupplyDispenser>("SupplyDispenser");
    registry.Add<DispenserSupplier>("DispenserSupplier");
    registry.Add<SupplyTransformator>("SupplyTransformator");
    registry.Add<SupplyRequestCleaner>("SupplyRequestCleaner");
    registry.Add<SupplyCapacityLabel>("SupplyCapacityLabel");
    registry.Add<WorldPointFollower>("WorldPointFollower");

    // Job boards and registries.
    registry.Add<DirtySpotsManager>("DirtySpotsManager");
    registry.Add<SupplyRequestManager>("SupplyRequestManager");
    registry.Add<DispenserManager>("DispenserManager");
    registry.Add<TransformatorManager>("TransformatorManager");

    // A new room, seat or table class belongs in RegisterActivitiesTypes, not in the list above.
    RegisterQueuesTypes();
    RegisterActivitiesTypes();
    RegisterCustomersTypes();
    RegisterAssistantsTypes();
}
