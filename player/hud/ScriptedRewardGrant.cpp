/*
 * Turns a RESOURCE:AMOUNT text into a request and, polled after each step, carries it out at most
 * once. AfterStep waits for the HUD to settle, then looks up the resource and a counter that shows
 * it. It ends either granted or with an error, and both states make later calls return at once.
 */
#include "player/hud/ScriptedRewardGrant.h"

#include <charconv>
#include <limits>

#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "player/hud/UI_ResourceDisplay.h"
#include "player/hud/UI_ResourceRewardReceiveAnimation.h"

using ZanthGames::InGameRewards::RewardEventsChannel;

std::optional<ScriptedRewardGrant::Request> ScriptedRewardGrant::Parse(const std::string& text, std::string& error) {
    const size_t colon = text.find(':');
    Request request;
    if (colon != std::string::npos) {
        request.resourceId = text.substr(0, colon);
        const char* begin = text.data() + colon + 1;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(begin, end, request.amount);
        // Zeroing sends each number failure to the check below: "coins:25x" reads 25 but stops at
        // the x, so it is refused like "coins:abc".
        if (ec != std::errc() || ptr != end) request.amount = 0;
    }
    if (request.resourceId.empty() || request.amount <= 0) {
        error = "--grant needs RESOURCE:AMOUNT with a positive whole amount (e.g. coins:250), not '" + text + "'";
        return std::nullopt;
    }
    return request;
}

void ScriptedRewardGrant::AfterStep(engine::Engine& engine, float dt) {
    if (_granted || !_error.empty()) return;
    // The level's HUD is up once its reward animation listens; the loading
    // screen still fades for a moment after that.
    if (engine.world().FindObjectsOfType<UI_ResourceRewardReceiveAnimation>().empty()) {
        // Restarts the count, so the settle time covers an unbroken run of steps with the HUD
        // present.
        _hudSeconds = 0;
        return;
    }
    _hudSeconds += dt;
    if (_hudSeconds < _settleSeconds) return;

    Resource* resource = nullptr;
    std::string known;
    for (Resource* r : engine.Module<engine::SceneManager>().assets().LoadedOfType<Resource>()) {
        if (r->Id() == _request.resourceId) resource = r;
        known += (known.empty() ? "" : ", ") + r->Id();
    }
    bool shown = false;
    // Includes inactive counters, because a counter deactivates its own object while its amount is
    // zero.
    for (UI_ResourceDisplay* counter : engine.world().FindObjectsOfType<UI_ResourceDisplay>(true))
        shown = shown || (resource && counter->Resource() == resource);
    if (!shown) {
        _error = "--grant: the level has no counter for a resource '" + _request.resourceId + "' (it has: " + known + ")";
        return;
    }
    // As a quest or an offer would: credit the wallet, then announce it.
    if (resource->Amount() > std::numeric_limits<int>::max() - _request.amount) {
        // Subtracting from the maximum keeps the test itself from overflowing; for a grant of 250,
        // a wallet above 2147483397 ends here.
        _error = "--grant: " + std::to_string(_request.amount) + " more " + _request.resourceId +
                 " would not fit the wallet";
        return;
    }
    // Must precede the event: a hidden counter registers its icon point when enabled, and a reward
    // without a point is dropped.
    resource->IncreaseAmount(_request.amount);
    const glm::vec3 middle(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0);
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({resource, _request.amount, middle});
    _granted = true;
    engine::Log::Message("Granted " + std::to_string(_request.amount) + " " + _request.resourceId +
                         " from the middle of the window");
}
