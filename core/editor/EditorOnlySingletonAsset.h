#pragma once
// Base of settings assets that editor tooling treats as one per project; in
// the running game it adds nothing to a data asset.
#include "engine/core/DataAsset.h"

template <class T>
class EditorOnlySingletonAsset : public engine::DataAsset {};
