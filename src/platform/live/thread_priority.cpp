// A raised priority for the thread that mixes the sound: on a busy machine the
// ordinary threads of every other program wait, the mixing does not.
#include "live.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
constexpr int REAL_TIME_PRIORITY = 10;  // low among real-time threads: above every ordinary one
constexpr int RAISED_NICE = -10;
}  // namespace

bool raise_thread_priority()
{
    sched_param param{};
    param.sched_priority = REAL_TIME_PRIORITY;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0)
        return true;
    // A nice value belongs to the thread on Linux.
    return setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), RAISED_NICE) == 0;
}
