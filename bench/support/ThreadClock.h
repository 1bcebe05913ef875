#pragma once
// Thread CPU time as a std::chrono clock: the machine is shared, and a frame
// preempted by another process would count that process's time.
#include <time.h>

#include <chrono>

namespace bench_support {

struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
    }
};

}  // namespace bench_support
