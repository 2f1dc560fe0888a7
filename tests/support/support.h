#pragma once

// Helpers shared by the end-to-end and window tests: temporary folders, running a built
// program and capturing what it prints, a virtual X display, BMP files.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exitStatus = -1;  // the program's exit status; 128 + signal number if a signal ended it
  std::string out;      // everything written to standard output
  std::string err;      // everything written to standard error
};

// Environment changes for runProgram: "NAME=value" sets a variable, "NAME" removes it.
using EnvChanges = std::vector<std::string>;

// Runs program with args in workDir and waits for it (killing it after timeoutSeconds).
// DISPLAY and WAYLAND_DISPLAY are removed unless envChanges sets them, so a program runs
// headless unless a test asks for a display.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, const EnvChanges& envChanges = {},
                     int timeoutSeconds = 600);

// Splits text into lines, without the line ends.
std::vector<std::string> lines(const std::string& text);

// A virtual X server (Xvfb) on a free display number, 1280x1024x24, stopped on destruction.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  bool running() const { return pid_ > 0; }
  std::string name() const { return ":" + std::to_string(number_); }  // e.g. ":17"
  // Takes a screenshot of the whole screen into a PNG file; false if it failed.
  bool screenshot(const std::filesystem::path& pngFile) const;
  // The whole screen's pixels, three bytes R, G, B each, rows from the top; empty on failure.
  struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::array<int, 3> at(int x, int y) const;
  };
  Screen grab() const;

 private:
  int number_ = -1;
  int pid_ = -1;
};

std::vector<uint8_t> readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& contents);
void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& contents);

// Little-endian field readers for file headers.
uint32_t readU32(const std::vector<uint8_t>& bytes, size_t offset);
uint16_t readU16(const std::vector<uint8_t>& bytes, size_t offset);

// A 24-bit bottom-up BMP as the renderers write it: pixel (x, y) counts rows from the bottom.
struct BmpImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;  // rows bottom-up, three bytes B, G, R a pixel, no padding
  // The pixel's red, green and blue.
  std::array<int, 3> rgb(int x, int y) const;
};
// Reads a BMP file written by the renderers; fails the calling test when the header is wrong.
BmpImage readBmp(const std::filesystem::path& file);

}  // namespace testsupport
