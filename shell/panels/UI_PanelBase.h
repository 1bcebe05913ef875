#pragma once
// A simpler panel that opens and closes directly on its panel event, outside
// the queue (the shop, the battle pass, the customization panel). It listens
// while enabled, so it sits on an object that stays active, not on `_panel`.
#include "core/events/OpenCloseEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class UI_PanelBase : public engine::Behaviour {
public:
    void SetActivePanel(bool active);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UI_PanelBase>& t) {
        t.Field("_openCloseEvent", &UI_PanelBase::_openCloseEvent)
            .Field("_panel", &UI_PanelBase::_panel)
            .Method("SetActivePanel", &UI_PanelBase::SetActivePanel);
    }

protected:
    virtual void OnOpenPanel() { SetActivePanel(true); }
    virtual void OnClosePanel() { SetActivePanel(false); }

    OpenCloseEventSO* _openCloseEvent = nullptr;
    engine::Ref<engine::GameObject> _panel;

private:
    OpenCloseEventSO* _subscribedTo = nullptr;
    engine::EventHandle _openHandle;
    engine::EventHandle _closeHandle;
};

// A direct panel with no behaviour of its own.
class UI_OfflineRewardPanel : public UI_PanelBase {
public:
    static void Reflect(engine::TypeBuilder<UI_OfflineRewardPanel>& t) { t.Base<UI_PanelBase>("UI_PanelBase"); }
};
