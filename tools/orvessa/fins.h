// The shapes of the fish's fins, each a plate (plate.h) rooted in the body (body_shape.h).
// Every root lies a little inside the body, so no gap shows where fin and body meet.
#pragma once

#include "plate.h"

PlateShape dorsalFin();             // on the back, swept toward the tail
PlateShape tailFin();               // the forked tail behind the tail root
PlateShape analFin();               // under the rear half of the belly
PlateShape pectoralFin(int side);   // behind the gill cover; side +1 is +z, -1 is -z
PlateShape pelvicFin(int side);     // under the belly, below the pectoral fin
