/*
 * Turns setting texts into drawing state: each applier parses its text through SettingValueText
 * and passes the result to RenderSettings or to its lights. FpsSettingApplierOLD does not derive
 * from SettingApplierBase, so it reads the database and manages its change listener itself. Both
 * frame-rate appliers set the same target, so the last one to run decides it.
 */
#include "shell/settings/RenderSettingAppliers.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Screen.h"
#include "shell/settings/SettingValueText.h"
#include "shell/settings/SettingsDatabase.h"

void FpsSettingApplier::SettingUpdated(const std::string& value) {
    const int index = SettingValueText::ReadIndex(value);
    // An unreadable or stale index keeps the frame rate as it is rather than
    // reading past the table.
    if (index < 0 || index >= static_cast<int>(_fpsLimits.size())) {
        ZanthLogger::LogError("Frame-rate setting [" + _settingId + "] holds '" + value + "', not an index below " +
                                  std::to_string(_fpsLimits.size()) + " on " + gameObject().name() +
                                  "; the frame rate is left as it is",
                              this);
        return;
    }
    int limit = _fpsLimits[static_cast<size_t>(index)];
    // With limits {30, 60, -1}, "1" sets 60 and "2" takes the refresh rate the screen has at this
    // moment, while "3" was already turned away above.
    if (limit < 0) limit = engine::Screen::currentResolution().refreshRate;
    engine::RenderSettings::SetTargetFrameRate(limit);
}

void FpsSettingApplierOLD::Start() {
    // Applies the stored value once at the start; from then on the listener applies each change.
    Apply(SettingsDatabase::Get(_fpsCapSettingId));
    _listener = SettingsDatabase::AddChangeListener(_fpsCapSettingId, [this](const std::string& value) { Apply(value); });
}

// The listener captures this object, so it must not outlive it.
void FpsSettingApplierOLD::OnDestroy() { SettingsDatabase::RemoveChangeListener(_fpsCapSettingId, _listener); }

void FpsSettingApplierOLD::Apply(const std::string& value) {
    engine::RenderSettings::SetTargetFrameRate(SettingValueText::ReadOnOff(value) ? FPS_CAP_ON : FPS_CAP_OFF);
}

void RenderScaleSettingApplier::SettingUpdated(const std::string& value) {
    engine::RenderSettings::SetRenderScale(SettingValueText::ReadNumber(value));
}

void ShadowsSettingApplier::SettingUpdated(const std::string& value) {
    const auto shadows = SettingValueText::ReadOnOff(value) ? engine::LightShadows::Soft : engine::LightShadows::None;
    // Empty entries in the light list are skipped.
    for (const auto& light : _lights)
        if (light) light->SetShadows(shadows);
}
