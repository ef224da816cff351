// The show's three solids. Sizes are in units that the renderer projects as
// pixels at depth -512: the missiles turn at -712 and -512, the earth at -912.
#pragma once

#include "mesh.h"

mesh make_missile2();  // slim missile: pointed ogive nose, canards, four swept tail fins
mesh make_missile3();  // stubby rocket: round nose, collar, three delta fins
mesh make_earth();     // ridged globe with raised continents and ranges
