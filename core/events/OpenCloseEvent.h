/*
 * Raising the asset's open or close event makes each enabled listener that joined it invoke the
 * matching callback list. Sender and listener need only the shared asset, not each other.
 */
#pragma once
// The open and close moments of one panel, shared as a data asset, and the
// listener that forwards them to designer-wired callback lists while enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

class OpenCloseEventSO : public engine::DataAsset {
public:
    void RaiseOnOpen() { OnOpen.Raise(); }
    void RaiseOnClose() { OnClose.Raise(); }

    // Public, so code can subscribe without a listener component; it must then keep the handle in
    // order to unsubscribe.
    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    static void Reflect(engine::TypeBuilder<OpenCloseEventSO>& t) {
        t.Method("RaiseOnOpen", &OpenCloseEventSO::RaiseOnOpen).Method("RaiseOnClose", &OpenCloseEventSO::RaiseOnClose);
    }
};

class OpenCloseEventListener : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // May stay null: enabling then subscribes to nothing. A change made while enabled takes effect
    // at the next enabling.
    OpenCloseEventSO* OpenCloseEvent = nullptr;
    engine::CallbackList<> ResponseOnOpen;
    engine::CallbackList<> ResponseOnClose;

    static void Reflect(engine::TypeBuilder<OpenCloseEventListener>& t) {
        t.Field("OpenCloseEvent", &OpenCloseEventListener::OpenCloseEvent)
            .Field("ResponseOnOpen", &OpenCloseEventListener::ResponseOnOpen)
            .Field("ResponseOnClose", &OpenCloseEventListener::ResponseOnClose);
    }

private:
    // Non-null only between a successful OnEnable and the next OnDisable; the two handles belong
    // to this asset.
    OpenCloseEventSO* _subscribedTo = nullptr;
    engine::EventHandle _openHandle;
    engine::EventHandle _closeHandle;
};
