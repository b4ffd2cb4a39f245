/*
 * Lowers only the calling thread: Linux applies nice values per thread id.
 */
#include "backgroundthread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace common {

void giveWayToWindowThread()
{
    // SCHED_BATCH takes only priority zero.
    const sched_param none{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &none);
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), 10);
}

} // namespace common
