#pragma once
// Registries where assistants look up dispensers and transformators by the
// kind of item they hand out or take in; the first registered wins.
#include "core/services/RegistrationManager.h"
#include "operations/supplies/SupplySpecification.h"

class SupplyDispenser;
class SupplyTransformator;

class DispenserManager : public RegistrationManager<SupplyDispenser> {
public:
    static DispenserManager* Board(bool report = true);
    bool TryGetDispenser(const SupplySpecification& kind, SupplyDispenser*& dispenser);

    static void Reflect(engine::TypeBuilder<DispenserManager>& t) {
        t.Base<RegistrationManager<SupplyDispenser>>(ShortTypeName<RegistrationManager<SupplyDispenser>>());
    }
};

class TransformatorManager : public RegistrationManager<SupplyTransformator> {
public:
    static TransformatorManager* Board(bool report = true);
    bool TryGetTransformator(const SupplySpecification& kind, SupplyTransformator*& transformator);

    static void Reflect(engine::TypeBuilder<TransformatorManager>& t) {
        t.Base<RegistrationManager<SupplyTransformator>>(ShortTypeName<RegistrationManager<SupplyTransformator>>());
    }
};
