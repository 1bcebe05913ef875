#pragma once
// For tests and screenshots (the game's --grant option): once a level's HUD
// has been up for a moment, credits an amount of one resource and announces
// it from the middle of the window, so the icons fly to the counter as they
// do after a real reward. Never part of normal play.
#include <optional>
#include <string>

namespace engine {
class Engine;
}

class ScriptedRewardGrant {
public:
    struct Request {
        std::string resourceId;
        int amount = 0;
    };
    // "coins:250" (a resource id and a positive amount); nothing, and `error`, when malformed.
    static std::optional<Request> Parse(const std::string& text, std::string& error);

    explicit ScriptedRewardGrant(Request request, float settleSeconds = 1.0f)
        : _request(std::move(request)), _settleSeconds(settleSeconds) {}

    // Call after each step of the engine with that step's seconds.
    void AfterStep(engine::Engine& engine, float dt);

    bool granted() const { return _granted; }
    // Set when the level's HUD came up without the resource: the grant never happens.
    const std::string& error() const { return _error; }

private:
    Request _request;
    float _settleSeconds;
    float _hudSeconds = 0;
    bool _granted = false;
    std::string _error;
};
