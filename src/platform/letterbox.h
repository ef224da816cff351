// Where the 320x200 picture goes in a window: the largest centred rectangle of
// 4:3 aspect (a 320x200 mode filled a 4:3 monitor), black bars elsewhere.
#pragma once

struct view_rect {
    int x, y, w, h;
};

view_rect letterbox_4_3(int out_w, int out_h);

// The window's size when it is not full screen: 4:3, the largest whole
// multiple of 320x240 within 80 % of the desktop (320x240 at least).
view_rect windowed_size(int desktop_w, int desktop_h);
