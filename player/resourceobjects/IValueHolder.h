#pragma once
// Anything that carries one value of its kind (a coin's worth, a log's count).
template <class TValue>
class IValueHolder {
public:
    virtual ~IValueHolder() = default;
    virtual TValue Value() const = 0;
    virtual void SetValue(TValue value) = 0;
};
