// corvel-headless: the simulation of corvel without a window. Builds the same scene (same
// bodies, same display-list names, no OpenGL call), runs FRAMES frames of exactly the window's
// simulation work and prints every body's final state and a summary.

#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "corvel/frame_step.h"
#include "corvel/constants.h"
#include "corvel/rigid_body.h"
#include "corvel/scene.h"
#include "corvel/scene_summary.h"
#include "corvel/simulation_state.h"

namespace corvel {
namespace {

constexpr const char* PROGRAM = "corvel-headless";
constexpr long DEFAULT_FRAMES = 4000;  // ten time units

struct Options {
  long frames = DEFAULT_FRAMES;  // frames to simulate
  long every = 0;                // print all positions every this many frames; 0: never
};

void printUsage(FILE* stream) {
  std::fprintf(stream,
               "usage: %s [FRAMES] [--every K]\n"
               "  FRAMES      frames to simulate, %g time units each (default %ld)\n"
               "  --every K   also print every body's position after every K-th frame\n",
               PROGRAM, static_cast<double>(TIME_STEP), DEFAULT_FRAMES);
}

// A whole non-negative decimal number, or -1.
long parseCount(const char* text) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < 0 || text[0] == '-' || text[0] == '+') return -1;
  return value;
}

// An argument meant as a number: it does not start with '-', or a digit follows the '-'.
bool looksNumeric(const std::string& arg) {
  return arg.rfind("-", 0) != 0 || (arg.size() > 1 && std::isdigit(static_cast<unsigned char>(arg[1])));
}

// False (with a message on standard error) when the command line is not understood.
bool parseOptions(int argc, char** argv, Options& options) {
  bool haveFrames = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--every") {
      if (i + 1 == argc) {
        std::fprintf(stderr, "%s: --every needs a whole number above 0, and none follows it\n", PROGRAM);
        return false;
      }
      options.every = parseCount(argv[++i]);
      if (options.every <= 0) {
        std::fprintf(stderr, "%s: --every needs a whole number above 0, not \"%s\"\n", PROGRAM, argv[i]);
        return false;
      }
    } else if (!haveFrames && looksNumeric(arg)) {
      options.frames = parseCount(argv[i]);
      haveFrames = true;
      if (options.frames < 0) {
        std::fprintf(stderr, "%s: FRAMES must be a whole number of 0 or more, not \"%s\"\n", PROGRAM, argv[i]);
        return false;
      }
    } else {
      std::fprintf(stderr, "%s: unexpected argument \"%s\"\n", PROGRAM, argv[i]);
      return false;
    }
  }
  return true;
}

void printPositions(long frame) {
  for (int i = 0; i < bodyCount(); ++i) {
    const Vector3& p = simulation.bodies[i]->position;
    std::printf("frame %ld body %d position %.9g %.9g %.9g\n", frame, i, p.x, p.y, p.z);
  }
}

// One line a body; %.9g prints every float so that it reads back to the same value.
void printBodies() {
  for (int i = 0; i < bodyCount(); ++i) {
    const RigidBody& body = *simulation.bodies[i];
    const Vector3& p = body.position;
    const Vector3& v = body.velocity;
    std::printf("body %d position %.9g %.9g %.9g velocity %.9g %.9g %.9g\n", i, p.x, p.y, p.z, v.x, v.y, v.z);
  }
}

void printSummary(long frames, double wallSeconds) {
  const SceneSummary s = summarizeScene();
  const double rate = wallSeconds > 0.0 ? frames / wallSeconds : 0.0;
  char lowest[96];
  if (s.cubesOverGround > 0) {
    std::snprintf(lowest, sizeof lowest, "%.6g above the ground (%d cubes over it)", s.lowestCubeHeight,
                  s.cubesOverGround);
  } else {
    std::snprintf(lowest, sizeof lowest, "none (no cube over the ground)");
  }
  std::printf("summary: %ld frames, simulated time %g, lowest cube centre %s, largest speed %.6g, %s, "
              "wall time %.3f s, %.0f frames per second\n",
              frames, frames * static_cast<double>(TIME_STEP), lowest, s.largestSpeed,
              s.allFinite ? "all finite" : "NOT FINITE", wallSeconds, rate);
}

// The whole program: options, scene, frames, report; returns the exit status.
int runHeadless(int argc, char** argv) {
  Options options;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    printUsage(stdout);
    return 0;
  }
  if (!parseOptions(argc, argv, options)) {
    printUsage(stderr);
    return 2;
  }
  std::string error;
  if (!buildScene(nullptr, error)) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  for (long frame = 1; frame <= options.frames; ++frame) {
    simulateFrame();
    if (options.every > 0 && frame % options.every == 0) printPositions(frame);
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  printBodies();
  printSummary(options.frames, wall.count());
  return 0;
}

}  // namespace
}  // namespace corvel

int main(int argc, char** argv) { return corvel::runHeadless(argc, argv); }
