#pragma once
// Counts play time (scaled, so a paused game adds none) and ticks once at
// the first frame of every whole minute, starting with second 0.
#include "core/services/Singleton.h"
#include "engine/core/Event.h"

class PlayTimeCounter : public Singleton<PlayTimeCounter> {
public:
    inline static engine::Event<> MinutePassed;

    float PlayTime() const { return _playTime; }
    void SetPlayTime(float seconds) { _playTime = seconds; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayTimeCounter>& t) {
        t.Base<Singleton<PlayTimeCounter>>("Singleton<PlayTimeCounter>");
    }

private:
    float _playTime = 0;
    bool _invokeOnce = false;
};
