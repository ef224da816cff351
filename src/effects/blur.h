#pragma once
#include "platform/gfx.h"
void blur(BITMAP *buffer);
