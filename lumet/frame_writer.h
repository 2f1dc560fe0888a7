#pragma once

#include <cstdint>

namespace lumet {

// Size of lumet's frames, in pixels.
constexpr int FRAME_WIDTH = 800;
constexpr int FRAME_HEIGHT = 300;

// Writes an 800 by 300 frame (720,000 bytes B, G, R, the bottom row first) as a 24-bit BMP
// file; returns 0, leaving no file and printing nothing, when it cannot be written.
int writeFrameBmp(const char* fileName, const uint8_t* pixels);

}  // namespace lumet
