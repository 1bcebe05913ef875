/*
 * Maps supply kinds to sprites in a data asset. The list is filled through reflection and searched
 * by GetIcon, which SupplyIconDisplayer calls to pick its image.
 */
#pragma once
// The sprite shown over a spot for each item kind.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "operations/supplies/SupplySpecification.h"

class SupplyIcons : public engine::DataAsset {
public:
    struct SupplyTypeVisualIconData {
        SupplySpecification SupplyType;
        engine::Sprite Icon;
        static void Reflect(engine::TypeBuilder<SupplyTypeVisualIconData>& t) {
            t.Field("SupplyType", &SupplyTypeVisualIconData::SupplyType).Field("Icon", &SupplyTypeVisualIconData::Icon);
        }
    };

    // The first entry of the kind, or null.
    const engine::Sprite* GetIcon(const SupplySpecification& kind) const {
        // State and type must both match: an entry for a used towel does not serve an unused one.
        // The pointer returned leads into _icons, so it holds only while the list is unchanged.
        for (const SupplyTypeVisualIconData& entry : _icons)
            if (entry.SupplyType == kind) return &entry.Icon;
        return nullptr;
    }

    static void Reflect(engine::TypeBuilder<SupplyIcons>& t) { t.Field("_icons", &SupplyIcons::_icons); }

private:
    std::vector<SupplyTypeVisualIconData> _icons;
};
