#pragma once
// Base of the components that turn one setting into an effect in the
// scene: the current value before the first frame, then every change.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

class SettingApplierBase : public engine::Behaviour {
public:
    // The editor drop-down of keys; nothing to list at run time.
    virtual std::vector<std::string> IdsQuery() const { return {""}; }
    virtual void SettingUpdated(const std::string& value) = 0;

    const std::string& SettingId() const { return _settingId; }
    void SetSettingId(std::string id) { _settingId = std::move(id); }

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SettingApplierBase>& t) {
        t.Field("_settingId", &SettingApplierBase::_settingId);
    }

protected:
    std::string _settingId;

private:
    engine::EventHandle _listener;
};
