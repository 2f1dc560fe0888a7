#include "quadrant_pictures.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace testpictures {

namespace {

constexpr const char* IMAGEMAGICK = "/usr/bin/convert";  // Debian's, by its full path
constexpr int SCREEN_DPI = 96;            // metafiles are drawn at this many dots an inch
constexpr int WMF_UNITS_PER_INCH = 576;   // six to a pixel: sides up to 5461 pixels fit in 16 bits
constexpr int HIMETRIC_PER_INCH = 2540;   // the EMF frame's units

const Rgb QUADRANTS[2][2] = {{QUADRANT_RED, QUADRANT_GREEN}, {QUADRANT_BLUE, QUADRANT_YELLOW}};

// A GDI COLORREF: red in the low byte.
uint32_t colorRef(const Rgb& c) {
  return static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << 8 |
         static_cast<uint32_t>(c[2]) << 16;
}

struct Bytes {
  std::vector<uint8_t> data;
  void u16(uint32_t v) {
    data.push_back(static_cast<uint8_t>(v & 0xFF));
    data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
};

// The four rectangles in a picture of `extent` logical units a side: left, top, right, bottom.
struct Rect {
  int left, top, right, bottom;
  Rgb colour;
};
std::vector<Rect> quadrantRects(int extent) {
  const int half = extent / 2;
  return {{0, 0, half, half, QUADRANT_RED},
          {half, 0, extent, half, QUADRANT_GREEN},
          {0, half, half, extent, QUADRANT_BLUE},
          {half, half, extent, extent, QUADRANT_YELLOW}};
}

bool writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ppm(int side) {
  std::string text = "P6\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n";
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      for (int c : quadrantColour(x, y, side)) text += static_cast<char>(c);
    }
  }
  return text;
}

}  // namespace

Rgb quadrantColour(int x, int y, int side) { return QUADRANTS[2 * y >= side][2 * x >= side]; }

std::vector<uint8_t> quadrantWmf(int side) {
  const int extent = side * WMF_UNITS_PER_INCH / SCREEN_DPI;
  Bytes b;
  // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
  b.u32(0x9AC6CDD7);
  for (int v : {0, 0, 0, extent, extent, WMF_UNITS_PER_INCH}) b.u16(static_cast<uint32_t>(v));
  b.u32(0);
  uint16_t sum = 0;
  for (size_t at = 0; at < 20; at += 2) sum ^= static_cast<uint16_t>(b.data[at] | b.data[at + 1] << 8);
  b.u16(sum);
  const size_t header = b.data.size();
  // Metafile header: in memory, 9 words, version 3; size filled in below; 2 objects.
  b.u16(1), b.u16(9), b.u16(0x0300), b.u32(0), b.u16(2), b.u32(8), b.u16(0);
  auto record = [&b](int function, std::vector<int> params) {
    b.u32(static_cast<uint32_t>(3 + params.size()));
    b.u16(static_cast<uint32_t>(function));
    for (int p : params) b.u16(static_cast<uint32_t>(p));
  };
  record(0x020B, {0, 0});            // SETWINDOWORG y, x
  record(0x020C, {extent, extent});  // SETWINDOWEXT y, x
  record(0x02FA, {5, 0, 0, 0, 0});   // CREATEPENINDIRECT: no outline (object 0)
  record(0x012D, {0});               // SELECTOBJECT
  for (const Rect& r : quadrantRects(extent)) {
    const uint32_t colour = colorRef(r.colour);
    record(0x02FC, {0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16), 0});
    record(0x012D, {1});                             // select the solid brush (object 1)
    record(0x041B, {r.bottom, r.right, r.top, r.left});  // RECTANGLE
    record(0x01F0, {1});                             // DELETEOBJECT
  }
  record(0x0000, {});  // end
  b.put32(header + 6, static_cast<uint32_t>((b.data.size() - header) / 2));
  return b.data;
}

std::vector<uint8_t> quadrantEmf(int side) {
  const int frame = side * HIMETRIC_PER_INCH / SCREEN_DPI;
  Bytes b;
  // Header record: type, size, bounds in pixels, frame in hundredths of a millimetre,
  // signature, version, total size and record count (below), 2 handles, no description or
  // palette, a reference device of 1024 by 768 pixels and 320 by 240 mm.
  for (uint32_t v : {1u, 88u, 0u, 0u, uint32_t(side - 1), uint32_t(side - 1), 0u, 0u,
                     uint32_t(frame), uint32_t(frame), 0x464D4520u, 0x10000u, 0u, 0u, 2u, 0u,
                     0u, 0u, 1024u, 768u, 320u, 240u}) {
    b.u32(v);
  }
  uint32_t records = 1;
  auto record = [&](uint32_t type, std::vector<uint32_t> params) {
    b.u32(type);
    b.u32(static_cast<uint32_t>(8 + 4 * params.size()));
    for (uint32_t p : params) b.u32(p);
    ++records;
  };
  record(37, {0x80000008});  // SELECTOBJECT the stock NULL_PEN
  for (const Rect& r : quadrantRects(side)) {
    record(39, {1, 0, colorRef(r.colour), 0});  // CREATEBRUSHINDIRECT 1: solid
    record(37, {1});                            // SELECTOBJECT
    record(43, {uint32_t(r.left), uint32_t(r.top), uint32_t(r.right), uint32_t(r.bottom)});
    record(40, {1});                            // DELETEOBJECT
  }
  record(14, {0, 16, 20});  // EOF
  b.put32(48, static_cast<uint32_t>(b.data.size()));
  b.put32(52, records);
  return b.data;
}

bool imageMagick(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(IMAGEMAGICK)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, IMAGEMAGICK, nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeQuadrantPicture(const std::filesystem::path& file, int side) {
  const std::string extension = file.extension().string();
  if (extension == ".wmf" || extension == ".emf") {
    const std::vector<uint8_t> bytes = extension == ".wmf" ? quadrantWmf(side) : quadrantEmf(side);
    return writeBytes(file, std::string(bytes.begin(), bytes.end()));
  }
  const std::filesystem::path source = file.string() + ".ppm";
  const bool made = writeBytes(source, ppm(side)) &&
                    imageMagick({source.string(), "-quality", "95", file.string()});
  std::filesystem::remove(source);
  return made;
}

}  // namespace testpictures
