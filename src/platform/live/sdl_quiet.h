// SDL set up to stay silent and leave signals to us: a show that cannot open a
// display must print nothing but its own messages.
#pragma once

void sdl_quiet();
