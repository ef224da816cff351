/*
 * Opens SDL's default audio output, which pulls sound through a callback, and closes it; a
 * successful open keeps the audio subsystem up until the close.
 */
#include "live.h"
#include "platform/sound.h"

#include <SDL.h>

unsigned sdl_open_output(void (*drain)(void *, unsigned char *, int), int device_frames)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_U8;
    want.channels = 2;
    want.samples = Uint16(device_frames);
    want.callback = drain;
    // No format changes are allowed, so SDL converts for the hardware and drain is asked for
    // exactly this format; the device starts paused.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

void sdl_close_output(unsigned device)
{
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
