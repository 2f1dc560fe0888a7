// The whole fish: which parts go into which group, with which material, in file order.
#pragma once

#include "mesh.h"

// Groups in file order: body, fins (dorsal and pectoral fins), tail, eyes, pupils, glints,
// and fins again (anal and pelvic fins), so that one group is named twice.
Mesh buildFish();
