/*
 * Applies the stored value once, then subscribes for later changes; the listener captures this, so
 * OnDestroy has to remove it.
 */
#include "shell/settings/SettingApplierBase.h"

#include "shell/settings/SettingsDatabase.h"

void SettingApplierBase::Start() {
    SettingUpdated(SettingsDatabase::Get(_settingId));
    _listener = SettingsDatabase::AddChangeListener(_settingId, [this](const std::string& value) { SettingUpdated(value); });
}

void SettingApplierBase::OnDestroy() { SettingsDatabase::RemoveChangeListener(_settingId, _listener); }
