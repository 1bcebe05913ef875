/*
 * Loops through arrival, pause and next point: the mover's one-time callback starts the routine,
 * and the routine sends the mover off again.
 */
#include "player/movement/DestinationShuttle.h"

void DestinationShuttle::Start() { GoToCurrent(); }

void DestinationShuttle::GoToCurrent() {
    if (!_mover || _destinations.empty()) return;
    // The mover may outlive this shuttle; the callback then does nothing.
    engine::Ref<DestinationShuttle> self(this);
    _mover->SetDestination(_destinations[_index], [self] {
        if (DestinationShuttle* shuttle = self.get()) {
            ++shuttle->_arrivals;
            shuttle->StartRoutine(shuttle->PauseThenGoOn());
        }
    });
}

engine::Routine DestinationShuttle::PauseThenGoOn() {
    co_await engine::WaitSeconds(_pauseSeconds);
    // Wraps to the first point: with three points, index 2 becomes 0.
    _index = (_index + 1) % _destinations.size();
    GoToCurrent();
}
