// The body's texture: overlapping scales coloured in bands from the dark back over a golden
// stripe to the pale belly, a bare head behind a gill-cover line, and a darker lip.
#pragma once

#include "image.h"

// Texel x is the body's u (0 at the nose), texel y its v (0 and 1 under the belly, 0.5 on
// the back); see body.h.
RgbImage makeScaleTexture();
