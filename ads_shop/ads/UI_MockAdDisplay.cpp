#include "ads_shop/ads/UI_MockAdDisplay.h"

#include "engine/core/GameObject.h"

namespace ZanthGames::Monetization::Testing {

void UI_MockAdDisplay::Show(std::function<void()> onClose) {
    _closeCallback = std::move(onClose);
    gameObject().SetActive(true);
}

void UI_MockAdDisplay::Close() {
    gameObject().SetActive(false);
    // Taken out first, so a second close (or a show from inside it) cannot run it again.
    std::function<void()> callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

}  // namespace ZanthGames::Monetization::Testing
