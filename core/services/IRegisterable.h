#pragma once
// Objects that put themselves into a scene registry and take themselves out.
class IRegisterable {
public:
    virtual ~IRegisterable() = default;
    virtual void Register() = 0;
    virtual void Deregister() = 0;
};
