#pragma once
// A registry's kept answer to "is any of its activities free?", asked every
// frame by a queue: the list is looked at again only after one of its
// activities reported a change of what its IsFree reads, or the list changed.
#include <cstdint>

class KeptFreeAnswer {
public:
    // An activity's flags, state or reservation moved: it may have become free or stopped being free.
    void NoteActivityChanged() { ++_activityChanges; }

    // `lookAtEvery` walks the list; it runs only when something changed
    // since the last answer. `listChanges` is the registry's count of
    // registrations and removals.
    template <class TLook> bool AnyFree(std::uint64_t listChanges, TLook&& lookAtEvery) {
        if (!_found || _listChangesSeen != listChanges || _activityChangesSeen != _activityChanges) {
            _anyFree = lookAtEvery();
            _found = true;
            _listChangesSeen = listChanges;
            _activityChangesSeen = _activityChanges;
        }
        return _anyFree;
    }

private:
    std::uint64_t _activityChanges = 0;
    bool _found = false;
    bool _anyFree = false;
    std::uint64_t _listChangesSeen = 0;
    std::uint64_t _activityChangesSeen = 0;
};
