// The whole show on the offline backend, hurried along by Esc held from the
// first frame (holding Esc is also a key press, so the waits on the music
// return at once too). Reports to standard error the depth of the screen the
// show was drawn on and, with "--log-frames", each frame shown with the song
// position and row at that moment. "--depth N" gives the depth as the show's
// own option does (no question).
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/demo.h"
#include "core/music.h"
#include "platform/gfx.h"
#include "platform/offline.h"

int main(int argc, char **argv)
{
    bool log_frames = argc > 1 && strcmp(argv[1], "--log-frames") == 0;
    std::optional<int> given;
    if (argc > 2 && strcmp(argv[1], "--depth") == 0)
        given = atoi(argv[2]);
    offline_keys keys;
    keys.esc_held = {{0, LONG_MAX}};
    int depth = 0;
    gfx_use_offline(keys, [&](const BITMAP *s, long frame, bool shown) {
        if (!shown)
            return;
        if (depth == 0)
            depth = s->depth;
        if (log_frames)
            fprintf(stderr, "shown %ld pos %d row %d\n", frame, int(mp_sngpos), int(mp_patpos));
    });
    int status = demo_main(given);
    fprintf(stderr, "screen depth %d\n", depth);
    return status;
}
