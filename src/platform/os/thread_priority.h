// A raised priority for the calling thread (the timer thread, which mixes the sound).
#pragma once

// The calling thread runs ahead of the machine's ordinary work where the
// system allows it (POSIX: real-time round robin, else a lower nice value;
// Windows: the highest priority of its process); false when not allowed.
bool raise_thread_priority();
