#pragma once
// A shared run-time value kept in a data asset (a speed, a capacity, a flag):
// several components read it and hear when it changes. Changes last until
// the process ends; nothing here saves them.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

// Marks every value asset, whatever its value type.
class IValueAsset {
public:
    virtual ~IValueAsset() = default;
};

template <class T>
class ValueAsset : public engine::DataAsset, public IValueAsset {
public:
    static constexpr float LABEL_WIDTH = 80.0f;

    virtual T Value() const { return _value; }
    // An equal value changes nothing; otherwise ValueChanged follows the store.
    virtual void SetValue(T value) {
        if (value == _value) return;
        _value = std::move(value);
        ValueChanged.Raise(_value);
    }
    // Pushes the current value to listeners even though nothing changed.
    void InvokeValueChangedEvent() { ValueChanged.Raise(_value); }

    engine::Event<T> ValueChanged;

    static void Reflect(engine::TypeBuilder<ValueAsset<T>>& t) {
        t.Implements("IValueAsset").Field("_value", &ValueAsset<T>::_value);
    }

protected:
    T _value{};
};

class IntAsset : public ValueAsset<int> {
public:
    static void Reflect(engine::TypeBuilder<IntAsset>& t) { t.Base<ValueAsset<int>>("ValueAsset<int>"); }
};

class FloatAsset : public ValueAsset<float> {
public:
    static void Reflect(engine::TypeBuilder<FloatAsset>& t) { t.Base<ValueAsset<float>>("ValueAsset<float>"); }
};

class BoolAsset : public ValueAsset<bool> {
public:
    static void Reflect(engine::TypeBuilder<BoolAsset>& t) { t.Base<ValueAsset<bool>>("ValueAsset<bool>"); }
};

class StringAsset : public ValueAsset<std::string> {
public:
    static void Reflect(engine::TypeBuilder<StringAsset>& t) { t.Base<ValueAsset<std::string>>("ValueAsset<std::string>"); }
};

class Vector2Asset : public ValueAsset<glm::vec2> {
public:
    static void Reflect(engine::TypeBuilder<Vector2Asset>& t) { t.Base<ValueAsset<glm::vec2>>("ValueAsset<glm::vec2>"); }
};

class Vector3Asset : public ValueAsset<glm::vec3> {
public:
    static void Reflect(engine::TypeBuilder<Vector3Asset>& t) { t.Base<ValueAsset<glm::vec3>>("ValueAsset<glm::vec3>"); }
};

class AnimationCurveAsset : public ValueAsset<engine::AnimationCurve> {
public:
    static void Reflect(engine::TypeBuilder<AnimationCurveAsset>& t) {
        t.Base<ValueAsset<engine::AnimationCurve>>("ValueAsset<AnimationCurve>");
    }
};
