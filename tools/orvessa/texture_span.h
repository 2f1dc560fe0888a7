// Texture coordinates for a part that spans a texture once.
#pragma once

// The renderer's sampler wraps coordinates, so u = 1 would read column 0, the far side of
// the texture. A fraction of a part (0 to 1) is therefore mapped onto [0, kTextureSpan], which
// ends inside the last texel of every texture up to 1024 texels wide.
constexpr double kTextureSpan = 1.0 - 1.0 / 1024.0;

inline double textureCoordinate(double fraction) { return fraction * kTextureSpan; }
