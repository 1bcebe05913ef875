#include "operations/assistants/AssistantBase.h"

#include "engine/core/GameObject.h"

void AssistantBase::SetDestination(const glm::vec3& position, std::function<void()> onReach) {
    _headingHome = false;
    if (_characterController) _characterController->SetDestination(position, std::move(onReach));
}

void AssistantBase::GoBack() {
    if (!_characterController) return;
    engine::NavMeshAgent* agent = _characterController->Agent();
    // Re-sending the same goal would only restart the arrival and replan the path.
    if (_headingHome && agent && agent->destination() == _homeGoal) return;
    _characterController->SetDestination(_startingPosition);
    _headingHome = agent != nullptr;
    if (agent) _homeGoal = agent->destination();
}

void AssistantBase::Awake() {
    _startingPosition = transform().position();
    InitializeStateMachine();
}

void AssistantBase::Update() { _stateMachine.Update(); }

void AssistantBase::OnDisable() {
    ReleaseClaim();
    _stateMachine.ChangeState(FirstState());
    // The agent forgets its goal while it is off.
    _headingHome = false;
}
