#pragma once
// A restaurant table above its seats: every seat found below it at creation
// is paid into the table's money pile.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/stacks/ResourceStacks.h"

class Table : public engine::Behaviour {
public:
    MultiColumnResourceStack* MoneyStack() const { return _moneyStack.get(); }
    void Awake() override;

    static void Reflect(engine::TypeBuilder<Table>& t) { t.Field("_moneyStack", &Table::_moneyStack); }

private:
    engine::Ref<MultiColumnResourceStack> _moneyStack;
};
