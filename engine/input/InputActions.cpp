/*
 * Turns input-action JSON into maps of live actions, and control state into phase changes and
 * callbacks. Reading fills plain records through their reflected fields; OnEnable then has Build
 * check them and resolve paths, processors and composite parts. After that, Evaluate asks Compute
 * for one value per action, compares it with the stored value and phase, and has Fire raise the
 * events. Listeners run in the middle of an evaluation and may disable the action, so the phase is
 * checked again after a callback before it is moved on. Building again destroys the maps, and with
 * them any action pointers handed out earlier.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <cctype>

#include <glm/geometric.hpp>

#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The size test comes first because the three-iterator std::equal would otherwise read past a
// shorter b. The casts matter too: std::tolower is undefined for a negative char.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Indexed by the enum's value when reading and writing, so the order must match InputActionType.
constexpr const char* kActionTypes[] = {"Value", "Button", "PassThrough"};
// The index is the part's role number. Compute subtracts roles by fixed index, so reordering these
// names would swap directions.
constexpr const char* kVectorRoles[] = {"up", "down", "left", "right"};
constexpr const char* kAxisRoles[] = {"negative", "positive"};

// Fails with the JSON pointer of the value at fault.
struct Place {
    ReadContext& ctx;
    std::vector<std::string> path;
    bool bare;  // an input-action file read as it is, not under an asset's "fields"
    // Must not return, since Build dereferences parse results right after a failed check would
    // have called it. For action 2 of map 0, a bad name gives fields, maps, 0, actions, 2, name; a
    // bare file drops the leading "fields".
    [[noreturn]] void Fail(std::initializer_list<std::string> more, std::string_view what) const {
        std::vector<std::string> full;
        if (!bare) full.push_back("fields");
        full.insert(full.end(), path.begin(), path.end());
        full.insert(full.end(), more.begin(), more.end());
        ctx.SetPath(std::move(full));
        ctx.Fail(what);
    }
};

}  // namespace

// ---- records ---------------------------------------------------------------------------

void Serde<InputActionType>::Read(const Json& j, InputActionType& out, ReadContext& ctx) {
    // The match is exact, case included. Anything else falls through to the failure, which quotes
    // a string or names the JSON type of a non-string.
    if (j.is_string())
        for (int i = 0; i < 3; ++i)
            if (j.get_ref<const std::string&>() == kActionTypes[i]) {
                out = static_cast<InputActionType>(i);
                return;
            }
    ctx.Fail("expected an action type (\"Value\", \"Button\", \"PassThrough\"), got " +
             (j.is_string() ? "\"" + j.get<std::string>() + "\"" : std::string(JsonTypeName(j))));
}
Json Serde<InputActionType>::Write(InputActionType v, WriteContext&) { return kActionTypes[static_cast<int>(v)]; }

void InputActionData::Reflect(TypeBuilder<InputActionData>& t) {
    t.Field("name", &InputActionData::name)
        .Field("type", &InputActionData::type)
        .Field("id", &InputActionData::id)
        .Field("expectedControlType", &InputActionData::expectedControlType)
        .Field("processors", &InputActionData::processors)
        .Field("interactions", &InputActionData::interactions)
        .Field("initialStateCheck", &InputActionData::initialStateCheck);
}

void InputBinding::Reflect(TypeBuilder<InputBinding>& t) {
    t.Field("name", &InputBinding::name)
        .Field("id", &InputBinding::id)
        .Field("path", &InputBinding::path)
        .Field("interactions", &InputBinding::interactions)
        .Field("processors", &InputBinding::processors)
        .Field("groups", &InputBinding::groups)
        .Field("action", &InputBinding::action)
        .Field("isComposite", &InputBinding::isComposite)
        .Field("isPartOfComposite", &InputBinding::isPartOfComposite);
}

// Walks the list one ';' at a time. With groups "Gamepad;Touch" and group "touch", the first piece
// fails, eight characters are dropped, and "Touch" matches. Spaces around names are not trimmed,
// and an empty list is in no group.
bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        if (EqualsNoCase(rest.substr(0, semi), group)) return true;
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return false;
}

void InputActionMapData::Reflect(TypeBuilder<InputActionMapData>& t) {
    t.Field("name", &InputActionMapData::name)
        .Field("id", &InputActionMapData::id)
        .Field("actions", &InputActionMapData::actions)
        .Field("bindings", &InputActionMapData::bindings);
}

void InputDeviceRequirement::Reflect(TypeBuilder<InputDeviceRequirement>& t) {
    t.Field("devicePath", &InputDeviceRequirement::devicePath)
        .Field("isOptional", &InputDeviceRequirement::isOptional)
        .Field("isOR", &InputDeviceRequirement::isOR);
}

void InputControlScheme::Reflect(TypeBuilder<InputControlScheme>& t) {
    t.Field("name", &InputControlScheme::name)
        .Field("bindingGroup", &InputControlScheme::bindingGroup)
        .Field("devices", &InputControlScheme::devices);
}

// A scalar reads as a vector along x, with y at 0.
template <> glm::vec2 InputActionCallbackContext::ReadValue<glm::vec2>() const {
    return value.isVector ? value.v : glm::vec2(value.v.x, 0);
}
template <> float InputActionCallbackContext::ReadValue<float>() const { return value.magnitude(); }

// ---- actions ------------------------------------------------------------------------------

template <> glm::vec2 InputAction::ReadValue<glm::vec2>() const {
    return _value.isVector ? _value.v : glm::vec2(_value.v.x, 0);
}
template <> float InputAction::ReadValue<float>() const { return _value.magnitude(); }

// Fire stores frameCount + 1, so 0 can stand for "not performed yet". An action performed while
// frameCount is 41 stores 42, and this holds until frameCount moves on.
bool InputAction::triggered() const {
    Engine* engine = Engine::Current();
    return engine && _performedFrame != 0 && _performedFrame == engine->time().frameCount + 1;
}

// Looked up on first need and then kept. A null result is not kept, so the next call asks again;
// Disable and Detach drop the pointer.
InputActionSystem* InputAction::System() {
    if (!_system) _system = InputActionSystem::Current();
    return _system;
}

// Does nothing when already enabled, so a held action is not reset. State is cleared before the
// action joins the system, which may evaluate it from then on.
void InputAction::Enable() {
    if (enabled()) return;
    _phase = InputActionPhase::Waiting;
    _value = InputValue{};
    // Gives the zero value the shape Compute starts from, so readers and the first comparison see
    // a vector where one is expected.
    _value.isVector = _data.expectedControlType == "Vector2";
    _control.clear();
    _waitForChange = false;
    if (InputActionSystem* system = System()) {
        system->Add(this);
        // Remembers what is held right now so that it doesn't count. If W is down at enable, the
        // baseline is (0, 1) and Evaluate stays silent until the value differs; letting go then
        // ends the wait without a callback for a Value action.
        if (!_data.initialStateCheck) {
            std::string control;
            _baseline = Compute(system->input(), system->defaultStickDeadzone, control);
            _waitForChange = true;
        }
    }
}

// The order matters: the cancel needs the old phase to know whether something was in progress, and
// the system to give the time. Called from a canceled callback, it finds the phase already
// Canceled and raises no second one.
void InputAction::Disable() {
    if (!enabled()) return;
    const double time = _system ? _system->time() : 0.0;
    CancelInProgress(time);
    _phase = InputActionPhase::Disabled;
    if (_system) _system->Remove(this);
    _system = nullptr;
}

// The silent counterpart of Disable: the system must drop its raw pointer before the action is
// destroyed, but no listener is called.
void InputAction::Detach() {
    if (_system) _system->Remove(this);
    _system = nullptr;
    _phase = InputActionPhase::Disabled;
}

// The mask is read from the asset at each Compute, so a new one takes effect at the next
// evaluation. While a mask is set, a binding without groups is left out.
bool InputAction::Masked(const InputBinding& b) const {
    const auto& mask = _map->asset().bindingMask();
    return mask && !b.InGroup(*mask);
}

// Reduces the bindings to one value without changing the action, which lets Enable use it for the
// baseline as well. A stick at length 0.3 loses to a key at 1, and on a tie the earlier binding
// stays. If each binding is masked, the result is zero and control is left as passed in.
InputValue InputAction::Compute(const InputSystem& input, StickDeadzone zone, std::string& control) const {
    const bool vectorAction = _data.expectedControlType == "Vector2";
    InputValue best;
    best.isVector = vectorAction;
    // Below any length, so that the first unmasked binding is taken even at zero and gives the
    // result its shape.
    float bestMagnitude = -1;
    for (const ResolvedBinding& rb : _resolved) {
        InputValue v;
        std::string source;
        if (rb.composite == ResolvedBinding::Composite::None) {
            if (Masked(_bindings[rb.binding])) continue;
            // rawSticks is set when the binding has a stick dead zone of its own, so the default
            // zone is not applied on top of it.
            v = ApplyProcessors(ReadControl(rb.control, input, zone, rb.rawSticks), rb.processors);
            source = _bindings[rb.binding].path;
        } else {
            // One slot per role. Two keys bound to "up" share a slot through std::max, so pressing
            // both gives 1 and not 2.
            float roles[4] = {0, 0, 0, 0};
            bool anyPart = false;
            for (const auto& part : rb.parts) {
                if (Masked(_bindings[part.binding])) continue;
                anyPart = true;
                const float m =
                    ApplyProcessors(ReadControl(part.control, input, zone, part.rawSticks), part.processors).magnitude();
                // The first actuated part in binding order names the control, even if a later part
                // is pressed harder.
                if (m > 0 && source.empty()) source = _bindings[part.binding].path;
                roles[part.role] = std::max(roles[part.role], m);
            }
            // A composite with all its parts masked drops out instead of competing with a zero.
            // Its own groups are not consulted; only those of the parts count.
            if (!anyPart) continue;
            if (rb.composite == ResolvedBinding::Composite::Vector2D) {
                // Opposite parts cancel; mode 0 keeps diagonals at length 1.
                v.isVector = true;
                // x is right minus left and y is up minus down, following the order of
                // kVectorRoles.
                v.v = glm::vec2(roles[3] - roles[2], roles[0] - roles[1]);
                // Up and right at 1 give (1, 1), scaled to about (0.71, 0.71). Short vectors are
                // stretched as well: up alone at 0.5 becomes (0, 1). The test on m avoids dividing
                // by zero when nothing is pressed or opposites cancel.
                if (rb.mode == 0)
                    if (const float m = glm::length(v.v); m > 0) v.v /= m;
            } else {
                v.v = glm::vec2(roles[1] - roles[0], 0);
            }
            // The composite's processors see the combined value, after each part has been through
            // its own.
            v = ApplyProcessors(v, rb.processors);
            if (source.empty()) source = _bindings[rb.binding].path;
        }
        // Several bindings at once: the one actuated most drives the action.
        const float m = v.magnitude();
        // Strictly greater, so a later binding at equal strength does not take over the action.
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
            control = m > 0 ? source : std::string();
        }
    }
    // The action's own processors run last, on the winner alone, so they have no say in which
    // binding wins.
    best = ApplyProcessors(best, _processors);
    // A Vector2 action driven by a scalar binding still delivers a vector, with the scalar as x.
    if (vectorAction && !best.isVector) best = InputValue{glm::vec2(best.v.x, 0), true};
    return best;
}

void InputAction::Fire(InputActionPhase phase, double time) {
    InputActionCallbackContext ctx;
    ctx.action = this;
    ctx.phase = phase;
    ctx.control = _control;
    ctx.time = time;
    // A cancel carries zero whatever is stored. A button let go to 0.3 keeps 0.3 in _value, yet
    // its listeners read 0.
    if (phase == InputActionPhase::Canceled) {
        ctx.value.isVector = _value.isVector;
    } else {
        ctx.value = _value;
    }
    // Recorded before the events are raised, so a listener that asks triggered() already gets
    // true.
    if (phase == InputActionPhase::Performed && _system) _performedFrame = _system->frame();
    (phase == InputActionPhase::Started ? started : phase == InputActionPhase::Performed ? performed : canceled)
        .Raise(ctx);
    // Comes after the action's own event, so map listeners run second. A listener of the first may
    // already have disabled the action; ctx still holds the phase and value it was raised with.
    _map->actionTriggered.Raise(ctx);
}

// The value is zeroed even when nothing is in progress, and before the callback, so a listener
// reading the action itself also sees zero.
void InputAction::CancelInProgress(double time) {
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    const InputValue zero{glm::vec2(0), _value.isVector};
    _value = zero;
    if (!inProgress) return;
    _phase = InputActionPhase::Canceled;
    Fire(InputActionPhase::Canceled, time);
    // Leaves the phase alone if the callback changed it, so an action disabled there stays
    // disabled.
    if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
}

// One step of the action's state machine. The new value, control and phase are stored before each
// Fire, because Fire builds its context from the first two and listeners may query the action.
void InputAction::Evaluate(const InputSystem& input, StickDeadzone zone, double time, std::uint64_t /*frame*/) {
    if (!enabled()) return;
    std::string control;
    const InputValue v = Compute(input, zone, control);
    if (_waitForChange) {
        // Nothing is stored while the baseline holds, so the action keeps reading zero although a
        // control is held.
        if (v == _baseline) return;
        _waitForChange = false;
    }
    // A callback may disable the action; then nothing more happens to it.
    auto still = [&](InputActionPhase phase) { return _phase == phase; };
    switch (_data.type) {
        // Readings of 0, 0.4, 0.4, 0.7 and 0 give nothing, then started and performed together,
        // nothing, performed, and canceled. In between, the phase rests at Performed.
        case InputActionType::Value: {
            const bool actuated = v.magnitude() > 0;
            if (_phase == InputActionPhase::Waiting) {
                if (!actuated) {
                    _value = v;
                    return;
                }
                _value = v;
                _control = control;
                _phase = InputActionPhase::Started;
                Fire(InputActionPhase::Started, time);
                if (!still(InputActionPhase::Started)) return;
                _phase = InputActionPhase::Performed;
                Fire(InputActionPhase::Performed, time);
            } else if (!actuated) {
                _value = v;
                _phase = InputActionPhase::Canceled;
                Fire(InputActionPhase::Canceled, time);
                if (still(InputActionPhase::Canceled)) _phase = InputActionPhase::Waiting;
            } else if (!(v == _value)) {
                _value = v;
                _control = control;
                Fire(InputActionPhase::Performed, time);
            }
            break;
        }
        case InputActionType::Button: {
            // Press and release share one threshold. Readings of 0.3, 0.6, 0.9 and 0.4 give
            // nothing, then started and performed, nothing, and canceled.
            const bool pressed = v.magnitude() >= kPressPoint;
            // Stored on each pass, also below the press point, so ReadValue follows an analog
            // trigger between callbacks.
            _value = v;
            if (_phase == InputActionPhase::Waiting && pressed) {
                // Set on the press only, so it keeps naming the control that pressed the button
                // even if another becomes the stronger one.
                _control = control;
                _phase = InputActionPhase::Started;
                Fire(InputActionPhase::Started, time);
                if (!still(InputActionPhase::Started)) return;
                _phase = InputActionPhase::Performed;
                Fire(InputActionPhase::Performed, time);
            } else if (_phase != InputActionPhase::Waiting && !pressed) {
                _phase = InputActionPhase::Canceled;
                Fire(InputActionPhase::Canceled, time);
                if (still(InputActionPhase::Canceled)) _phase = InputActionPhase::Waiting;
            }
            break;
        }
        case InputActionType::PassThrough:
            // A return to zero is a change like any other and is performed, not canceled. The
            // phase then stays at Performed, so disabling the action later does raise canceled.
            if (!(v == _value)) {
                _value = v;
                _control = control;
                _phase = InputActionPhase::Performed;
                Fire(InputActionPhase::Performed, time);
            }
            break;
    }
}

