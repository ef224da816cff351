// The piece: the score text, how it is read into patterns, the instruments it
// names, and the module that comes of them.
#pragma once

#include "xm_writer.h"

#include <string>
#include <vector>

// The score: riffs, patterns built from drum strings and note lines, and the
// order in which the patterns play (score.cpp).
extern const char SCORE[];

// The channels every pattern has, in the module's order.
inline const std::vector<std::string> SCORE_CHANNELS = {"kick", "snare", "hat",  "perc", "bass",
                                                        "pad",  "stab",  "lead", "echo", "arp"};

// Reads a score into the module's patterns and order. The instruments the score
// names must already be in module.instruments. On a fault in the score, returns
// false with the line and the reason in error.
bool read_score(const char *score, xm_module &module, std::string &error);

std::vector<xm_instrument> music_instruments();

// The whole module: instruments, then the score read into them.
bool compose_music(xm_module &module, std::string &error);
