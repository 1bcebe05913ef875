#pragma once
// The field type components declare instead of a plain value: it holds
// either its own local value or a shared ValueAsset, and reads the same
// either way. In files:
//   "_speed": {"_useValue": true, "_value": 2.5}
//   "_speed": {"_useValue": false, "_assetReference": {"asset": "assets/values/speed.json"}}
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/values/ValueAsset.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/Event.h"
#include "engine/core/Serde.h"

template <class TValue>
class ValueReference {
public:
    static constexpr const char* kWriteToAssetWarning = "You are trying to modify asset reference value!";

    ValueReference() = default;
    explicit ValueReference(TValue value) : _value(std::move(value)) {}
    // Copies carry the value and the asset, never the listeners.
    ValueReference(const ValueReference& other)
        : _useValue(other._useValue), _value(other._value), _assetReference(other._assetReference),
          _editAsset(other._editAsset) {}
    ValueReference& operator=(const ValueReference& other) {
        _useValue = other._useValue;
        _value = other._value;
        _assetReference = other._assetReference;
        _editAsset = other._editAsset;
        return *this;
    }

    bool UsesAsset() const { return !_useValue && _assetReference; }

    // The asset's value when set to use one that exists, else the local value.
    TValue Value() const { return UsesAsset() ? _assetReference->Value() : _value; }
    operator TValue() const { return Value(); }

    // Set to use an asset, this only warns: code that changes a shared value
    // writes the asset. A local value raises on every assignment, equal or not.
    void SetValue(TValue value) {
        if (!_useValue) {
            ZanthLogger::LogWarning(kWriteToAssetWarning);
            return;
        }
        _value = std::move(value);
        _valueChanged.Raise(_value);
    }

    // Through the asset when one is used, else the local event (also when
    // the asset is missing, as reading falls back to the local value).
    engine::EventHandle AddValueChanged(typename engine::Event<TValue>::Handler handler) {
        return UsesAsset() ? _assetReference->ValueChanged.Subscribe(std::move(handler))
                           : _valueChanged.Subscribe(std::move(handler));
    }
    void RemoveValueChanged(engine::EventHandle& handle) {
        if (UsesAsset())
            _assetReference->ValueChanged.Unsubscribe(handle);
        else
            _valueChanged.Unsubscribe(handle);
    }

    ValueAsset<TValue>* AssetReference() const { return _assetReference; }
    // Stores the asset, then assigns its value through SetValue (which warns
    // when an asset is used, and copies it into the local value otherwise).
    void SetAssetReference(ValueAsset<TValue>* asset) {
        _assetReference = asset;
        if (asset) SetValue(asset->Value());
    }

    bool UseValue() const { return _useValue; }
    void SetUseValue(bool useValue) { _useValue = useValue; }

private:
    friend struct engine::Serde<ValueReference<TValue>>;

    bool _useValue = true;
    TValue _value{};
    ValueAsset<TValue>* _assetReference = nullptr;
    bool _editAsset = false;  // editor display state
    engine::Event<TValue> _valueChanged;
};

using IntReference = ValueReference<int>;
using FloatReference = ValueReference<float>;
using BoolReference = ValueReference<bool>;
using StringReference = ValueReference<std::string>;
using Vector2Reference = ValueReference<glm::vec2>;
using Vector3Reference = ValueReference<glm::vec3>;
using AnimationCurveReference = ValueReference<engine::AnimationCurve>;

template <class TValue> struct engine::Serde<ValueReference<TValue>> {
    static void Read(const Json& j, ValueReference<TValue>& out, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail(std::string("expected a value reference object, got ") + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::Scope scope(ctx, it.key());
            if (it.key() == "_useValue")
                Serde<bool>::Read(it.value(), out._useValue, ctx);
            else if (it.key() == "_value")
                Serde<TValue>::Read(it.value(), out._value, ctx);
            else if (it.key() == "_assetReference")
                Serde<ValueAsset<TValue>*>::Read(it.value(), out._assetReference, ctx);
            else if (it.key() == "_editAsset")
                Serde<bool>::Read(it.value(), out._editAsset, ctx);
            else
                ctx.Fail("a value reference has no field '" + it.key() + "'");
        }
    }
    static Json Write(const ValueReference<TValue>& ref, WriteContext& ctx) {
        return Json{{"_useValue", ref._useValue},
                    {"_value", Serde<TValue>::Write(ref._value, ctx)},
                    {"_assetReference", Serde<ValueAsset<TValue>*>::Write(ref._assetReference, ctx)},
                    {"_editAsset", ref._editAsset}};
    }
};
