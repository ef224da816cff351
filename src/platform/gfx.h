// The graphics-library subset the show is written against: bitmaps with row
// pointers, blits with depth conversion, a few drawing calls, PCX loading, the
// screen, the retrace wait, the keyboard and the periodic timer. The names and
// contracts are those of the library the show was designed for; underneath,
// the live backend is SDL2 and the offline backend a virtual clock (offline.h),
// reached through one table (backend.h).
//
// Which calls show a frame and take time: a blit, masked_blit, clear or
// clear_to_color whose destination is `screen` shows the screen as one frame
// and waits for the frame clock (one frame period; offline, one frame of
// virtual time); so does show_screen(), which draws nothing first. vsync()
// waits one frame period and shows nothing new. keypressed() takes in input
// and, offline, one frame of virtual time. All other calls (drawing into other
// bitmaps, hline and putpixel even into the screen, reading key[]) show
// nothing and take no time.
#pragma once

#include <cstdint>

// A bitmap: w x h pixels of `depth` bits, rows reached through line[y].
// Off-screen bitmaps are created at the current colour depth, which the show
// keeps at 32 (pixel value 0x00RRGGBB) for everything but the screen.
struct BITMAP {
    int w, h;
    int depth;             // bits per pixel: 8, 15, 16, 24 or 32
    int cl, ct, cr, cb;    // clip rectangle: columns cl..cr-1, rows ct..cb-1
    unsigned char **line;  // h row pointers
    void *impl;            // backend data (owning storage)
};

// One palette entry, each channel 0..63 as on VGA hardware.
struct RGB {
    unsigned char r, g, b, filler;
};
typedef RGB PALETTE[256];

// The one pixel-access helper for 32-bit bitmaps: word x of row y.
inline uint32_t *row32(BITMAP *b, int y) { return reinterpret_cast<uint32_t *>(b->line[y]); }
inline const uint32_t *row32(const BITMAP *b, int y) { return reinterpret_cast<const uint32_t *>(b->line[y]); }

constexpr int MASK_COLOR_32 = 0xFF00FF;  // skipped by masked_blit at 32 bits

// Library start and end; allegro_exit also stops the timer and closes the display.
int allegro_init();
void allegro_exit();

// Timer: proc is called every `ms` milliseconds in "interrupt context" (a timer
// thread live; virtual time offline) until allegro_exit.
int install_timer();
int install_int(void (*proc)(), int ms);

// Waiting without spinning: a loop that polls what the timer procs change calls
// idle_wait() between polls. Live it sleeps until a proc calls idle_wake(), an
// input event arrives or IDLE_WAIT_MS pass (the quit signals wake nothing);
// offline it returns at once.
constexpr int IDLE_WAIT_MS = 10;
void idle_wait();
void idle_wake();  // from a timer proc: what the main thread waits on changed

// Keyboard. key[] is indexed by PC set-1 scancodes and is non-zero while the
// key is held. keypressed() becomes true at the first press of a non-modifier
// key and stays true: nothing reads keys out of the buffer.
constexpr int KEY_MAX = 128;
constexpr int KEY_ESC = 1, KEY_T = 20;  // the set-1 codes of the two keys the show reads
extern volatile char key[KEY_MAX];
int install_keyboard();
void remove_keyboard();
int keypressed();

// The console's own keyboard buffer: true when a key typed at the text console
// is waiting. Once install_keyboard() has run the handler owns the keyboard and
// this is always false.
int console_kbhit();

// Display.
constexpr int GFX_VESA2L = 0x56423220;
void set_color_depth(int depth);
// The live window, chosen before set_gfx_mode: its icon (the picture is
// copied), and a window rather than the full screen (the default).
void set_window_icon(const BITMAP *picture);
void set_gfx_windowed(bool windowed);
// How the live window is drawn: through the graphics card's OpenGL, in
// software into the window's own surface, or (auto, the default) in software
// where OpenGL itself is a software one (llvmpipe, softpipe, swrast), which
// costs several times more processor for the same frames.
enum class gfx_renderer { automatic, accelerated, software };
void set_gfx_renderer(gfx_renderer renderer);
// Called after every frame the live window shows, with the time it was
// presented (steady clock, ns); the screen still holds the frame.
void set_gfx_present_hook(void (*hook)(int64_t presented_ns));
int set_gfx_mode(int card, int w, int h, int v_w, int v_h);  // 0 = ok
extern BITMAP *screen;
void vsync();
// Shows the screen as it stands as one frame, as a draw into it would: a
// frame that repeats the one before need not be copied into it again.
void show_screen();

// Bitmaps and drawing. Colours are raw pixel values of the target's depth.
BITMAP *create_bitmap(int w, int h);
void destroy_bitmap(BITMAP *bmp);
BITMAP *load_pcx(const char *filename, RGB *pal);  // null on failure
void blit(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);
void masked_blit(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);
void clear(BITMAP *bmp);
void clear_to_color(BITMAP *bmp, int color);
void hline(BITMAP *bmp, int x1, int y, int x2, int color);  // both ends inclusive
void putpixel(BITMAP *bmp, int x, int y, int color);        // honours the clip rectangle

// Reads any bitmap's pixels as 0x00RRGGBB (8-bit through the VGA default
// palette); dst holds w*h words. For capture and tests.
void bitmap_to_rgb32(const BITMAP *bmp, uint32_t *dst);
