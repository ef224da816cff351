// One full turn of sine and cosine in 256 steps.
#pragma once

extern float cosinus[256], sinus[256];
void init_cosinus();
