/*
 * Adds the asset class to the type registry under its name.
 */
#include "engine/input/InputActionTypes.h"

#include "engine/input/InputActions.h"

namespace engine {

void RegisterInputActionTypes() { TypeRegistry::Instance().Add<InputActionAsset>("InputActionAsset"); }

}  // namespace engine