// ---- maps -----------------------------------------------------------------------------------

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    // Names ignore case, ids must match exactly, and an empty id matches nothing. The first hit in
    // declaration order wins.
    for (const auto& a : _actions)
        if (EqualsNoCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
    return nullptr;
}

// One enabled action is enough; a map without actions is not enabled.
bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->enabled(); });
}

// Declaration order here becomes the order of evaluation among actions that were not enabled
// before.
void InputActionMap::Enable() {
    for (const auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    for (const auto& a : _actions) a->Disable();
}

// ---- the asset ---------------------------------------------------------------------------------

void InputActionAsset::Reflect(TypeBuilder<InputActionAsset>& t) {
    // The record types are registered along with the asset, so whoever reflects the asset needs no
    // separate step for them.
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Add<InputActionData>("InputAction");
    registry.Add<InputBinding>("InputBinding");
    registry.Add<InputActionMapData>("InputActionMap");
    registry.Add<InputDeviceRequirement>("InputDeviceRequirement");
    registry.Add<InputControlScheme>("InputControlScheme");
    t.Field("name", &InputActionAsset::_name)
        .Field("maps", &InputActionAsset::_mapData)
        .Field("controlSchemes", &InputActionAsset::_schemes);
}

// Gone quietly: no canceled callbacks from a destructor, whose listeners may be gone too.
InputActionAsset::~InputActionAsset() {
    // Members are destroyed after this body, so the maps and actions still exist while they are
    // detached.
    for (const auto& m : _maps)
        for (const auto& a : m->actions()) a->Detach();
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string file) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser's error is rethrown as ContentError, so callers meet one kind of failure for
        // bad syntax and bad content.
        throw ContentError(file + ": not valid JSON (" + e.what() + ")");
    }
    return FromJson(json, std::move(file));
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const Json& json, std::string file) {
    // Also registers the type when needed, so this works without RegisterInputActionTypes having
    // run.
    const TypeInfo& info = TypeRegistry::Instance().Add<InputActionAsset>("InputActionAsset");
    ReadContext ctx(file);
    if (!json.is_object()) ctx.Fail(std::string("expected an input-action object, got ") + JsonTypeName(json));
    // The same text as an asset file reads as its fields, so a game can keep its
    // own copy of an asset that the database would share.
    const bool bare = !json.contains("type");
    const Json* members = &json;
    if (!bare) {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "type" && it.key() != "fields") {
                ctx.SetPath({it.key()});
                ctx.Fail("unknown key '" + it.key() + "' in an asset file");
            }
        ctx.SetPath({"type"});
        if (json["type"] != "InputActionAsset")
            ctx.Fail("expected \"InputActionAsset\", got " + json["type"].dump());
        // Static because members must point at something that outlives this block. An asset
        // without "fields" reads as an empty one.
        static const Json kNoFields = Json::object();
        auto fields = json.find("fields");
        members = fields == json.end() ? &kNoFields : &*fields;
        ctx.SetPath({"fields"});
        if (!members->is_object()) ctx.Fail("expected an object of fields");
    }
    auto asset = std::make_unique<InputActionAsset>();
    asset->SetTypeInfo(&info);
    // Must come before OnEnable: Build names its errors by this path, and _readBare decides
    // whether their pointers start at "fields".
    asset->SetAssetPath(file);
    asset->_readBare = bare;
    // Walks the keys present rather than the fields known, so a misspelt key is an error and an
    // absent one keeps its default.
    for (auto it = members->begin(); it != members->end(); ++it) {
        ctx.SetPath(bare ? std::vector<std::string>{it.key()} : std::vector<std::string>{"fields", it.key()});
        const FieldInfo* field = info.FindField(it.key());
        if (!field) ctx.Fail("an input-action file has no member '" + it.key() + "'");
        field->read(asset.get(), it.value(), ctx);
    }
    // A fault found by Build throws from here, and the unique_ptr frees the asset.
    asset->OnEnable();
    return asset;
}

