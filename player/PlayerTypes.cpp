#include "player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/Resource.h"
#include "player/ResourceSystem.h"
#include "player/Unit.h"
#include "player/UnitPickupModifier.h"
#include "player/BezierPathFollower.h"
#include "player/CharacterAnimationController.h"
#include "player/CharacterControllerDestination.h"
#include "player/CharacterControllerDirection.h"
#include "player/DestinationShuttle.h"
#include "player/DirectionalMovementInputProvider.h"
#include "player/DragToMoveCanvas.h"
#include "player/FollowTargetProviders.h"
#include "player/GroundClickDestinationProvider.h"
#include "player/InputReader.h"
#include "player/JoystickInputBinder.h"
#include "player/JoystickInputSO.h"
#include "player/JoystickVariants.h"
#include "player/MoveIntensitySource.h"
#include "player/MovementBooster.h"
#include "player/PlayerMovingSound.h"
#include "player/SamplePlayerAnimationController.h"

void RegisterPlayerTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Add<Resource>("Resource");
    registry.Add<ResourceSystem>("ResourceSystem");
    registry.Add<ZanthGames::CombatSystem::Unit>("Unit");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierManager>("UnitStatModifierManager");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierInt>("UnitStatModifierInt");
    registry.Add<ZanthGames::CombatSystem::UnitStatModifierFloat>("UnitStatModifierFloat");
    registry.Add<ZanthGames::CombatSystem::Stats::UnitPickupModifier>("UnitPickupModifier");

    // Movement input: the channel, the on-screen joysticks and their binders, keys and gamepad.
    registry.Add<JoystickInputSO>("JoystickInputSO");
    registry.Add<Joystick>("Joystick");
    registry.Add<FixedJoystick>("FixedJoystick");
    registry.Add<FloatingJoystick>("FloatingJoystick");
    registry.Add<DynamicJoystick>("DynamicJoystick");
    registry.Add<VariableJoystick>("VariableJoystick");
    registry.Add<JoystickInputBinder>("JoystickInputBinder");
    registry.Add<AdvancedJoystickInputBinder>("AdvancedJoystickInputBinder");
    registry.Add<InputReader>("InputReader");
    registry.Add<DragToMoveCanvas>("DragToMoveCanvas");

    // Character movement.
    registry.Add<SamplePlayerAnimationController>("SamplePlayerAnimationController");
    registry.Add<CharacterControllerDirectionBase>("CharacterControllerDirectionBase");
    registry.Add<CharacterControllerDirection>("CharacterControllerDirection");
    registry.Add<ZanthGames::CombatSystem::UnitMovementDirection>("UnitMovementDirection");
    registry.Add<CharacterControllerDestinationBase>("CharacterControllerDestinationBase");
    registry.Add<CharacterControllerDestination>("CharacterControllerDestination");
    registry.Add<UnitMovementDestination>("UnitMovementDestination");
    registry.Add<DirectionalMovementInputProvider>("DirectionalMovementInputProvider");
    registry.Add<FollowTargetProviderBase>("FollowTargetProviderBase");
    registry.Add<FollowTargetDirectionProvider>("FollowTargetDirectionProvider");
    registry.Add<FollowTargetDestinationProvider>("FollowTargetDestinationProvider");
    registry.Add<GroundClickDestinationProvider>("GroundClickDestinationProvider");
    registry.Add<BezierPathFollower>("BezierPathFollower");
    registry.Add<MoveIntensitySource>("MoveIntensitySource");
    registry.Add<CharacterMoveIntensityTracker>("CharacterMoveIntensityTracker");
    registry.Add<CharacterAnimationController>("CharacterAnimationController");
    registry.Add<MovementBooster>("MovementBooster");
    registry.Add<PlayerMovingSound>("PlayerMovingSound");
    registry.Add<DestinationShuttle>("DestinationShuttle");
}
