/*
 * Cuts the summed frame time to whole seconds and uses a flag to raise one event per minute.
 */
#include "shell/PlayTimeCounter.h"

#include "engine/loop/Time.h"

void PlayTimeCounter::Update() {
    _playTime += engine::Time::deltaTime();
    const long long seconds = static_cast<long long>(_playTime);
    // Every frame from 60.0 up to 61.0 gives remainder 0; the flag passes the first and is cleared
    // at second 61.
    if (seconds % 60 == 0) {
        if (!_invokeOnce) {
            _invokeOnce = true;
            MinutePassed.Raise();
        }
    } else {
        _invokeOnce = false;
    }
}
