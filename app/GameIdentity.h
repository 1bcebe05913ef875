#pragma once
// Who the game is: its store identifier, version and the folder its saves
// live in. The engine knows none of it until the app tells it.
#include "engine/platform/AppInfo.h"

inline engine::AppIdentity GameIdentity() { return {"com.zanthgames.tycoon", "1.0.0", "tycoon"}; }
