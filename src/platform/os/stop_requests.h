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

// A reader that goes away (a FIFO's, a child's pipe) shows as a failed write, not a signal.
void broken_pipes_ignore();
