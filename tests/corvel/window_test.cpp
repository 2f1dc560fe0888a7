// corvel in its real GLUT window on a virtual X display, drawn by Mesa's software renderer.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;
using testsupport::VirtualDisplay;

// Where GLUT puts the window on a display without a window manager (pixels).
constexpr int WINDOW_X = 100, WINDOW_Y = 100, WINDOW_WIDTH = 1024, WINDOW_HEIGHT = 768;
// A pixel (30, 50, 10) counts as lit because green exceeds 40, while (40, 40, 40) is neither lit
// nor black, so look() counts it nowhere.
constexpr int LIT = 40;  // a channel above this counts as lit, not background

// corvel started in the background in a folder, ended by its process id.
class RunningProgram {
 public:
  // The child moves into the folder and sends its standard output and error to corvel.log there,
  // so a failing test can show the log. It then sets the display and software GL before exec; exit
  // status 126 means chdir failed and 127 means exec failed.
  RunningProgram(const fs::path& folder, const std::string& display) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      const int log = open((folder / "corvel.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
      execl(CORVEL_PROGRAM, CORVEL_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // SIGTERM goes only to a child still running; the following waitpid then reaps it so no zombie
  // outlives the test.
  ~RunningProgram() {
    if (pid_ > 0 && running()) kill(pid_, SIGTERM);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // A WNOHANG wait reaps a child that has ended, so later calls get -1 and still report false.
  bool running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

struct WindowPicture {
  int lit = 0;                 // pixels with a lit channel
  int black = 0;               // pixels exactly black
  std::set<int> litShades;     // distinct brightness levels of the lit pixels
};

// Only the window's rectangle is scanned, x 100..1123 and y 100..867. A lit pixel's shade is its
// channel mean, for example (90, 60, 30) gives 60.
WindowPicture look(const VirtualDisplay::Screen& screen) {
  WindowPicture picture;
  for (int y = WINDOW_Y; y < WINDOW_Y + WINDOW_HEIGHT; ++y) {
    for (int x = WINDOW_X; x < WINDOW_X + WINDOW_WIDTH; ++x) {
      const auto rgb = screen.at(x, y);
      if (rgb[0] > LIT || rgb[1] > LIT || rgb[2] > LIT) {
        ++picture.lit;
        picture.litShades.insert((rgb[0] + rgb[1] + rgb[2]) / 3);
      } else if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) {
        ++picture.black;
      }
    }
  }
  return picture;
}

// This compares the same window rectangle pixel by pixel; the counting ignores everything outside
// it.
int differingPixels(const VirtualDisplay::Screen& a, const VirtualDisplay::Screen& b) {
  int count = 0;
  for (int y = WINDOW_Y; y < WINDOW_Y + WINDOW_HEIGHT; ++y) {
    for (int x = WINDOW_X; x < WINDOW_X + WINDOW_WIDTH; ++x) count += a.at(x, y) != b.at(x, y);
  }
  return count;
}

std::string logOf(const fs::path& folder) {
  const auto bytes = testsupport::readFile(folder / "corvel.log");
  return std::string(bytes.begin(), bytes.end());
}

void copyMeshes(const fs::path& folder) {
  for (const char* name : {"cube.obj", "plane2.obj"}) fs::copy_file(fs::path(DATA_DIR) / name, folder / name);
}

TEST(CorvelWindow, ShowsLitCubesFallingOverABlackBackground) {
  VirtualDisplay display;
  ASSERT_TRUE(display.running());
  TempDir folder;
  copyMeshes(folder.path());
  RunningProgram corvel(folder.path(), display.name());

  // Wait for the first frames (software rendering and start-up take a moment).
  const int area = WINDOW_WIDTH * WINDOW_HEIGHT;
  VirtualDisplay::Screen first;
  // This polls up to 60 times, 250 ms apart (about 15 s). It stops at the first non-empty grab
  // with more than 1% of the window lit, which is 7864 pixels.
  for (int attempt = 0; attempt < 60; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_TRUE(corvel.running()) << "corvel ended early: " << logOf(folder.path());
    first = display.grab();
    if (first.width > 0 && look(first).lit > area / 100) break;
  }
  // A width of 0 here means no grab ever succeeded.
  ASSERT_EQ(1280, first.width);
  // The second grab comes a second later, so moving cubes should change more than area / 200 =
  // 3932 pixels.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  VirtualDisplay::Screen second = display.grab();
  EXPECT_TRUE(corvel.running()) << "the window keeps running until it is closed";

  for (const VirtualDisplay::Screen* screen : {&first, &second}) {
    const WindowPicture picture = look(*screen);
    EXPECT_GT(picture.lit, area / 100) << "cubes and ground must be drawn";
    // More than a third of the window, 262144 pixels, must be exactly black.
    EXPECT_GT(picture.black, area / 3) << "over the black clear colour";
    EXPECT_GE(picture.litShades.size(), 3u) << "faces lit from different angles differ in brightness";
  }
  EXPECT_GT(differingPixels(first, second), area / 200) << "the cubes move between the two pictures";
}

TEST(CorvelWindow, MissingMeshStopsWithItsNameAndStatusOne) {
  VirtualDisplay display;
  ASSERT_TRUE(display.running());
  TempDir folder;
  copyMeshes(folder.path());
  // Both meshes are copied first, so plane2.obj is the only missing one and the error must name
  // it.
  fs::remove(folder / "plane2.obj");
  const auto run = testsupport::runProgram(CORVEL_PROGRAM, {}, folder.path(),
                                           {"DISPLAY=" + display.name(), "LIBGL_ALWAYS_SOFTWARE=1"}, 60);
  EXPECT_EQ(1, run.exitStatus);
  // Both lines must appear back to back on standard error.
  EXPECT_NE(std::string::npos, run.err.find(" opening failed!\ncorvel: plane2.obj: cannot open the mesh file")) << run.err;
}

}  // namespace
