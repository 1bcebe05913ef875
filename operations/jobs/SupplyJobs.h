#pragma once
// Open jobs on the hotel's job boards: a dirty spot waiting for a cleaner,
// a supply request waiting for a preparer. Spots post and withdraw them
// through the boards; an assistant claims one by setting itself on it.
#include "core/pools/ITransformHolder.h"
#include "core/services/IRegisterable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SupplyProvidingSpot;
class SupplyRequestSpot;

class SupplyJobBase : public IRegisterable, public virtual ITransformHolder {
public:
    // Jobs go up on boards only through their spots.
    void Register() override;
    void Deregister() override;
};

class DirtySpotJob : public SupplyJobBase {
public:
    explicit DirtySpotJob(::SupplyProvidingSpot& spot);
    engine::Transform& Transform() override;

    engine::Component* Spot() const;
    bool IsClaimed() const { return static_cast<bool>(AssistantCleaner); }

    engine::Ref<::SupplyProvidingSpot> SupplyProvidingSpot;
    // The cleaner that claimed it; none until then.
    engine::Ref<engine::Component> AssistantCleaner;
};

class SupplyRequestJob : public SupplyJobBase {
public:
    explicit SupplyRequestJob(::SupplyRequestSpot& spot);
    // Preparers walk to the spot itself; a request job has no place of its own.
    engine::Transform& Transform() override;

    engine::Component* Spot() const;
    bool IsClaimed() const { return static_cast<bool>(AssistantPreparer); }

    engine::Ref<::SupplyRequestSpot> SupplyRequestSpot;
    engine::Ref<engine::Component> AssistantPreparer;
};
