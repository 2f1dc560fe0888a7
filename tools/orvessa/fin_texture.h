// The fins' texture: golden membrane darkening toward the root, a dark band, and fin rays
// running from root to edge.
#pragma once

#include "image.h"

// Texel x is a fin's u (0 at its root, 1 at its edge), texel y its v (across the fin).
RgbImage makeFinTexture();
