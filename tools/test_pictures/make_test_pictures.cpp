// Writes the quadrant test picture (red, green / blue, yellow) in picture formats, as
// FOLDER/quadrants.<format>: the fuzz seeds of the picture route are made with it.
//
// Usage: make-test-pictures FOLDER SIDE [FORMAT...]
//   SIDE: pixels a side (metafiles: at 96 dots an inch)
//   FORMAT: png jpg gif bmp ico wmf emf (default all)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "quadrant_pictures.h"

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[2]) < 2) {
    std::fprintf(stderr, "usage: make-test-pictures FOLDER SIDE [FORMAT...]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int side = std::atoi(argv[2]);
  std::vector<std::string> formats(argv + 3, argv + argc);
  if (formats.empty()) formats = {"png", "jpg", "gif", "bmp", "ico", "wmf", "emf"};
  std::filesystem::create_directories(folder);
  for (const std::string& format : formats) {
    const std::filesystem::path file = folder / ("quadrants." + format);
    if (!testpictures::writeQuadrantPicture(file, side)) {
      std::fprintf(stderr, "make-test-pictures: could not write %s\n", file.c_str());
      return 1;
    }
    std::printf("wrote %s\n", file.c_str());
  }
  return 0;
}
