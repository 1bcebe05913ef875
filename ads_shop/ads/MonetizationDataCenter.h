#pragma once
// Keeps, across app starts, the total play time, the number of app starts
// and the switch that turns interrupting ads off; saved in database 0 at
// every save cycle. Lives for the whole run from the first scene on.
#include "core/services/Singleton.h"
#include "engine/core/Event.h"

class MonetizationDataCenter : public Singleton<MonetizationDataCenter> {
public:
    static constexpr const char* DATA_SAVE_KEY = "monetizationData";

    struct MonetizationData {
        float TotalPlayTime = 0;
        int SessionNumber = 0;
        bool InterruptingAdsDisabled = false;

        static void Reflect(engine::TypeBuilder<MonetizationData>& t) {
            t.Field("TotalPlayTime", &MonetizationData::TotalPlayTime)
                .Field("SessionNumber", &MonetizationData::SessionNumber)
                .Field("InterruptingAdsDisabled", &MonetizationData::InterruptingAdsDisabled);
        }
    };

    static float TotalPlayTime() { return Live()._monetizationData.TotalPlayTime; }
    static int SessionNumber() { return Live()._monetizationData.SessionNumber; }
    static bool IsFirstSession() { return SessionNumber() == 1; }
    static bool AreInterruptingAdsDisabled() { return Live()._monetizationData.InterruptingAdsDisabled; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<MonetizationDataCenter>& t) {
        t.Base<Singleton<MonetizationDataCenter>>("Singleton<MonetizationDataCenter>");
    }

private:
    void Save() const;

    MonetizationData _monetizationData;
    engine::EventHandle _onUpload;
};
