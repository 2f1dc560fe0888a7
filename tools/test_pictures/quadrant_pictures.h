#pragma once

// Test pictures of four coloured quadrants, in every format the picture route reads: red top
// left, green top right, blue bottom left, yellow bottom right. Each quadrant tells a place,
// the way up and the channel order apart (red and blue swap when R and B are mixed up).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testpictures {

using Rgb = std::array<int, 3>;

constexpr Rgb QUADRANT_RED{255, 0, 0};      // top left
constexpr Rgb QUADRANT_GREEN{0, 255, 0};    // top right
constexpr Rgb QUADRANT_BLUE{0, 0, 255};     // bottom left
constexpr Rgb QUADRANT_YELLOW{255, 255, 0}; // bottom right

// The colour of pixel (x, y), y counted from the top, of a side by side quadrant picture.
Rgb quadrantColour(int x, int y, int side);

// A Windows metafile with a placeable header, side by side pixels at 96 dots an inch, drawing
// the quadrants as four filled rectangles without outline.
std::vector<uint8_t> quadrantWmf(int side);

// An enhanced metafile of the same picture.
std::vector<uint8_t> quadrantEmf(int side);

// Writes the quadrant picture of side by side pixels to file, in the format its extension
// names: "wmf" and "emf" written here, every other format (png, jpg, gif, bmp, ico) by
// ImageMagick from a PPM. False if the file could not be made.
bool writeQuadrantPicture(const std::filesystem::path& file, int side);

// Runs Debian's ImageMagick convert (not any other convert on PATH) with the arguments;
// true when it succeeded.
bool imageMagick(const std::vector<std::string>& arguments);

}  // namespace testpictures
