#pragma once
// One image-fill tuning shared by several bars (health bars over units).
#include "core/tweens/TweenSettings.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

class SharedImageFillTweenSettingsSO : public engine::DataAsset {
public:
    ImageFillTweenSettings Settings;

    static void Reflect(engine::TypeBuilder<SharedImageFillTweenSettingsSO>& t) {
        t.Field("Settings", &SharedImageFillTweenSettingsSO::Settings);
    }
};
