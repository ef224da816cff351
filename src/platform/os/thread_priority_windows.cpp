/*
 * Raises the calling thread through its pseudo-handle, which needs no closing.
 */
#include "platform/os/thread_priority.h"

#include <windows.h>

bool raise_thread_priority() { return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST) != 0; }
