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
constexpr int CUBES = 90;                 // bodies 0..89; the ground is body 90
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

// One "frame F body I position X Y Z" line of --every.
struct Sample {
  int frame = 0;
  int index = 0;
  double p[3] = {0, 0, 0};
};

bool parseSample(const std::string& line, Sample& s) {
  std::istringstream in(line);
  std::string frame, body, position;
  in >> frame >> s.frame >> body >> s.index >> position >> s.p[0] >> s.p[1] >> s.p[2];
  return in && frame == "frame" && body == "body" && position == "position" && (in >> frame).fail();
}

bool allFinite(const double* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

// Frames at which cubes must still be over the ground, with at least how many: the clusters
// land on the slab within half a time unit and slide off its frictionless top over the next few.
struct Checkpoint {
  int frame;
  int atLeastOverGround;
};
constexpr Checkpoint CHECKPOINTS[] = {{200, 60}, {400, 40}, {800, 10}};
// By then every cube has slid or been knocked off the slab and fallen past it.
constexpr int ALL_GONE_BY_FRAME = 3000;

// Checks the samples of one run of --every 5: cubes over the ground never sink into it, the
// checkpoints find cubes over it, and a cube that has left (outside the footprint and below the
// bottom face) stays below the ground's edge height for the rest of the run.
void checkSamples(const std::vector<Sample>& samples) {
  std::map<int, int> overGroundAt;       // frame -> cubes over the ground
  std::map<int, int> leftAt;             // cube -> first frame it was seen gone
  for (const Sample& s : samples) {
    ASSERT_TRUE(allFinite(s.p, 3)) << "frame " << s.frame << " body " << s.index;
    if (s.index >= CUBES) continue;
    const double x = s.p[0], y = s.p[1], z = s.p[2];
    if (overGround(x, y, z)) {
      ++overGroundAt[s.frame];
      ASSERT_GE(y, GROUND_TOP + LOWEST_CENTRE) << "cube " << s.index << " sank into the ground at frame " << s.frame;
    }
    if (leftAt.count(s.index) > 0) {
      ASSERT_LT(y, GROUND_TOP) << "cube " << s.index << " left at frame " << leftAt[s.index]
                               << " and is back above the ground's edge at frame " << s.frame;
    } else if (!overGround(x, y, z) && y < GROUND_BOTTOM) {
      leftAt[s.index] = s.frame;
    }
  }
  for (const Checkpoint& c : CHECKPOINTS) {
    EXPECT_GE(overGroundAt[c.frame], c.atLeastOverGround) << "cubes sampled over the ground at frame " << c.frame;
  }
  EXPECT_EQ(static_cast<size_t>(CUBES), leftAt.size()) << "every cube leaves the frictionless slab";
  for (const auto& [cube, frame] : leftAt) EXPECT_LE(frame, ALL_GONE_BY_FRAME) << "cube " << cube;
}

TEST(HeadlessRun, TenTimeUnitsStayFiniteAboveTheGroundAndRepeatExactly) {
  RunFolder folder;
  const auto run = runProgram(CORVEL_HEADLESS_PROGRAM, {"4000", "--every", "5"}, folder.path());
  ASSERT_EQ(0, run.exitStatus) << run.err;
  EXPECT_EQ("", run.err);
  std::vector<Sample> samples;
  std::vector<std::string> bodies;
  std::string summary;
  for (const std::string& line : lines(run.out)) {
    if (line.rfind("frame ", 0) == 0) {
      Sample sample;
      ASSERT_TRUE(parseSample(line, sample)) << line;
      samples.push_back(sample);
    } else if (line.rfind("body ", 0) == 0) {
      BodyLine body;
      ASSERT_TRUE(parseBodyLine(line, body)) << line;
      ASSERT_TRUE(allFinite(body.p, 3) && allFinite(body.v, 3)) << line;
      EXPECT_EQ(static_cast<int>(bodies.size()), body.index);
      bodies.push_back(line);
    } else {
      summary = line;
    }
  }
  ASSERT_EQ(static_cast<size_t>(800 * BODIES), samples.size()) << "one sample of every body every 5 frames";
  checkSamples(samples);
  EXPECT_EQ(static_cast<size_t>(BODIES), bodies.size());
  EXPECT_EQ(0u, summary.rfind("summary: 4000 frames, simulated time 10, lowest cube centre none (no cube over the ground), ", 0))
      << summary;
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
  // After one time unit most cubes rest on the slab; the summary names the lowest of them.
  EXPECT_NE(std::string::npos,
            run.out.find("summary: 400 frames, simulated time 1, lowest cube centre 0.706636 above the ground "
                         "(77 cubes over it), largest speed 34.2913, all finite, "))
      << run.out.substr(run.out.rfind("summary"));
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

struct CommandLineMistake {
  const char* name;
  std::vector<std::string> args;
  const char* message;  // the line standard error starts with
};

class HeadlessCommandLine : public ::testing::TestWithParam<CommandLineMistake> {};

// A negative count and a missing value are told apart from unknown options: each names what
// FRAMES or --every must be.
TEST_P(HeadlessCommandLine, MistakeIsNamedThenUsageAndStatusTwo) {
  RunFolder folder;
  const auto& mistake = GetParam();
  const auto run = runProgram(CORVEL_HEADLESS_PROGRAM, mistake.args, folder.path(), {}, 60);
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_EQ(0u, run.err.rfind(std::string("corvel-headless: ") + mistake.message + "\n", 0)) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("usage: corvel-headless [FRAMES] [--every K]")) << run.err;
  EXPECT_EQ("", run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessCommandLine,
    ::testing::Values(
        CommandLineMistake{"Word", {"abc"}, "FRAMES must be a whole number of 0 or more, not \"abc\""},
        CommandLineMistake{"Negative", {"-5"}, "FRAMES must be a whole number of 0 or more, not \"-5\""},
        CommandLineMistake{"TrailingLetter", {"12x"}, "FRAMES must be a whole number of 0 or more, not \"12x\""},
        CommandLineMistake{"EveryWithoutValue", {"100", "--every"}, "--every needs a whole number above 0, and none follows it"},
        CommandLineMistake{"EveryZero", {"--every", "0"}, "--every needs a whole number above 0, not \"0\""},
        CommandLineMistake{"EveryNegative", {"--every", "-3"}, "--every needs a whole number above 0, not \"-3\""},
        CommandLineMistake{"TwoCounts", {"100", "200"}, "unexpected argument \"200\""},
        CommandLineMistake{"UnknownOption", {"--frames"}, "unexpected argument \"--frames\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowProgram, WithoutDisplayEndsAsGlutDoes) {
  RunFolder folder;
  const auto run = runProgram(CORVEL_PROGRAM, {}, folder.path(), {}, 60);
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_NE(std::string::npos, run.err.find("failed to open display")) << run.err;
}

}  // namespace
