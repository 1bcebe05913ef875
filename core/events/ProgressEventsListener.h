#pragma once
// Forwards the progress events of an object chosen in the editor (anything
// implementing IProgressEvents) to designer-wired callback lists.
#include "core/events/BaseEventListener.h"
#include "core/events/IProgressEvents.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"

class ProgressEventsListener : public BaseEventListener {
public:
    void Awake() override;
    void SubscribeToEvents() override;
    void UnsubscribeToEvents() override;

    static void Reflect(engine::TypeBuilder<ProgressEventsListener>& t) {
        t.Base<BaseEventListener>("BaseEventListener")
            .Field("_progressEventsObject", &ProgressEventsListener::_progressEventsObject)
            .Field("OnProgressBegin", &ProgressEventsListener::OnProgressBegin)
            .Field("OnProgressChange", &ProgressEventsListener::OnProgressChange)
            .Field("OnProgressCancel", &ProgressEventsListener::OnProgressCancel)
            .Field("OnProgressComplete", &ProgressEventsListener::OnProgressComplete);
    }

    engine::CallbackList<> OnProgressBegin;
    engine::CallbackList<float> OnProgressChange;
    engine::CallbackList<float> OnProgressCancel;
    engine::CallbackList<> OnProgressComplete;

private:
    // An object reference names a game object or one of its components; a
    // game object stands for its first component with progress events.
    engine::Ref<engine::Object> _progressEventsObject;
    IProgressEvents* _progressEvents = nullptr;
    engine::Ref<engine::Object> _progressEventsOwner;  // tells when _progressEvents is gone
    bool _subscribed = false;
    engine::EventHandle _began, _completed, _changed, _cancelled;
};
