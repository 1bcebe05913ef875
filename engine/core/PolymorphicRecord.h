#pragma once
// Base of records kept by pointer to a base class, so that one list of a
// component holds records of several kinds. In files each element names its
// registered class in "type" beside its fields:
//
//   "_effects": [{"type": "UIFX_PopIn", "_effectDuration": 0.3}, {"type": "UIFX_Pulse"}]
//
// A field of type std::unique_ptr<Base> (or a vector of them) reads and
// writes that way; null stays an empty pointer.
namespace engine {

class PolymorphicRecord {
public:
    virtual ~PolymorphicRecord() = default;
};

}  // namespace engine
