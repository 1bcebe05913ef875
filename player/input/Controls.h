#pragma once
// The player's input actions: one "Player" map with a "Move" action bound
// to the gamepad's left stick, WASD and the arrow keys, and the keyboard and
// gamepad control schemes. Read from the content's assets/input/Controls.json;
// each wrapper has an asset of its own, so its callbacks and enabled state
// are its own.
//
//   Controls controls;
//   controls.Player().SetCallbacks(this);  // this: a Controls::IPlayerActions
//   controls.Player().Enable();
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputActions.h"

namespace engine {
class AssetDatabase;
}

class Controls {
public:
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const engine::InputActionCallbackContext& context) = 0;
    };

    // A view of the "Player" map and its receivers of callbacks.
    class PlayerActions {
    public:
        explicit PlayerActions(Controls& wrapper) : _wrapper(&wrapper) {}
        engine::InputAction& Move() const { return *_wrapper->_playerMove; }
        engine::InputActionMap& Get() const { return *_wrapper->_player; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // Adding the same receiver twice is ignored.
        void AddCallbacks(IPlayerActions* instance) const;
        void RemoveCallbacks(IPlayerActions* instance) const;
        // Only `instance` from now on (none: nobody).
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        Controls* _wrapper;
    };

    static constexpr std::string_view kFile = "assets/input/Controls.json";

    // From the running game's content.
    Controls();
    // Throws ContentError naming kFile when it is missing, malformed or has no Player/Move.
    explicit Controls(const engine::AssetDatabase& content);
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    engine::InputActionAsset& asset() const { return *_asset; }
    const std::optional<std::string>& bindingMask() const { return _asset->bindingMask(); }
    void SetBindingMask(std::optional<std::string> group) { _asset->SetBindingMask(std::move(group)); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return _asset->controlSchemes(); }
    const engine::InputControlScheme& KeyboardandMouseScheme();
    const engine::InputControlScheme& GamepadScheme();
    // Every action of every map, in file order.
    std::vector<engine::InputAction*> Actions() const;
    bool Contains(const engine::InputAction* action) const;

    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    engine::InputAction* FindAction(std::string_view nameOrId) const { return _asset->FindAction(nameOrId); }
    const engine::InputBinding* FindBinding(std::string_view id, engine::InputAction** action = nullptr) const {
        return _asset->FindBinding(id, action);
    }
    // Drops the asset and every callback; the wrapper is unusable afterwards.
    void Dispose();

    PlayerActions Player() { return PlayerActions(*this); }

private:
    struct Receiver {
        IPlayerActions* instance;
        engine::EventHandle started, performed, canceled;
    };
    const engine::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);

    std::unique_ptr<engine::InputActionAsset> _asset;
    engine::InputActionMap* _player = nullptr;
    engine::InputAction* _playerMove = nullptr;
    std::vector<Receiver> _receivers;
    int _keyboardandMouseSchemeIndex = -1;
    int _gamepadSchemeIndex = -1;
};
