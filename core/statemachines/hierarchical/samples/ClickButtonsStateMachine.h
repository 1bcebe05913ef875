#pragma once
// A demo of the hierarchical machine: typing Q W E R T Y A S D F G H in that
// order walks a tree of nested machines and logs "Finished". Each letter
// state waits for its key and then enters its sibling or returns to its
// parent. The keyboard reaches it through a key-down query.
#include <functional>
#include <memory>

#include "core/statemachines/hierarchical/AdvancedStateBase.h"
#include "core/statemachines/hierarchical/AdvancedStateMachineBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace AdvancedStateMachine::Samples {

// Whether the key (an upper-case letter) went down in this frame.
using KeyDownQuery = std::function<bool(char key)>;

// Each machine's states implement its marker, so its typed calls accept only them.
class ClickButtonsValidState {};
class Type_QWERTY_ValidState {};
class Type_ASDFGH_ValidState {};
class Type_QWE_ValidState {};
class Type_RTY_ValidState {};
class Type_ASD_ValidState {};
class Type_FGH_ValidState {};

class ClickButtonsStateMachine final : public AdvancedStateMachineBase<ClickButtonsValidState> {
public:
    using IValidState = ClickButtonsValidState;
    void Return() override;
};

class Type_QWERTY_StateMachine final : public AdvancedStateMachineBase<Type_QWERTY_ValidState>,
                                       public ClickButtonsValidState {
public:
    using IValidState = Type_QWERTY_ValidState;
    void Return() override;
};

class Type_ASDFGH_StateMachine final : public AdvancedStateMachineBase<Type_ASDFGH_ValidState>,
                                       public ClickButtonsValidState {
public:
    using IValidState = Type_ASDFGH_ValidState;
    void Return() override;
};

class Type_QWE_StateMachine final : public AdvancedStateMachineBase<Type_QWE_ValidState>, public Type_QWERTY_ValidState {
public:
    using IValidState = Type_QWE_ValidState;
    void Return() override;
};

class Type_RTY_StateMachine final : public AdvancedStateMachineBase<Type_RTY_ValidState>, public Type_QWERTY_ValidState {
public:
    using IValidState = Type_RTY_ValidState;
    void Return() override;
};

class Type_ASD_StateMachine final : public AdvancedStateMachineBase<Type_ASD_ValidState>, public Type_ASDFGH_ValidState {
public:
    using IValidState = Type_ASD_ValidState;
    void Return() override;
};

class Type_FGH_StateMachine final : public AdvancedStateMachineBase<Type_FGH_ValidState>, public Type_ASDFGH_ValidState {
public:
    using IValidState = Type_FGH_ValidState;
    void Return() override;
};

// Waits for its key, then takes its step.
class BaseClickButtonState : public AdvancedStateBase {
public:
    explicit BaseClickButtonState(std::shared_ptr<const KeyDownQuery> keyDown) : _keyDown(std::move(keyDown)) {}
    virtual char KeyCode() const = 0;
    void Enter() override;
    void Update() override;

protected:
    virtual void Next() = 0;

private:
    std::shared_ptr<const KeyDownQuery> _keyDown;
};

class Type_Q_State final : public BaseClickButtonState, public Type_QWE_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'Q'; }

protected:
    void Next() override;
};

class Type_W_State final : public BaseClickButtonState, public Type_QWE_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'W'; }

protected:
    void Next() override;
};

class Type_E_State final : public BaseClickButtonState, public Type_QWE_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'E'; }

protected:
    void Next() override;
};

class Type_R_State final : public BaseClickButtonState, public Type_RTY_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'R'; }

protected:
    void Next() override;
};

class Type_T_State final : public BaseClickButtonState, public Type_RTY_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'T'; }

protected:
    void Next() override;
};

class Type_Y_State final : public BaseClickButtonState, public Type_RTY_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'Y'; }

protected:
    void Next() override;
};

class Type_A_State final : public BaseClickButtonState, public Type_ASD_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'A'; }

protected:
    void Next() override;
};

class Type_S_State final : public BaseClickButtonState, public Type_ASD_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'S'; }

protected:
    void Next() override;
};

class Type_D_State final : public BaseClickButtonState, public Type_ASD_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'D'; }

protected:
    void Next() override;
};

class Type_F_State final : public BaseClickButtonState, public Type_FGH_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'F'; }

protected:
    void Next() override;
};

class Type_G_State final : public BaseClickButtonState, public Type_FGH_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'G'; }

protected:
    void Next() override;
};

class Type_H_State final : public BaseClickButtonState, public Type_FGH_ValidState {
public:
    using BaseClickButtonState::BaseClickButtonState;
    char KeyCode() const override { return 'H'; }

protected:
    void Next() override;
};

// The demo's tree as its scene would set it up, with every state reading the query.
std::shared_ptr<ClickButtonsStateMachine> CreateClickButtonsStateMachine(std::shared_ptr<const KeyDownQuery> keyDown);

// Runs the demo tree: initialized and entered before the first frame,
// updated every frame. Without a key-down query no key is ever down.
class SampleNestedStateMachine : public engine::Behaviour {
public:
    SampleNestedStateMachine();
    void SetKeyDownQuery(KeyDownQuery query) { *_keyDown = std::move(query); }
    ClickButtonsStateMachine& StateMachine() { return *_stateMachine; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SampleNestedStateMachine>&) {}

private:
    std::shared_ptr<KeyDownQuery> _keyDown;
    std::shared_ptr<ClickButtonsStateMachine> _stateMachine;
};

}  // namespace AdvancedStateMachine::Samples
