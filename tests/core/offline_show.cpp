// The whole show on the offline backend, hurried along from the first frame:
// a key pressed and Esc held. Reports the depth of the screen it was shown on
// to standard error, so that a test can check the depth typed on stdin.
#include <climits>
#include <cstdio>

#include "core/demo.h"
#include "platform/gfx.h"
#include "platform/offline.h"

int main()
{
    int depth = 0;
    gfx_use_offline({{0}, {{0, LONG_MAX}}}, [&depth](const BITMAP *s, long, bool shown) {
        if (shown && depth == 0)
            depth = s->depth;
    });
    int status = demo_main();
    fprintf(stderr, "screen depth %d\n", depth);
    return status;
}
