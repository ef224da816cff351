// The text printed when the show has ended: a framed logo and a few lines.
#pragma once

#include <string>

// Code-page-437 bytes.
std::string farewell_text();
