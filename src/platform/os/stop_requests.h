// Requests from outside to end the program: SIGINT, SIGTERM and SIGHUP on
// POSIX systems; Ctrl+C, Ctrl+Break and the console window's closing on
// Windows, which arrive as SIGINT and SIGTERM.
#pragma once

#include <csignal>

// Called with the request's signal number; it may run on another thread, so
// it only sets a flag or ends the process (_exit).
using stop_handler = void (*)(int);

// Routes the requests to `handler`, keeping the previous handling for stop_requests_restore.
void stop_requests_catch(stop_handler handler);
void stop_requests_restore();

// Every signal whose default action ends the program and that can be caught
// (the stop requests, and on POSIX SIGQUIT, SIGUSR1, SIGALRM, ...), routed to
// `handler` for a cleanup that then ends the program itself.
void ending_signals_catch(stop_handler handler);

// Faults (a crash, an abort) routed to `handler` where no other handler (a
// sanitizer's) is installed; it ends the program as the fault would
// (signal(sig, SIG_DFL), raise(sig)).
void faults_catch(stop_handler handler);

// A reader that goes away (a FIFO's, a child's pipe) and a file grown past
// the size limit show as failed writes (EPIPE, EFBIG), not signals.
void write_signals_ignore();