void InputActionAsset::OnEnable() {
    if (!_name.empty()) SetName(_name);
    Build();
}

void InputActionAsset::Build() {
    // Active actions are canceled and leave the system first; clearing the maps would otherwise
    // leave it with pointers to destroyed actions.
    Disable();
    _maps.clear();
    ReadContext ctx(assetPath());

    for (size_t m = 0; m < _mapData.size(); ++m) {
        const InputActionMapData& data = _mapData[m];
        Place mapAt{ctx, {"maps", std::to_string(m)}, _readBare};
        if (data.name.empty()) mapAt.Fail({"name"}, "an action map needs a name");
        // Only finished maps are searched, so a hit is an earlier map. Ids are searched too, so a
        // name equal to an earlier map's id is refused as well.
        if (FindActionMap(data.name)) mapAt.Fail({"name"}, "action map '" + data.name + "' is declared twice");
        auto map = std::make_unique<InputActionMap>();
        map->_asset = this;
        map->_name = data.name;
        map->_id = data.id;
        std::string error;
        for (size_t a = 0; a < data.actions.size(); ++a) {
            const InputActionData& ad = data.actions[a];
            Place at{ctx, {"maps", std::to_string(m), "actions", std::to_string(a)}, _readBare};
            if (ad.name.empty()) at.Fail({"name"}, "an action needs a name");
            if (map->FindAction(ad.name)) at.Fail({"name"}, "action '" + ad.name + "' is declared twice");
            if (!ad.interactions.empty())
                at.Fail({"interactions"}, "interactions are not supported (\"" + ad.interactions + "\")");
            auto action = std::make_unique<InputAction>();
            // The raw pointer stays good because the map lives on the heap; moving its unique_ptr
            // into _maps doesn't move the map.
            action->_map = map.get();
            action->_data = ad;
            auto processors = ParseProcessors(ad.processors, &error);
            if (!processors) at.Fail({"processors"}, error);
            action->_processors = std::move(*processors);
            map->_actions.push_back(std::move(action));
        }

        InputAction* compositeAction = nullptr;  // the open composite's action
        for (size_t b = 0; b < data.bindings.size(); ++b) {
            const InputBinding& bd = data.bindings[b];
            Place at{ctx, {"maps", std::to_string(m), "bindings", std::to_string(b)}, _readBare};
            // Needs the whole action list built first, which is why bindings have a second loop.
            // The reference may be a name or an id.
            InputAction* action = map->FindAction(bd.action);
            if (!action) at.Fail({"action"}, "no action '" + bd.action + "' in map '" + data.name + "'");
            if (!bd.interactions.empty())
                at.Fail({"interactions"}, "interactions are not supported (\"" + bd.interactions + "\")");
            auto processors = ParseProcessors(bd.processors, &error);
            if (!processors) at.Fail({"processors"}, error);
            // Worked out before the processors are moved away below.
            const bool ownStickZone = std::any_of(processors->begin(), processors->end(), [](const InputProcessor& p) {
                return p.kind == InputProcessor::Kind::StickDeadzone;
            });
            // An index and not a pointer, since _bindings may reallocate as later bindings are
            // added.
            const size_t index = action->_bindings.size();
            action->_bindings.push_back(bd);

            if (bd.isComposite) {
                InputAction::ResolvedBinding rb;
                rb.binding = index;
                const std::string_view path = bd.path;
                // "2DVector(mode=1)" splits into "2DVector" and "(mode=1)". Without a parenthesis,
                // find gives npos and the whole path is the kind.
                const std::string_view kind = path.substr(0, path.find('('));
                std::string params(path.size() > kind.size() ? path.substr(kind.size()) : std::string_view());
                if (EqualsNoCase(kind, "2DVector") || EqualsNoCase(kind, "Dpad")) {
                    rb.composite = InputAction::ResolvedBinding::Composite::Vector2D;
                    if (!params.empty()) {
                        // Only these three exact spellings pass, so the digit is at index 6: '1' -
                        // '0' gives mode 1.
                        if (params == "(mode=0)" || params == "(mode=1)" || params == "(mode=2)") rb.mode = params[6] - '0';
                        else at.Fail({"path"}, "a 2D vector takes only (mode=0), (mode=1) or (mode=2)");
                    }
                } else if (EqualsNoCase(kind, "1DAxis") && params.empty()) {
                    rb.composite = InputAction::ResolvedBinding::Composite::Axis1D;
                } else {
                    at.Fail({"path"}, "no composite \"" + bd.path + "\" (2DVector, Dpad, 1DAxis)");
                }
                rb.processors = std::move(*processors);
                action->_resolved.push_back(std::move(rb));
                compositeAction = action;
                continue;
            }
            std::optional<InputControlRef> control = ParseControlPath(bd.path, &error);
            if (!control) at.Fail({"path"}, error);
            if (bd.isPartOfComposite) {
                // Parts attach to the open composite only. Another action's composite, or a plain
                // binding, in between closes it and makes this fail.
                if (compositeAction != action)
                    at.Fail({"isPartOfComposite"}, "a composite part follows a composite of its action");
                // The check above ensures that the last resolved binding is the open composite,
                // since parts add no entry of their own.
                InputAction::ResolvedBinding& composite = action->_resolved.back();
                const bool vector2D = composite.composite == InputAction::ResolvedBinding::Composite::Vector2D;
                // Ends as the index of the matching name, so "Left" gives 2 in a 2D vector. A 1D
                // axis searches just its two names.
                int role = -1;
                for (int r = 0; r < (vector2D ? 4 : 2); ++r)
                    if (EqualsNoCase(bd.name, vector2D ? kVectorRoles[r] : kAxisRoles[r])) role = r;
                if (role < 0)
                    at.Fail({"name"}, "a " + std::string(vector2D ? "2D vector" : "1D axis") + " has no part '" +
                                          bd.name + "' (" + (vector2D ? "up, down, left, right" : "negative, positive") + ")");
                composite.parts.push_back({index, role, *control, ownStickZone, std::move(*processors)});
                continue;
            }
            // A plain binding of any action ends the run of parts.
            compositeAction = nullptr;
            InputAction::ResolvedBinding rb;
            rb.binding = index;
            rb.control = *control;
            rb.rawSticks = ownStickZone;
            rb.processors = std::move(*processors);
            action->_resolved.push_back(std::move(rb));
        }
        _maps.push_back(std::move(map));
    }
    for (size_t s = 0; s < _schemes.size(); ++s) {
        Place at{ctx, {"controlSchemes", std::to_string(s)}, _readBare};
        if (_schemes[s].name.empty()) at.Fail({"name"}, "a control scheme needs a name");
        // The search returns the first match, so a different index means an earlier scheme has the
        // name: "gamepad" at 2 after "Gamepad" at 0 finds 0.
        if (FindControlSchemeIndex(_schemes[s].name) != static_cast<int>(s))
            at.Fail({"name"}, "control scheme '" + _schemes[s].name + "' is declared twice");
    }
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& m : _maps)
        if (EqualsNoCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path) const {
    // Splits at the first slash, so "Player/Move" looks for Move in Player only; an unknown map
    // gives null without trying the others.
    if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    // When several maps have the action, the earliest declared wins.
    for (const auto& m : _maps)
        if (InputAction* a = m->FindAction(path)) return a;
    return nullptr;
}

// The result points into the action's own bindings and lasts until the asset is built again or
// destroyed. On a miss, action is set to null so that no old pointer lingers in the caller.
const InputBinding* InputActionAsset::FindBinding(std::string_view id, InputAction** action) const {
    for (const auto& m : _maps)
        for (const auto& a : m->actions())
            for (const InputBinding& b : a->bindings())
                if (!b.id.empty() && b.id == id) {
                    if (action) *action = a.get();
                    return &b;
                }
    if (action) *action = nullptr;
    return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < _schemes.size(); ++i)
        if (EqualsNoCase(_schemes[i].name, name)) return static_cast<int>(i);
    return -1;
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    const int i = FindControlSchemeIndex(name);
    return i < 0 ? nullptr : &_schemes[static_cast<size_t>(i)];
}

void InputActionAsset::Enable() {
    for (const auto& m : _maps) m->Enable();
}

// Actions in progress raise canceled as they stop, unlike in the destructor.
void InputActionAsset::Disable() {
    for (const auto& m : _maps) m->Disable();
}

bool InputActionAsset::enabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->enabled(); });
}

}  // namespace engine
