/*
 * Wraps an input asset parsed from JSON and passes the Move action's events to registered
 * receivers. The constructors load the asset and look up the map and action once; PlayerActions
 * then works through those raw pointers and the wrapper's receiver list. Each list entry keeps the
 * three event handles needed to unsubscribe it, so entries must leave the list while the asset
 * still exists.
 */
#include "player/input/Controls.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"

Controls::Controls() : Controls(engine::SceneManager::Instance().assets()) {}

Controls::Controls(const engine::AssetDatabase& content)
    : _asset(engine::InputActionAsset::FromJson(content.ReadJson(kFile), std::string(kFile))) {
    _player = _asset->FindActionMap("Player");
    _playerMove = _player ? _player->FindAction("Move") : nullptr;
    if (!_playerMove)
        throw engine::ContentError(std::string(kFile) +
                                   ": at /fields/maps: the game needs a \"Player\" map with a \"Move\" action");
}

Controls::~Controls() { Dispose(); }

void Controls::Dispose() {
    if (!_asset) return;
    // Unsubscribing goes through Move(), so it has to come before the asset is released and the
    // pointers into it are cleared.
    Player().SetCallbacks(nullptr);
    _asset.reset();
    _player = nullptr;
    _playerMove = nullptr;
}

const engine::InputControlScheme& Controls::Scheme(int& cachedIndex, std::string_view name) {
    // Looked up on first use, then served from the cached index; a negative index is looked up
    // again next time and makes at() throw.
    if (cachedIndex < 0) cachedIndex = _asset->FindControlSchemeIndex(name);
    return _asset->controlSchemes().at(static_cast<size_t>(cachedIndex));
}

const engine::InputControlScheme& Controls::KeyboardandMouseScheme() {
    return Scheme(_keyboardandMouseSchemeIndex, "Keyboard and Mouse");
}
const engine::InputControlScheme& Controls::GamepadScheme() { return Scheme(_gamepadSchemeIndex, "Gamepad"); }

std::vector<engine::InputAction*> Controls::Actions() const {
    std::vector<engine::InputAction*> out;
    for (const auto& map : _asset->actionMaps())
        for (const auto& action : map->actions()) out.push_back(action.get());
    return out;
}

bool Controls::Contains(const engine::InputAction* action) const {
    const auto actions = Actions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void Controls::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    auto& receivers = _wrapper->_receivers;
    if (!instance || std::any_of(receivers.begin(), receivers.end(),
                                 [instance](const Receiver& r) { return r.instance == instance; }))
        return;
    engine::InputAction& move = Move();
    // The relay holds a bare pointer, so a receiver must be removed before it is destroyed.
    auto relay = [instance](const engine::InputActionCallbackContext& context) { instance->OnMove(context); };
    receivers.push_back({instance, move.started.Subscribe(relay), move.performed.Subscribe(relay),
                         move.canceled.Subscribe(relay)});
}

void Controls::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    auto& receivers = _wrapper->_receivers;
    engine::InputAction& move = Move();
    for (auto it = receivers.begin(); it != receivers.end();) {
        if (it->instance != instance) {
            ++it;
            continue;
        }
        move.started.Unsubscribe(it->started);
        move.performed.Unsubscribe(it->performed);
        move.canceled.Unsubscribe(it->canceled);
        it = receivers.erase(it);
    }
}

// Each pass removes at least the front receiver, so the loop ends; a null instance just leaves the
// list empty.
void Controls::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    while (!_wrapper->_receivers.empty()) RemoveCallbacks(_wrapper->_receivers.front().instance);
    if (instance) AddCallbacks(instance);
}
