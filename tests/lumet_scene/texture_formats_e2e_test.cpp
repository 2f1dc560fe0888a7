// lumet renders a textured quad, its texture in each picture format and at a web address:
// the picture's four coloured quadrants land in their places, the right way up, with the
// right channel order.

#include <gtest/gtest.h>

#include <filesystem>

#include "quadrant_pictures.h"
#include "support.h"
#include "test_web_server.h"

namespace {

namespace fs = std::filesystem;
using testpictures::Rgb;

// A quad three times as wide as high, facing the camera, its texture coordinates running
// from (0, 0) at the bottom left to (1, 1) at the top right.
const char* const QUAD_OBJ = R"(mtllib orvessa.mtl
v -3 -1 0
v 3 -1 0
v 3 1 0
v -3 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
g quad
usemtl quads
f 1/1 2/2 3/3 4/4
)";

constexpr int PICTURE_SIDE = 64;  // pixels of the quadrant picture (metafiles: at 96 dpi)

// Points of lumet's frame (x from the left, y from the bottom) inside each quarter of the
// front copy of the quad, away from its edges and from the copies behind it.
struct Probe {
  int x, y;
  Rgb colour;
};
const Probe PROBES[] = {{290, 209, testpictures::QUADRANT_RED},
                        {550, 229, testpictures::QUADRANT_GREEN},
                        {290, 134, testpictures::QUADRANT_BLUE},
                        {550, 134, testpictures::QUADRANT_YELLOW}};

// Shading scales the texture's colour: a channel that is 255 in the picture stays well lit,
// one that is 0 stays dark.
bool shadedFrom(const std::array<int, 3>& seen, const Rgb& texel) {
  for (int c = 0; c < 3; ++c) {
    if (texel[c] == 255 ? seen[c] < 128 : seen[c] > 64) return false;
  }
  return true;
}

struct FormatCase {
  const char* name;
  const char* file;  // under textures/; empty for the web address
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class TexturedQuad : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TexturedQuad, ShowsTheQuadrantsInPlaceUprightInTheirColours) {
  testsupport::TempDir dir;
  fs::create_directories(dir / "models");
  fs::create_directories(dir / "textures");
  testsupport::writeFile(dir / "models/orvessa.obj", QUAD_OBJ);
  const std::string file = GetParam().file;
  std::unique_ptr<testsupport::TestWebServer> server;
  std::string map = file;
  if (file.empty()) {
    ASSERT_TRUE(testpictures::writeQuadrantPicture(dir / "served.png", PICTURE_SIDE));
    const std::vector<uint8_t> png = testsupport::readFile(dir / "served.png");
    server = std::make_unique<testsupport::TestWebServer>(
        std::map<std::string, std::string>{{"/quads.png", std::string(png.begin(), png.end())}});
    ASSERT_TRUE(server->running());
    map = server->address("/quads.png");
  } else {
    ASSERT_TRUE(testpictures::writeQuadrantPicture(dir / "textures" / file, PICTURE_SIDE));
  }
  testsupport::writeFile(dir / "models/orvessa.mtl", "newmtl quads\nKa 1 1 1\nKd 1 1 1\nmap_Kd " + map + "\n");

  const auto run = testsupport::runProgram(LUMET_PROGRAM, {}, dir.path());
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out.substr(0, 2000);
  const testsupport::BmpImage image = testsupport::readBmp(dir / "image00000.bmp");
  for (const Probe& probe : PROBES) {
    const auto seen = image.rgb(probe.x, probe.y);
    EXPECT_TRUE(shadedFrom(seen, probe.colour))
        << "at (" << probe.x << ", " << probe.y << ") saw (" << seen[0] << ", " << seen[1] << ", "
        << seen[2] << ") for the texel (" << probe.colour[0] << ", " << probe.colour[1] << ", "
        << probe.colour[2] << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    LumetProgram, TexturedQuad,
    ::testing::Values(FormatCase{"png", "quads.png"}, FormatCase{"jpeg", "quads.jpg"},
                      FormatCase{"gif", "quads.gif"}, FormatCase{"bmp", "quads.bmp"},
                      FormatCase{"ico", "quads.ico"}, FormatCase{"wmf", "quads.wmf"},
                      FormatCase{"emf", "quads.emf"}, FormatCase{"httpAddress", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
