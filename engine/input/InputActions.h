#pragma once
// Input actions: named actions in action maps, bound to controls by path,
// with 2D-vector composites, binding groups and control schemes, read from
// an input-action JSON file:
//
//   {"name": "Controls", "maps": [{"name": "Player", "id": "...", "actions": [
//      {"name": "Move", "type": "Value", "id": "...", "expectedControlType": "Vector2",
//       "processors": "", "interactions": "", "initialStateCheck": true}],
//    "bindings": [
//      {"name": "", "id": "...", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "",
//       "groups": "Gamepad", "action": "Move", "isComposite": false, "isPartOfComposite": false},
//      {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
//      {"name": "up", "path": "<Keyboard>/w", "groups": "Keyboard and Mouse", "action": "Move",
//       "isPartOfComposite": true}, ...]}],
//   "controlSchemes": [{"name": "Gamepad", "bindingGroup": "Gamepad",
//      "devices": [{"devicePath": "<Gamepad>", "isOptional": true, "isOR": false}]}]}
//
// The same text is an asset file as {"type": "InputActionAsset", "fields": <it>}.
// Enabled actions are evaluated at the start of each frame, right after the
// InputSystem takes in what was fed, so their callbacks run before any
// FixedUpdate or Update of the frame.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputControlPath.h"

namespace engine {

class InputAction;
class InputActionMap;
class InputActionAsset;
class InputActionSystem;

// Value: started when actuated, performed on every change, canceled back at
// zero. Button: started and performed when pressed (0.5 or more), canceled
// when released. PassThrough: performed on every change, never started.
enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

template <> struct Serde<InputActionType> {
    static void Read(const Json& j, InputActionType& out, ReadContext& ctx);
    static Json Write(InputActionType v, WriteContext&);
};

// ---- the file's records -----------------------------------------------------------

struct InputActionData {
    std::string name;
    InputActionType type = InputActionType::Value;
    std::string id;
    std::string expectedControlType;  // "Vector2", "Axis", "Button" or empty
    std::string processors;
    std::string interactions;
    bool initialStateCheck = false;
    static void Reflect(TypeBuilder<InputActionData>& t);
};

// A control path bound to an action; a composite ("2DVector", "1DAxis") is
// followed by its parts, each named for its role ("up", "down", "left", "right").
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;  // binding groups, ';'-separated
    std::string action;  // the action's name or id
    bool isComposite = false;
    bool isPartOfComposite = false;
    bool InGroup(std::string_view group) const;
    static void Reflect(TypeBuilder<InputBinding>& t);
};

struct InputActionMapData {
    std::string name;
    std::string id;
    std::vector<InputActionData> actions;
    std::vector<InputBinding> bindings;
    static void Reflect(TypeBuilder<InputActionMapData>& t);
};

struct InputDeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
    static void Reflect(TypeBuilder<InputDeviceRequirement>& t);
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> devices;
    static void Reflect(TypeBuilder<InputControlScheme>& t);
};

// ---- callbacks ----------------------------------------------------------------------

struct InputActionCallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    std::string control;  // binding path of the control that drove it last ("<Keyboard>/w")
    double time = 0;      // unscaled time of the frame
    InputValue value;

    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
    // glm::vec2 or float (a vector's length); a cancel reads zero.
    template <class T> T ReadValue() const;
};

template <> glm::vec2 InputActionCallbackContext::ReadValue<glm::vec2>() const;
template <> float InputActionCallbackContext::ReadValue<float>() const;

using InputActionEvent = Event<const InputActionCallbackContext&>;

// ---- run time -----------------------------------------------------------------------

