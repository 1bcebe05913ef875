/*
 * Clears the parent once, on Awake; the true argument keeps the world placement.
 */
#include "core/components/OnAwakeDetachFromParent.h"

#include "engine/core/Transform.h"

void OnAwakeDetachFromParent::Awake() { transform().SetParent(nullptr, true); }
