/*
 * Chooses one virtual camera per frame and copies its pose and lens, or a mix with the previous
 * view, onto this object. ManualUpdate drives it: PickLiveCamera chooses, a change of choice
 * starts a blend or a cut, and Write applies the result. The last written state is kept because
 * the next blend starts from it. OnEnable clears the run state and joins the rig, and OnDisable
 * leaves it.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRigSystem.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

CameraBrain* CameraBrain::ForMainCamera() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<CameraBrain>() : nullptr;
}

Camera* CameraBrain::outputCamera() const { return GetComponent<Camera>(); }

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    if (_active.get() == &camera) return true;
    // A blend that interrupted another has no outgoing camera, so then only the active one counts
    // as live.
    return _blend && _blend->fromCamera() == &camera && camera.isActiveAndEnabled();
}

BlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const {
    return BlendBetween(from ? std::string_view(from->gameObject().name()) : std::string_view(),
                        to.gameObject().name());
}

// Wildcard entries are only remembered during the loop, so an exact pair wins wherever it stands
// in the list. With entries (any to B), (A to any) and (A to B), going A to B takes the third, D
// to B the first and A to C the second. Among equals the earliest wins. An entry with both names
// empty matches nothing here; the default covers that case.
BlendDefinition CameraBrain::BlendBetween(std::string_view fromName, std::string_view toName) const {
    const CustomBlend* anyToThis = nullptr;
    const CustomBlend* thisToAny = nullptr;
    for (const CustomBlend& c : _customBlends) {
        const bool fromMatches = !c.from.empty() && !fromName.empty() && c.from == fromName;
        const bool toMatches = !c.to.empty() && c.to == toName;
        if (fromMatches && toMatches) return c.blend;
        if (c.from.empty() && toMatches && !anyToThis) anyToThis = &c;
        if (fromMatches && c.to.empty() && !thisToAny) thisToAny = &c;
    }
    if (anyToThis) return anyToThis->blend;
    if (thisToAny) return thisToAny->blend;
    return _defaultBlend;
}

VirtualCamera* CameraBrain::PickLiveCamera() const {
    Engine* engine = Engine::Current();
    CameraRigSystem* rig = engine ? engine->FindModule<CameraRigSystem>() : nullptr;
    if (!rig) return nullptr;
    // Only cameras on layers the output camera sees, so two brains can split the rig.
    const Camera* output = outputCamera();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : rig->cameras()) {
        if (!camera || camera->IsMarkedForDestroy() || !camera->isActiveAndEnabled()) continue;
        if (output && !output->SeesLayer(camera->gameObject().layer())) continue;
        // With priorities 10, 10 and 5 and activation sequences 3, 7 and 9, the second camera
        // wins: the sequence only breaks ties.
        if (!best || camera->priority() > best->priority() ||
            (camera->priority() == best->priority() && camera->activationSequence() > best->activationSequence()))
            best = camera;
    }
    return best;
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* incoming = PickLiveCamera();
    VirtualCamera* outgoing = _active.get();
    // When the active camera was destroyed and nothing replaces it, both pointers are null. The
    // second test still catches that change, so the event is raised and the run state cleared.
    if (incoming != outgoing || (!incoming && _hadActive)) {
        // Blend only from a camera that was showing; the first camera, or one
        // after a time with none, cuts in.
        BlendDefinition blend{BlendStyle::Cut, 0};
        // Looks the blend up by the stored name, as the outgoing camera may be gone. If a 2 second
        // blend is reversed after 0.5 seconds, its progress is 0.25 and a 2 second way back
        // shrinks to 0.5.
        if (incoming && _hadActive && _hasState) blend = BlendBetween(_activeName, incoming->gameObject().name());
        // Turning back to where a running blend came from takes only as long as it had run.
        if (_blend && incoming && _blend->fromCamera() == incoming && !blend.IsCut())
            blend.time *= _blend->progress();
        // IsCut is asked again because the scaling can bring the time to 0, when the running blend
        // had not advanced yet.
        if (incoming && !blend.IsCut()) {
            // A blend interrupted mid-way is left from its current pose, frozen.
            VirtualCamera* liveFrom = _blend ? nullptr : outgoing;
            // Starts from the pose last written, so the picture doesn't jump. A null outgoing
            // camera makes RefreshFrom freeze that pose.
            _blend.emplace(_state, liveFrom, incoming, blend);
            _blendStartedThisFrame = true;
        } else {
            _blend.reset();
        }
        _active.Reset(incoming);
        _hadActive = incoming != nullptr;
        _activeName = incoming ? incoming->gameObject().name() : std::string();
        // Raised after the fields are updated, so a handler sees the incoming camera as active,
        // though its pose isn't written yet.
        activeCameraChanged.Raise(incoming, outgoing);
    }

    // Read again instead of reusing the local, since a handler may have changed or destroyed the
    // camera.
    VirtualCamera* active = _active.get();
    if (!active) {
        _blend.reset();
        return;
    }
    if (_blend) {
        _blend->RefreshFrom();
        // The blend shows its start pose on the frame it begins and counts from the next.
        if (!_blendStartedThisFrame) _blend->Advance(dt);
        _blendStartedThisFrame = false;
        _state = _blend->Evaluate(active->state());
        // Dropped only after evaluating, so the last blended frame already shows the incoming
        // camera at full weight.
        if (_blend->finished()) _blend.reset();
    } else {
        _state = active->state();
    }
    _hasState = true;
    Write(_state);
}

void CameraBrain::Write(const CameraState& state) {
    transform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = outputCamera()) {
        // This setter clamps, so the Camera's field of view can differ from the one in _state.
        camera->SetFieldOfView(state.lens.fieldOfView);
        camera->SetOrthographicSize(state.lens.orthographicSize);
        camera->SetNearClipPlane(state.lens.nearClipPlane);
        camera->SetFarClipPlane(state.lens.farClipPlane);
    }
}

void CameraBrain::OnEnable() {
    // Forgetting the earlier camera makes the first one picked after enabling cut in, not blend
    // from an old pose.
    _active.Reset();
    _hadActive = false;
    _activeName.clear();
    _blend.reset();
    _hasState = false;
    if (!outputCamera())
        Log::Warning("CameraBrain on '" + gameObject().name() + "' has no Camera on its object; only its transform follows the virtual cameras", this);
    if (Engine* engine = Engine::Current()) engine->Module<CameraRigSystem>().Add(this);
}

void CameraBrain::OnDisable() {
    if (Engine* engine = Engine::Current())
        if (auto* rig = engine->FindModule<CameraRigSystem>()) rig->Remove(this);
}

// A brain destroyed while still registered has to leave the rig, which would otherwise update a
// dead object.
CameraBrain::~CameraBrain() { OnDisable(); }

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
    // Only the blend settings are registered; the run state is rebuilt from OnEnable onwards.
    t.Field("_defaultBlend", &CameraBrain::_defaultBlend).Field("_customBlends", &CameraBrain::_customBlends);
}

}  // namespace engine
