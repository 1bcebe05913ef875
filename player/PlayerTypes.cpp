/*
 * Adds the player's classes to the shared type registry in one call. The model types go in first,
 * through RegisterPlayerModelTypes, followed by the resource HUD, movement input and character
 * movement. Each Add pairs a C++ class with a string, and the compiler does not check one against
 * the other, so a misspelt string still builds. The function keeps no state of its own.
 */
#include "player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "player/PlayerModelTypes.h"
#include "player/hud/UI_ParticlesInitializer.h"
#include "player/hud/UI_ResourceDisplay.h"
#include "player/hud/UI_ResourceIconPoint.h"
#include "player/hud/UI_ResourceImagePool.h"
#include "player/hud/UI_ResourceRewardReceiveAnimation.h"
#include "player/movement/BezierPathFollower.h"
#include "player/animation/CharacterAnimationController.h"
#include "player/movement/CharacterControllerDestination.h"
#include "player/movement/CharacterControllerDirection.h"
#include "player/movement/DestinationShuttle.h"
#include "player/input/DirectionalMovementInputProvider.h"
#include "player/input/DragToMoveCanvas.h"
#include "player/input/DragToMoveHintText.h"
#include "player/movement/FollowTargetProviders.h"
#include "player/input/GroundClickDestinationProvider.h"
#include "player/input/InputReader.h"
#include "player/input/JoystickInputBinder.h"
#include "player/input/JoystickInputSO.h"
#include "player/input/JoystickVariants.h"
#include "player/movement/MoveIntensitySource.h"
#include "player/movement/MovementBooster.h"
#include "player/animation/PlayerMovingSound.h"
#include "player/animation/SamplePlayerAnimationController.h"

// A new class needs its header included above and its own Add line here. Leaving the line out
// gives no compile error.
void RegisterPlayerTypes() {
    // RegisterPlayerModelTypes fetches this same instance for itself, so the entries of both
    // functions end up in one registry.
    auto& registry = engine::TypeRegistry::Instance();
    // Movers name units and their stats.
    RegisterPlayerModelTypes();

    // The resource HUD: counters, fly-to points, reward icons and their pool.
    registry.Add<UI_ResourceDisplay>("UI_ResourceDisplay");
    registry.Add<UI_ResourceIconPoint>("UI_ResourceIconPoint");
    registry.Add<UI_ResourceRewardReceiveAnimation>("UI_ResourceRewardReceiveAnimation");
    registry.Add<UI_ResourceImagePooledObject>("UI_ResourceImagePooledObject");
    registry.Add<UI_ResourceImageObjectPool>("UI_ResourceImageObjectPool");
    // A nested type is registered as outer and inner name joined by a dot, where C++ writes two
    // colons.
    registry.Add<UI_ParticlesInitializer::PlayableIdAndCount>("UI_ParticlesInitializer.PlayableIdAndCount");
    registry.Add<UI_ParticlesInitializer>("UI_ParticlesInitializer");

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
    registry.Add<DragToMoveHintText>("DragToMoveHintText");

    // Character movement.
    registry.Add<SamplePlayerAnimationController>("SamplePlayerAnimationController");
    registry.Add<CharacterControllerDirectionBase>("CharacterControllerDirectionBase");
    registry.Add<CharacterControllerDirection>("CharacterControllerDirection");
    // This class sits in a namespace, while UnitMovementDestination below is written without one.
    // The strings do not show the difference, since both are bare class names.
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
    // Reads the speed through ICharacterMovementController, so it works with whichever mover on
    // its target object implements that interface.
    registry.Add<CharacterAnimationController>("CharacterAnimationController");
    registry.Add<MovementBooster>("MovementBooster");
    // Takes its speed from an animator float and not from a mover, so something else has to write
    // that float for footsteps to sound.
    registry.Add<PlayerMovingSound>("PlayerMovingSound");
    registry.Add<DestinationShuttle>("DestinationShuttle");
}
