// The seam between drawing and the backends: whatever is drawn into the screen
// by blit, masked_blit, clear or clear_to_color is one displayed frame.
#pragma once

void screen_frame_drawn();
