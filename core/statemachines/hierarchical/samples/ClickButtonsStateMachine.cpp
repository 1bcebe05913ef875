/*
 * Links twelve letter states into a three-level tree of machines and defines every step between
 * them. The letter states poll one shared key query in Update; when its key goes down, a state's
 * Next either enters a sibling or calls Return on its parent. A Return is answered by entering the
 * next sibling machine, or passed further up when the group was the last one. The sample component
 * builds the tree, then must initialize it before entering it.
 */
#include "core/statemachines/hierarchical/samples/ClickButtonsStateMachine.h"

#include <string>

#include "engine/platform/Log.h"

namespace AdvancedStateMachine::Samples {

void BaseClickButtonState::Enter() { engine::Log::Message(std::string("Enter Click ") + KeyCode() + " Key State"); }

void BaseClickButtonState::Update() {
    // The first test asks whether the std::function holds a target, because calling an empty one
    // throws std::bad_function_call. The shared pointer itself must not be null.
    if (*_keyDown && (*_keyDown)(KeyCode())) Next();
}

void Type_Q_State::Next() { ParentStateMachine()->EnterState<Type_W_State>(); }
void Type_W_State::Next() { ParentStateMachine()->EnterState<Type_E_State>(); }
// Last key of its group, so control climbs: the QWE machine's Return makes the QWERTY machine
// enter the RTY machine.
void Type_E_State::Next() { ParentStateMachine()->Return(); }
void Type_R_State::Next() { ParentStateMachine()->EnterState<Type_T_State>(); }
void Type_T_State::Next() { ParentStateMachine()->EnterState<Type_Y_State>(); }
void Type_Y_State::Next() { ParentStateMachine()->Return(); }
void Type_A_State::Next() { ParentStateMachine()->EnterState<Type_S_State>(); }
void Type_S_State::Next() { ParentStateMachine()->EnterState<Type_D_State>(); }
void Type_D_State::Next() { ParentStateMachine()->Return(); }
void Type_F_State::Next() { ParentStateMachine()->EnterState<Type_G_State>(); }
void Type_G_State::Next() { ParentStateMachine()->EnterState<Type_H_State>(); }
void Type_H_State::Next() { ParentStateMachine()->Return(); }

// The root is initialized with a null parent, so its Return has to end the climb here instead of
// passing it on.
void ClickButtonsStateMachine::Return() { engine::Log::Message("Finished"); }
void Type_QWERTY_StateMachine::Return() { ParentStateMachine()->EnterState<Type_ASDFGH_StateMachine>(); }
// After H the climb is FGH, then this machine, then the root, which logs the end.
void Type_ASDFGH_StateMachine::Return() { ParentStateMachine()->Return(); }
void Type_QWE_StateMachine::Return() { ParentStateMachine()->EnterState<Type_RTY_StateMachine>(); }
void Type_RTY_StateMachine::Return() { ParentStateMachine()->Return(); }
void Type_ASD_StateMachine::Return() { ParentStateMachine()->EnterState<Type_FGH_StateMachine>(); }
void Type_FGH_StateMachine::Return() { ParentStateMachine()->Return(); }

namespace {
// Expands to one new state per class in States, in the order listed, all sharing the same query
// object.
template <class Machine, class... States>
std::shared_ptr<Machine> Group(const std::shared_ptr<const KeyDownQuery>& keyDown) {
    auto machine = std::make_shared<Machine>();
    machine->SetStateArray({std::make_shared<States>(keyDown)...});
    return machine;
}
}  // namespace

std::shared_ptr<ClickButtonsStateMachine> CreateClickButtonsStateMachine(std::shared_ptr<const KeyDownQuery> keyDown) {
    auto qwerty = std::make_shared<Type_QWERTY_StateMachine>();
    qwerty->SetStateArray({Group<Type_QWE_StateMachine, Type_Q_State, Type_W_State, Type_E_State>(keyDown),
                           Group<Type_RTY_StateMachine, Type_R_State, Type_T_State, Type_Y_State>(keyDown)});
    auto asdfgh = std::make_shared<Type_ASDFGH_StateMachine>();
    asdfgh->SetStateArray({Group<Type_ASD_StateMachine, Type_A_State, Type_S_State, Type_D_State>(keyDown),
                           Group<Type_FGH_StateMachine, Type_F_State, Type_G_State, Type_H_State>(keyDown)});
    auto root = std::make_shared<ClickButtonsStateMachine>();
    root->SetStateArray({qwerty, asdfgh});
    return root;
}

// The query has to be declared before the machine in the class, since members are initialized in
// declaration order and the tree is built from it. Both sides keep the same object, so a query set
// later reaches the existing states.
SampleNestedStateMachine::SampleNestedStateMachine()
    : _keyDown(std::make_shared<KeyDownQuery>()), _stateMachine(CreateClickButtonsStateMachine(_keyDown)) {}

void SampleNestedStateMachine::Start() {
    _stateMachine->Initialize(nullptr);
    _stateMachine->Enter();
}

void SampleNestedStateMachine::Update() { _stateMachine->Update(); }

}  // namespace AdvancedStateMachine::Samples
