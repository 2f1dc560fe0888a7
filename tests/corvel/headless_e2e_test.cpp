// corvel-headless and corvel run as programs in a temporary folder with real mesh files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::lines;
using testsupport::runProgram;
using testsupport::TempDir;

constexpr int BODIES = 91;                // 90 cubes and the ground
constexpr double GROUND_TOP = -4.0;       // top face of the ground in the world
constexpr double GROUND_BOTTOM = -5.0;    // its bottom face
constexpr double GROUND_HALF_WIDTH = 5.0; // footprint |x| <= 5, |z| <= 5
// A cube's centre over the ground stays at least this far above the top face: half a side,
// less the penetration that impulses only above a closing speed of 0.2 permit.
constexpr double LOWEST_CENTRE = 0.35;

// A folder holding copies of the scene's mesh files, where the programs run.
class RunFolder {
 public:
  RunFolder() {
    for (const char* name : {"cube.obj", "plane2.obj"}) fs::copy_file(fs::path(DATA_DIR) / name, dir_ / name);
  }
  const fs::path& path() const { return dir_.path(); }
  fs::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
};

struct BodyLine {
  int index = -1;
  double p[3] = {0, 0, 0};  // position
  double v[3] = {0, 0, 0};  // velocity
};

// Parses "body I position X Y Z velocity X Y Z"; false if the line has another shape.
bool parseBodyLine(const std::string& line, BodyLine& body) {
  std::istringstream in(line);
  std::string word, position, velocity;
  in >> word >> body.index >> position >> body.p[0] >> body.p[1] >> body.p[2] >> velocity >> body.v[0] >> body.v[1] >> body.v[2];
  return in && word == "body" && position == "position" && velocity == "velocity" && (in >> word).fail();
}

std::vector<std::string> bodyLines(const std::string& out) {
  std::vector<std::string> result;
  for (const std::string& line : lines(out)) {
    if (line.rfind("body ", 0) == 0) result.push_back(line);
  }
  return result;
}

bool overGround(double x, double y, double z) {
  return std::fabs(x) <= GROUND_HALF_WIDTH && std::fabs(z) <= GROUND_HALF_WIDTH && y > GROUND_BOTTOM;
}

TEST(HeadlessRun, TenTimeUnitsStayFiniteAboveTheGroundAndRepeatExactly) {
  RunFolder folder;
  const auto run = runProgram(CORVEL_HEADLESS_PROGRAM, {"4000", "--every", "5"}, folder.path());
  ASSERT_EQ(0, run.exitStatus) << run.err;
  EXPECT_EQ("", run.err);
  int samples = 0;
  std::vector<std::string> bodies;
  std::string summary;
  for (const std::string& line : lines(run.out)) {
    ASSERT_EQ(std::string::npos, line.find("nan")) << line;
    ASSERT_EQ(std::string::npos, line.find("inf")) << line;
    if (line.rfind("frame ", 0) == 0) {
      std::istringstream in(line);
      std::string word;
      int frame = 0, index = 0;
      double x, y, z;
      in >> word >> frame >> word >> index >> word >> x >> y >> z;
      ASSERT_TRUE(in) << line;
      ++samples;
      if (index < 90 && overGround(x, y, z)) {
        ASSERT_GE(y, GROUND_TOP + LOWEST_CENTRE) << "cube " << index << " sank into the ground: " << line;
      }
    } else if (line.rfind("body ", 0) == 0) {
      BodyLine body;
      ASSERT_TRUE(parseBodyLine(line, body)) << line;
      EXPECT_EQ(static_cast<int>(bodies.size()), body.index);
      bodies.push_back(line);
    } else {
      summary = line;
    }
  }
  EXPECT_EQ(800 * BODIES, samples) << "one sample of every body every 5 frames";
  EXPECT_EQ(static_cast<size_t>(BODIES), bodies.size());
  EXPECT_EQ(0u, summary.rfind("summary: 4000 frames, simulated time 10, lowest cube centre ", 0)) << summary;
  EXPECT_NE(std::string::npos, summary.find("all finite")) << summary;
  EXPECT_EQ("body 90 position 0 -4.5 0 velocity 0 0 0", bodies.back()) << "the ground never moves";

  const auto again = runProgram(CORVEL_HEADLESS_PROGRAM, {"4000"}, folder.path());
  ASSERT_EQ(0, again.exitStatus) << again.err;
  EXPECT_EQ(bodies, bodyLines(again.out)) << "the same run must print the same body lines";
}

