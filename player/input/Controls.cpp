#include "player/input/Controls.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr std::string_view kControls = R"({
    "name": "Controls",
    "maps": [
        {
            "name": "Player",
            "id": "2c49ff3e-ee54-41db-a904-9d6a34278604",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "105f8ab6-711b-48c9-afe5-81516e9a23b4",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {"name": "", "id": "1ab14112-e754-49ce-9d7a-515a9ab24396", "path": "<Gamepad>/leftStick",
                 "interactions": "", "processors": "", "groups": "Gamepad", "action": "Move",
                 "isComposite": false, "isPartOfComposite": false},
                {"name": "2D Vector WASD", "id": "d68d1f5f-0e48-4c97-943a-5200d814ba4c", "path": "2DVector",
                 "interactions": "", "processors": "", "groups": "", "action": "Move",
                 "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "4601556f-fe76-459e-833c-8424f28ccfaf", "path": "<Keyboard>/w",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "0758e0d3-c53f-4406-b0c5-6b65928f6495", "path": "<Keyboard>/s",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "34ab6656-510b-4543-a02c-457d9d87d373", "path": "<Keyboard>/a",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "861a3c64-a95a-4fb2-90f1-2f7fc3994ebd", "path": "<Keyboard>/d",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "2D Vector Arrowkeys", "id": "cd992d5a-4846-4403-aad0-3c9049a191e5", "path": "2DVector",
                 "interactions": "", "processors": "", "groups": "", "action": "Move",
                 "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "35439dc7-4c62-4730-a600-57bd079992aa", "path": "<Keyboard>/upArrow",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "8a40e7f9-06f6-4fea-82c8-a9bbfa9f3a45", "path": "<Keyboard>/downArrow",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "a529365f-0079-4cdd-ad19-c2176ebc12a7", "path": "<Keyboard>/leftArrow",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "032d5647-9197-4ab1-b0ed-73f9c573abaa", "path": "<Keyboard>/rightArrow",
                 "interactions": "", "processors": "", "groups": "Keyboard and Mouse", "action": "Move",
                 "isComposite": false, "isPartOfComposite": true}
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Keyboard and Mouse",
            "bindingGroup": "Keyboard and Mouse",
            "devices": [
                {"devicePath": "<Keyboard>", "isOptional": false, "isOR": false},
                {"devicePath": "<Mouse>", "isOptional": false, "isOR": false}
            ]
        },
        {
            "name": "Gamepad",
            "bindingGroup": "Gamepad",
            "devices": [
                {"devicePath": "<DualShockGamepad>", "isOptional": true, "isOR": false}
            ]
        }
    ]
})";
}  // namespace

std::string_view Controls::Json() { return kControls; }

Controls::Controls() : _asset(engine::InputActionAsset::FromJson(kControls, "Controls")) {
    _player = _asset->FindActionMap("Player");
    _playerMove = _player ? _player->FindAction("Move") : nullptr;
    if (!_playerMove) throw std::logic_error("Controls: the embedded actions have no Player/Move");
}

Controls::~Controls() { Dispose(); }

void Controls::Dispose() {
    if (!_asset) return;
    Player().SetCallbacks(nullptr);
    _asset.reset();
    _player = nullptr;
    _playerMove = nullptr;
}

const engine::InputControlScheme& Controls::Scheme(int& cachedIndex, std::string_view name) {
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

void Controls::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    while (!_wrapper->_receivers.empty()) RemoveCallbacks(_wrapper->_receivers.front().instance);
    if (instance) AddCallbacks(instance);
}
