/*
 * Hands lumet's fixed-size frames to the shared BMP writer, height before width.
 */
#include "lumet/frame_writer.h"

#include "raytrace/bmp_writer.h"

namespace lumet {

using raytrace::writeBmp;

int writeFrameBmp(const char* fileName, const uint8_t* pixels) {
  return writeBmp(pixels, FRAME_HEIGHT, FRAME_WIDTH, fileName);
}

}  // namespace lumet