TEST(HeadlessRun, DefaultIsFourThousandFramesAndZeroFramesLeavesTheStart) {
  RunFolder folder;
  const auto none = runProgram(CORVEL_HEADLESS_PROGRAM, {"0"}, folder.path());
  ASSERT_EQ(0, none.exitStatus) << none.err;
  const auto start = bodyLines(none.out);
  ASSERT_EQ(static_cast<size_t>(BODIES), start.size());
  EXPECT_EQ("body 0 position 0.5 1 0.200000003 velocity 0 0 0", start[0]);
  EXPECT_EQ("body 60 position 0.5 1 20.2000008 velocity 0 0 -25", start[60]);

  const auto byDefault = runProgram(CORVEL_HEADLESS_PROGRAM, {}, folder.path());
  ASSERT_EQ(0, byDefault.exitStatus) << byDefault.err;
  EXPECT_NE(std::string::npos, byDefault.out.find("summary: 4000 frames")) << byDefault.out;
}

// The pinned end state of a short run: any change to the simulation shows here first.
TEST(HeadlessRun, ShortRunMatchesGoldenLines) {
  RunFolder folder;
  const auto run = runProgram(CORVEL_HEADLESS_PROGRAM, {"400"}, folder.path());
  ASSERT_EQ(0, run.exitStatus) << run.err;
  const auto bodies = bodyLines(run.out);
  ASSERT_EQ(static_cast<size_t>(BODIES), bodies.size());
  const std::map<int, std::string> golden = {
      {0, "body 0 position 0.166751906 -3.07579136 -4.82651758 velocity 1.77724838 2.01900506 -18.867403"},
      {30, "body 30 position 0.5 11.0249815 0.200000003 velocity 0 -19.9999809 0"},
      {75, "body 75 position -0.396963179 -2.00529695 -2.8468616 velocity -0.567670166 -9.05698776 -8.00186062"},
  };
  for (const auto& [index, expected] : golden) {
    EXPECT_EQ(expected, bodies[index]) << "actual line of body " << index << ":\n" << bodies[index];
  }
}

struct BadInput {
  const char* name;
  const char* file;      // mesh file to replace ("" to leave both)
  const char* contents;  // its new contents; nullptr removes the file
  const char* message;   // what standard error must say after the program's name
};

class HeadlessRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(HeadlessRefuses, BadMeshFileWithItsNameAndStatusOne) {
  RunFolder folder;
  const auto& bad = GetParam();
  if (bad.contents == nullptr) {
    fs::remove(folder / bad.file);
  } else {
    testsupport::writeFile(folder / bad.file, std::string(bad.contents));
  }
  const auto run = runProgram(CORVEL_HEADLESS_PROGRAM, {"10"}, folder.path(), {}, 60);
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_NE(std::string::npos, run.err.find(std::string("corvel-headless: ") + bad.message)) << run.err;
  EXPECT_EQ(bad.contents == nullptr, run.err.rfind(" opening failed!\n", 0) == 0) << run.err;
  EXPECT_TRUE(bodyLines(run.out).empty()) << "no simulation after a refused mesh";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRefuses,
    ::testing::Values(
        BadInput{"MissingCube", "cube.obj", nullptr, "cube.obj: cannot open the mesh file (No such file or directory)"},
        BadInput{"MissingGround", "plane2.obj", nullptr, "plane2.obj: cannot open the mesh file"},
        BadInput{"TruncatedCube", "cube.obj", "# points: number 8\nv 0 0 0\nv 1 1 1\n", "cube.obj:4: the file ends inside vertex 3 of 8"},
        BadInput{"HeaderWithoutR", "cube.obj", "# 8 points\nv 0 0 0\n", "cube.obj:3: the file ends before the vertex count"},
        BadInput{"IndexOutOfRange", "plane2.obj", "number 3 v 0 0 0 v 1 0 0 v 0 0 1 number 1 vn 0 1 0 number 1\nf 1//1 2//1 4//1\n",
                 "plane2.obj:2: face 1: vertex index 4 is outside its array (valid are 1..3)"},
        BadInput{"GroundWithoutVertices", "plane2.obj", "number 0 0 0", "plane2.obj: cannot build a body: the mesh has no vertices"},
        BadInput{"FlatCube", "cube.obj", "number 3 v 0 0 0 v 1 0 0 v 2 0 0 number 0 0",
                 "cube.obj: cannot build a body: the inertia tensor is singular"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessRun, CommandLineMistakesGiveUsageAndStatusTwo) {
  RunFolder folder;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"ten"}, {"-5"}, {"100", "200"}, {"--every", "0"}, {"--every"}, {"12x"}}) {
    const auto run = runProgram(CORVEL_HEADLESS_PROGRAM, args, folder.path(), {}, 60);
    EXPECT_EQ(2, run.exitStatus) << args[0];
    EXPECT_NE(std::string::npos, run.err.find("usage: corvel-headless [FRAMES] [--every K]")) << run.err;
    EXPECT_EQ("", run.out);
  }
}

TEST(WindowProgram, WithoutDisplayEndsAsGlutDoes) {
  RunFolder folder;
  const auto run = runProgram(CORVEL_PROGRAM, {}, folder.path(), {}, 60);
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_NE(std::string::npos, run.err.find("failed to open display")) << run.err;
}

}  // namespace
