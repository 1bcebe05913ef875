#pragma once
// A filtered trigger that counts the objects inside and tells when the first
// comes in and the last goes out.
#include "core/triggers/SimpleTrigger.h"

class TriggerCounter : public SimpleTrigger {
public:
    // May go below 0 when more exits than enters were seen.
    int Count() const { return _count; }

    static void Reflect(engine::TypeBuilder<TriggerCounter>& t) {
        t.Base<SimpleTrigger>("SimpleTrigger")
            .Field("OnFirstEnter", &TriggerCounter::OnFirstEnter)
            .Field("OnLastExit", &TriggerCounter::OnLastExit);
    }

    engine::CallbackList<engine::GameObject&> OnFirstEnter;
    engine::CallbackList<engine::GameObject&> OnLastExit;

protected:
    void Entered(engine::GameObject& object) override;
    void Exited(engine::GameObject& object) override;

private:
    int _count = 0;
};
