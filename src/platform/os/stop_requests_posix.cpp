/*
 * Installs handlers through sigaction with an empty mask and no flags, so a blocking call that a
 * signal interrupts can fail with EINTR. Only the stop requests' earlier handling is kept, in
 * `saved`, which stop_requests_catch fills and stop_requests_restore puts back.
 */
#include "platform/os/stop_requests.h"

#include <signal.h>

#include <iterator>

namespace {
constexpr int REQUESTS[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction saved[std::size(REQUESTS)];
}  // namespace

void stop_requests_catch(stop_handler handler)
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // Each catch overwrites `saved`, so catches do not nest: after two in a row, a restore brings
    // back the first one's handler.
    for (size_t i = 0; i < std::size(REQUESTS); i++)
        sigaction(REQUESTS[i], &sa, &saved[i]);
}

void stop_requests_restore()
{
    for (size_t i = 0; i < std::size(REQUESTS); i++)
        sigaction(REQUESTS[i], &saved[i], nullptr);
}

void ending_signals_catch(stop_handler handler)
{
    static constexpr int ENDING_SIGNALS[] = {
        SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
#ifdef SIGPWR
        SIGPWR,
#endif
    };
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int sig : ENDING_SIGNALS)
        sigaction(sig, &sa, nullptr);
}

void faults_catch(stop_handler handler)
{
    static constexpr int FAULT_SIGNALS[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS, SIGTRAP};
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int sig : FAULT_SIGNALS) {
        struct sigaction before;
        // The null new action only queries, so an installed handler or an ignored signal stays as
        // it is.
        if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_DFL)
            sigaction(sig, &sa, nullptr);
    }
}

void write_signals_ignore()
{
    // An ignored signal stays ignored across exec, so child programs inherit this.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}
