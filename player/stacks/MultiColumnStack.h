/*
 * Turns a flat list index into a slot in a grid: the index splits into column, layer and row,
 * which are scaled by the slot size and shifted by a centring offset. Awake works out the sizes
 * and the offset once from the serialized fields, and later position queries read those cached
 * values. Subclasses can override the coordinate, area and offset steps separately. Positions
 * asked for before Awake all come out at the origin, because the caches start at zero.
 */
#pragma once
// A grid of layers: `_xRows` by `_zRows` slots per layer, centred on the
// stack's origin in x and z, layers stacked upwards from height 0. Objects
// leave from the top only.
#include "player/stacks/AnimatedObjectStack.h"

template <class TObject>
class MultiColumnStack : public AnimatedObjectStack<TObject> {
    using Base = AnimatedObjectStack<TObject>;

public:
    // Takes the last object; nothing else moves.
    TObject* GetObject() override {
        if (!this->HasObject()) return nullptr;
        TObject* object = this->_objectList.back();
        this->_objectList.pop_back();
        // The list is already shorter here, so the hook and then the event's listeners see the
        // count without this object.
        this->ReleaseTakenObject(object);
        this->RaiseGiveObjectEvent(object);
        return object;
    }
    using Base::GetObject;

    // Works for an index beyond the list too, which is how the next arrival's slot is found.
    glm::vec3 GetObjectPosition(int index) override {
        const glm::vec3 point = GetObjectPoint(index);
        return GetObjectAreaConst() * point + GetObjectPositionOffsetConst();
    }
    glm::vec3 GetObjectRotation(int /*index*/) override { return glm::vec3(0); }

    // Slot coordinates: column x, layer y, row z.
    virtual int GetObjectX(int index) const { return index % _xRows; }
    // The index fills x first, then z, then the next layer. With 3 x 3, index 14 gives x = 14 % 3
    // = 2, y = 14 / 9 = 1 and z = (14 / 3) % 3 = 1.
    virtual int GetObjectY(int index) const { return index / (_xRows * _zRows); }
    virtual int GetObjectZ(int index) const { return (index / _xRows) % _zRows; }
    virtual glm::vec3 GetObjectPoint(int index) const {
        return glm::vec3(GetObjectX(index), GetObjectY(index), GetObjectZ(index));
    }

    virtual glm::vec3 GetStackArea(int yRows) const {
        const glm::vec3 area = GetObjectAreaConst();
        return {area.x * static_cast<float>(_xRows), area.y * static_cast<float>(yRows),
                area.z * static_cast<float>(_zRows)};
    }
    virtual glm::vec3 GetHalfStackArea(int yRows) const { return GetStackArea(yRows) * 0.5f; }
    virtual glm::vec3 GetObjectAreaConst() const { return _objectAreaCached; }
    virtual glm::vec3 GetHalfObjectAreaConst() const { return _halfObjectAreaCached; }
    virtual glm::vec3 GetObjectPositionOffsetConst() const { return _objectPositionOffsetCached; }

    void Awake() override {
        // Must come before any slot query, since both counts are divisors in the slot coordinates.
        if (_xRows < 1 || _zRows < 1) {
            ZanthLogger::LogError("A grid stack needs at least one slot per layer, not " + std::to_string(_xRows) +
                                      " x " + std::to_string(_zRows) + "; using 1 x 1",
                                  this);
            _xRows = std::max(_xRows, 1);
            _zRows = std::max(_zRows, 1);
        }
        _objectAreaCached = CalculateObjectArea();
        _halfObjectAreaCached = CalculateHalfObjectArea();
        // Comes after the two areas, since it reads them through their cached getters.
        _objectPositionOffsetCached = CalculateObjectPositionOffset();
        Base::Awake();
    }

    static void Reflect(engine::TypeBuilder<MultiColumnStack>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Field("_xRows", &MultiColumnStack::_xRows)
            .Field("_zRows", &MultiColumnStack::_zRows)
            .Field("_objectSize", &MultiColumnStack::_objectSize)
            .Field("_objectMargin", &MultiColumnStack::_objectMargin);
    }

protected:
    virtual glm::vec3 CalculateObjectArea() const { return _objectSize + _objectMargin; }
    virtual glm::vec3 CalculateHalfObjectArea() const { return CalculateObjectArea() * 0.5f; }
    // Each layer centred in x and z, starting at height 0 (the areas are cached by now).
    virtual glm::vec3 CalculateObjectPositionOffset() const {
        // With the default 0.3 slot and 3 columns, x is 0.15 - 0.45 = -0.3, so the columns stand
        // at -0.3, 0 and 0.3. Asking for zero layers keeps y at 0.
        glm::vec3 half = GetHalfObjectAreaConst();
        half.y = 0;
        return half - GetHalfStackArea(0);
    }

    int _xRows = 3;
    int _zRows = 3;
    glm::vec3 _objectSize{0.2f, 0.2f, 0.2f};
    glm::vec3 _objectMargin{0.1f, 0.1f, 0.1f};
    glm::vec3 _objectAreaCached{0};
    glm::vec3 _halfObjectAreaCached{0};
    glm::vec3 _objectPositionOffsetCached{0};
};
