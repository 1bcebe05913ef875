#pragma once
// A state of the type-keyed machines: entered, updated each frame, exited.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Update() = 0;
};
