#pragma once
// Column and grid stacks that sway with their carrier: every slot is pushed
// back along local -z by the shift source on the same object, more or less
// by height, and resting objects follow the sway every frame.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "player/stacks/MultiColumnStack.h"
#include "player/stacks/SingleColumnStack.h"

template <class TStackBase>
class ShiftedStack : public TStackBase {
public:
    glm::vec3 GetObjectPosition(int index) override {
        return TStackBase::GetObjectPosition(index) + GetShiftDelta(index);
    }

    void Awake() override {
        _shifter = this->gameObject().template GetComponent<IObjectStackShiftSource>();
        if (!_shifter)
            ZanthLogger::LogWarning("Swaying stack on " + this->gameObject().name() +
                                        " has no shift source on its object; it stays upright",
                                    this);
        TStackBase::Awake();
    }
    void LateUpdate() override { ShiftObjects(); }

protected:
    virtual float ShiftHeight(int index) const = 0;
    virtual glm::vec3 GetShiftDelta(int index) {
        if (!_shifter) return glm::vec3(0);
        return glm::vec3(0, 0, -1) * _shifter->GetShiftAmount(ShiftHeight(index));
    }
    // Objects in flight are left to their tween.
    virtual void ShiftObjects() {
        const auto& objects = this->_objectList;
        for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
            auto* object = objects[i];
            if (!object->AnimationHandler().IsAnimating()) object->Transform().SetLocalPosition(GetObjectPosition(i));
        }
    }

    engine::Ref<IObjectStackShiftSource> _shifter;
};

template <class TObject>
class ShiftedSingleColumnStack : public ShiftedStack<SingleColumnStack<TObject>> {
    using Base = SingleColumnStack<TObject>;

public:
    static void Reflect(engine::TypeBuilder<ShiftedSingleColumnStack>& t) { t.template Base<Base>(ShortTypeName<Base>()); }

protected:
    float ShiftHeight(int index) const override { return static_cast<float>(index); }
};

template <class TObject>
class ShiftedMultiColumnStack : public ShiftedStack<MultiColumnStack<TObject>> {
    using Base = MultiColumnStack<TObject>;

public:
    static void Reflect(engine::TypeBuilder<ShiftedMultiColumnStack>& t) { t.template Base<Base>(ShortTypeName<Base>()); }

protected:
    float ShiftHeight(int index) const override { return static_cast<float>(this->GetObjectY(index)); }
};
