#pragma once
// Names one animation event: its identity is the asset itself.
#include "engine/core/DataAsset.h"

class AnimationTriggerId : public engine::DataAsset {};