class InputAction {
public:
    const std::string& name() const { return _data.name; }
    const std::string& id() const { return _data.id; }
    InputActionType type() const { return _data.type; }
    const std::string& expectedControlType() const { return _data.expectedControlType; }
    bool initialStateCheck() const { return _data.initialStateCheck; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    InputActionMap& actionMap() const { return *_map; }

    InputActionPhase phase() const { return _phase; }
    bool enabled() const { return _phase != InputActionPhase::Disabled; }
    void Enable();
    // Cancels (with a zero value) an action in progress.
    void Disable();

    // The current value: glm::vec2 or float (a vector's length).
    template <class T> T ReadValue() const;
    // Performed in this frame's evaluation.
    bool triggered() const;
    bool IsPressed() const { return _value.magnitude() >= kPressPoint; }
    const std::string& activeControl() const { return _control; }

    InputActionEvent started;
    InputActionEvent performed;
    InputActionEvent canceled;

    static constexpr float kPressPoint = 0.5f;

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    friend class InputActionSystem;

    // A binding resolved to controls: one control, or a composite's parts.
    struct ResolvedBinding {
        size_t binding = 0;  // index into _bindings
        enum class Composite { None, Vector2D, Axis1D } composite = Composite::None;
        int mode = 0;  // 2DVector: 0 normalized, 1 analog, 2 digital
        InputControlRef control;
        bool rawSticks = false;
        std::vector<InputProcessor> processors;
        struct Part {
            size_t binding;
            int role;  // 2DVector: up, down, left, right; 1DAxis: negative, positive
            InputControlRef control;
            bool rawSticks = false;
            std::vector<InputProcessor> processors;
        };
        std::vector<Part> parts;
    };

    InputValue Compute(const InputSystem& input, StickDeadzone zone, std::string& control) const;
    void Evaluate(const InputSystem& input, StickDeadzone zone, double time, std::uint64_t frame);
    void Fire(InputActionPhase phase, double time);
    void CancelInProgress(double time);
    void Detach();
    InputActionSystem* System();
    bool Masked(const InputBinding& b) const;

    InputActionMap* _map = nullptr;
    InputActionData _data;
    std::vector<InputBinding> _bindings;
    std::vector<ResolvedBinding> _resolved;
    std::vector<InputProcessor> _processors;

    InputActionPhase _phase = InputActionPhase::Disabled;
    InputValue _value;
    std::string _control;
    bool _waitForChange = false;  // no initial state check: what was there at enable doesn't count
    InputValue _baseline;
    std::uint64_t _performedFrame = 0;
    InputActionSystem* _system = nullptr;
};

class InputActionMap {
public:
    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return *_asset; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
    // By name (case-insensitive) or id; null when none.
    InputAction* FindAction(std::string_view nameOrId) const;
    bool enabled() const;
    void Enable();
    void Disable();
    // Raised after each callback of any of its actions.
    InputActionEvent actionTriggered;

private:
    friend class InputActionAsset;
    friend class InputAction;
    InputActionAsset* _asset = nullptr;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

class InputActionAsset final : public DataAsset {
public:
    static void Reflect(TypeBuilder<InputActionAsset>& t);
    // Leaves the frame without canceled callbacks.
    ~InputActionAsset() override;

    // Reads an input-action JSON text (or document), bare or as an asset file
    // ({"type": "InputActionAsset", "fields": {...}}), into an asset of the
    // caller's own. Throws ContentError naming `file` and the JSON pointer of
    // what is wrong.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string file);
    static std::unique_ptr<InputActionAsset> FromJson(const Json& json, std::string file);

    // Builds the maps from the file's records; a fault throws ContentError.
    void OnEnable() override;

    const std::string& fileName() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return _maps; }
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", or an action name or id searched in every map.
    InputAction* FindAction(std::string_view path) const;
    // The binding with this id, and its action; null when none.
    const InputBinding* FindBinding(std::string_view id, InputAction** action = nullptr) const;

    const std::vector<InputControlScheme>& controlSchemes() const { return _schemes; }
    // By name (case-insensitive); -1 when none.
    int FindControlSchemeIndex(std::string_view name) const;
    const InputControlScheme* FindControlScheme(std::string_view name) const;

    // Only bindings in this group count (for example a scheme's binding
    // group); nothing: every binding.
    const std::optional<std::string>& bindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<std::string> group) { _bindingMask = std::move(group); }

    void Enable();
    void Disable();
    bool enabled() const;

private:
    void Build();

    std::string _name;
    std::vector<InputActionMapData> _mapData;
    std::vector<InputControlScheme> _schemes;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::optional<std::string> _bindingMask;
    bool _readBare = false;
};

template <> glm::vec2 InputAction::ReadValue<glm::vec2>() const;
template <> float InputAction::ReadValue<float>() const;

}  // namespace engine
