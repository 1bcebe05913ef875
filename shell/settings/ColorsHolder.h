#pragma once
// A colour range picked by a 0..1 setting (a colour slider), with an
// optional range of its own for UI images.
#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

class ColorsHolder : public engine::DataAsset {
public:
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();
    bool HasCustomImagesColors = false;
    engine::Color StartColorForImages = engine::Color::White();
    engine::Color EndColorForImages = engine::Color::White();

    // The start colour below 0 (an unreadable setting is -1), the end colour from 1 on.
    engine::Color LerpedColor(float v) const { return Lerp(StartColor, EndColor, v); }
    engine::Color LerpedColorForImages(float v) const {
        return HasCustomImagesColors ? Lerp(StartColorForImages, EndColorForImages, v) : LerpedColor(v);
    }

    static void Reflect(engine::TypeBuilder<ColorsHolder>& t) {
        t.Field("StartColor", &ColorsHolder::StartColor)
            .Field("EndColor", &ColorsHolder::EndColor)
            .Field("HasCustomImagesColors", &ColorsHolder::HasCustomImagesColors)
            .Field("StartColorForImages", &ColorsHolder::StartColorForImages)
            .Field("EndColorForImages", &ColorsHolder::EndColorForImages);
    }

private:
    static engine::Color Lerp(const engine::Color& start, const engine::Color& end, float v) {
        if (v < 0) return start;
        return engine::Color::Lerp(start, end, v < 1 ? v : 1.0f);
    }
};
