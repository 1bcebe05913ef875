/*
 * Keeps a banner panel, its label and a running number, with the panel, label and lock all
 * optional.
 */
#pragma once
// The mock service's test banner, numbered from 1; held back while the
// shared ads lock is held.
#include "core/values/LockSO.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace ZanthGames::Monetization::Testing {

class UI_MockBannerDisplay : public engine::Behaviour {
public:
    void Show();
    void Kill();
    // Calls turned away by the lock are not included.
    int BannerCount() const { return _bannerCount; }

    static void Reflect(engine::TypeBuilder<UI_MockBannerDisplay>& t) {
        t.Field("_adsLockSO", &UI_MockBannerDisplay::_adsLockSO)
            .Field("_bannerPanel", &UI_MockBannerDisplay::_bannerPanel)
            .Field("_bannerText", &UI_MockBannerDisplay::_bannerText)
            .Method("Show", &UI_MockBannerDisplay::Show)
            .Method("Kill", &UI_MockBannerDisplay::Kill);
    }

private:
    // Null means there is no lock to respect, so each Show goes through.
    LockSO* _adsLockSO = nullptr;
    engine::Ref<engine::GameObject> _bannerPanel;
    engine::Ref<engine::Text> _bannerText;
    // Raised before the label is written, which makes the first banner #1; Kill does not reset it.
    int _bannerCount = 0;
};

}  // namespace ZanthGames::Monetization::Testing
