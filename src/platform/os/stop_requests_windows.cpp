#include "platform/os/stop_requests.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<stop_handler> current{nullptr};

// Runs on a thread of its own. Once it returns from the window's closing, the
// system ends the process: it waits there while the program shuts down, for
// the few seconds the system grants.
BOOL WINAPI on_control_event(DWORD event)
{
    stop_handler handler = current;
    if (!handler)
        return FALSE;
    bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    handler(interrupt ? SIGINT : SIGTERM);
    if (!interrupt)
        Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void stop_requests_catch(stop_handler handler)
{
    if (!current.exchange(handler))
        SetConsoleCtrlHandler(on_control_event, TRUE);
}

void stop_requests_restore()
{
    if (current.exchange(nullptr))
        SetConsoleCtrlHandler(on_control_event, FALSE);
}

// The console's control events are all the ending requests there are.
void ending_signals_catch(stop_handler handler) { stop_requests_catch(handler); }

void faults_catch(stop_handler handler)
{
    for (int sig : {SIGABRT, SIGFPE, SIGILL, SIGSEGV}) {
        auto before = std::signal(sig, handler);
        if (before != SIG_DFL)
            std::signal(sig, before);
    }
}

// Windows has neither SIGPIPE nor SIGXFSZ: such writes fail with their error already.
void write_signals_ignore() {}
