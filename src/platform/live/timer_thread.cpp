// The live timer: one thread calls every installed proc at its period, like
// the timer interrupt it stands for. A proc that falls more than a period
// behind skips ahead instead of running in a burst. While the viewer pauses
// the show no proc runs, and the due times move on by the pause.
#include "live.h"
#include "platform/os/thread_priority.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

struct thread_timer {
    void (*proc)();
    steady::duration period;
    steady::time_point next_due;
};

std::mutex lock;
std::condition_variable changed;
std::vector<thread_timer> timers;  // guarded by lock
bool stopping = false;             // guarded by lock
bool paused = false;               // guarded by lock
bool proc_running = false;         // guarded by lock
steady::time_point paused_at;      // guarded by lock
std::thread worker;

thread_timer *earliest()
{
    auto it = std::min_element(timers.begin(), timers.end(),
                               [](const thread_timer &a, const thread_timer &b) { return a.next_due < b.next_due; });
    return it == timers.end() ? nullptr : &*it;
}

void run()
{
    raise_thread_priority();
    std::unique_lock<std::mutex> held(lock);
    while (!stopping) {
        thread_timer *t = paused ? nullptr : earliest();
        if (!t) {
            changed.wait(held);
            continue;
        }
        steady::time_point now = steady::now();
        if (now < t->next_due) {
            // A copy: the wait reads its deadline again after waking, and
            // an install meanwhile may move the timers elsewhere.
            const steady::time_point due = t->next_due;
            changed.wait_until(held, due);
            continue;
        }
        t->next_due = std::max(t->next_due + t->period, now);
        void (*proc)() = t->proc;
        proc_running = true;
        held.unlock();
        proc();
        held.lock();
        proc_running = false;
        changed.notify_all();
    }
}

// exit() from anywhere (a library's fatal-error handler included) must not
// meet a joinable thread: its destructor would end the process with abort.
void stop_at_exit()
{
    if (worker.joinable() && worker.get_id() == std::this_thread::get_id())
        worker.detach();
    timer_thread_stop();
}

}  // namespace

// Installing a proc again changes its period.
int timer_thread_install(void (*proc)(), int ms)
{
    if (!proc || ms <= 0)
        return -1;
    std::lock_guard<std::mutex> held(lock);
    thread_timer t{proc, std::chrono::milliseconds(ms), steady::now() + std::chrono::milliseconds(ms)};
    auto same = std::find_if(timers.begin(), timers.end(), [proc](const thread_timer &v) { return v.proc == proc; });
    if (same != timers.end())
        *same = t;
    else
        timers.push_back(t);
    if (!worker.joinable()) {
        static bool exit_hook = (std::atexit(stop_at_exit), true);
        (void)exit_hook;
        worker = std::thread(run);
    }
    changed.notify_all();
    return 0;
}

void timer_thread_stop()
{
    {
        std::lock_guard<std::mutex> held(lock);
        stopping = true;
        changed.notify_all();
    }
    if (worker.joinable())
        worker.join();
    std::lock_guard<std::mutex> held(lock);
    timers.clear();
    stopping = false;
    paused = false;
}

// Returns once no proc runs any more, so that nothing the procs publish
// changes until the resume.
void timer_thread_pause(bool pause)
{
    std::unique_lock<std::mutex> held(lock);
    if (pause == paused)
        return;
    paused = pause;
    if (pause) {
        paused_at = steady::now();
        changed.wait(held, [] { return !proc_running; });
        return;
    }
    steady::duration pause_length = steady::now() - paused_at;
    for (thread_timer &t : timers)
        t.next_due += pause_length;
    changed.notify_all();
}
