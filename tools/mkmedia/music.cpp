#include "music.h"
#include "score.h"

#include <cstdio>

namespace {

constexpr int SPEED = 6, BPM = 125;  // 0.12 s a row

}  // namespace

bool compose_music(xm_module &module, std::string &error)
{
    module = {};
    module.name = "qelm";
    module.speed = SPEED;
    module.bpm = BPM;
    module.instruments = music_instruments();
    return read_score(SCORE, module, error);
}

std::vector<uint8_t> make_music()
{
    xm_module module;
    std::string error;
    if (!compose_music(module, error)) {
        std::fprintf(stderr, "mkmedia: score: %s\n", error.c_str());
        return {};
    }
    return xm_encode(module);
}
