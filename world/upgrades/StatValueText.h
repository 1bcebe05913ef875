#pragma once
// Stat values as the menu shows them: an int in decimal, a float in its
// shortest form with a "." whatever the locale (1.5, 4), and a two-valued
// stat as "{speed};{capacity}".
#include <string>

namespace StatSystem {

// A level value that carries two numbers (a worker's speed and capacity).
class IMultiStatDataGetter {
public:
    virtual ~IMultiStatDataGetter() = default;
    virtual float GetSpeed() const = 0;
    virtual int GetCapacity() const = 0;
};

std::string StatValueText(int value);
std::string StatValueText(float value);
std::string StatValueText(const IMultiStatDataGetter& value);

}  // namespace StatSystem
