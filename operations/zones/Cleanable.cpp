/*
 * Runs a dirty flag through timed cleaning and mirrors it on a panel. GetDirty opens a cycle,
 * repeated Cleaning calls add progress, and the call that fills it hands over to GetClean, which
 * closes the cycle. The display follows the same object through three events.
 */
#include "operations/zones/Cleanable.h"

#include <algorithm>

#include "core/services/ZanthLogger.h"
#include "engine/loop/Time.h"

namespace {
// Float sums of frame times fall a hair short of whole seconds.
constexpr float kDoneTolerance = 1e-5f;
}  // namespace

void Cleanable::GetDirty() {
    if (!_isClean) return;
    _isClean = false;
    _gotDirty.Raise();
    ZanthLogger::LogMessage("Got dirty", this);
}

void Cleanable::Cleaning() {
    if (_isClean) return;
    // Progress is a share of the whole, not seconds: with 2 seconds to clean and a frame of 0.5,
    // each call adds 0.25 and the fourth one finishes.
    const float step = _timeToClean > 0 ? engine::Time::deltaTime() / _timeToClean : 1.0f;
    _currentProgress = std::min(1.0f, _currentProgress + step);
    const bool done = _currentProgress >= 1.0f - kDoneTolerance;
    // Snapped to exactly 1, so listeners see a full bar even when the sum stopped just short.
    if (done) _currentProgress = 1;
    _beingCleaned.Raise(_currentProgress);
    // Comes after the progress event, because GetClean puts the progress back to 0.
    if (done) GetClean();
}

void Cleanable::GetClean() {
    // Flag and progress are settled before the event, so a listener that calls GetDirty from it
    // starts a fresh cycle.
    _isClean = true;
    _currentProgress = 0;
    _gotClean.Raise();
    ZanthLogger::LogMessage("Cleaned up", this);
}

void CleanableProgressDisplay::Awake() {
    auto* cleanable = GetComponentInParent<ICleanable>(true);
    if (!cleanable) return;
    _cleanable.Reset(dynamic_cast<engine::Component*>(cleanable));
    _dirtyHandle = cleanable->GotDirty().Subscribe([this] { ShowPanel(); });
    _cleanHandle = cleanable->GotClean().Subscribe([this] { HidePanel(); });
    _cleaningHandle = cleanable->BeingCleaned().Subscribe([this](float p) { ProgressFiller(p); });
}

void CleanableProgressDisplay::OnDestroy() {
    if (auto* cleanable = dynamic_cast<ICleanable*>(_cleanable.get())) {
        cleanable->GotDirty().Unsubscribe(_dirtyHandle);
        cleanable->GotClean().Unsubscribe(_cleanHandle);
        cleanable->BeingCleaned().Unsubscribe(_cleaningHandle);
    }
}

void CleanableProgressDisplay::ShowPanel() {
    if (_panel) _panel->SetActive(true);
}

void CleanableProgressDisplay::HidePanel() {
    if (_panel) _panel->SetActive(false);
}

void CleanableProgressDisplay::ProgressFiller(float progress) {
    if (_filler) _filler->SetFillAmount(progress);
}
