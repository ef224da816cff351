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
    for (size_t i = 0; i < std::size(REQUESTS); i++)
        sigaction(REQUESTS[i], &sa, &saved[i]);
}

void stop_requests_restore()
{
    for (size_t i = 0; i < std::size(REQUESTS); i++)
        sigaction(REQUESTS[i], &saved[i], nullptr);
}

void broken_pipes_ignore() { signal(SIGPIPE, SIG_IGN); }
