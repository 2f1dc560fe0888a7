#include "frame_writer.h"

#include "bmp_writer.h"

int writeFrameBmp(const char* fileName, const uint8_t* pixels) {
  return writeBmp(pixels, FRAME_HEIGHT, FRAME_WIDTH, fileName);
}
