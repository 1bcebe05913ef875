#pragma once
// Which line of the hotel a customer or a line belongs to.
enum class HotelSection : int { Undefined = -1, Hotel = 0, Restaurant = 1 };

class IHotelSectionHolder {
public:
    virtual ~IHotelSectionHolder() = default;
    virtual ::HotelSection Section() const = 0;
    virtual void SetSection(::HotelSection section) = 0;
};
