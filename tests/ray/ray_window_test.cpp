// ray with a display: the window opens and shows the picture, the file is the same, and
// closing the window while the picture is rendered ends the program.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support.h"
#include "window_closer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runProgram;
using testsupport::TempDir;

TEST(RayWindow, ShowsThePictureAndWritesTheSameFile) {
  testsupport::VirtualDisplay display;
  ASSERT_TRUE(display.running());
  TempDir withWindow, headless;

  const auto shown = runProgram(RAY_PROGRAM, {}, withWindow.path(), {"DISPLAY=" + display.name()});
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.err, "") << "the window opened, so no message";
  EXPECT_EQ(testsupport::lines(shown.out).size(), 800u);

  const auto plain = runProgram(RAY_PROGRAM, {}, headless.path());
  EXPECT_EQ(plain.err, "ray: Couldn't create window\n");
  EXPECT_EQ(testsupport::readFile(withWindow / "picture.bmp"),
            testsupport::readFile(headless / "picture.bmp"));
}

// ray started in the background in folder on the display, its output in ray.out.
pid_t startRay(const fs::path& folder, const std::string& display) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int out = open("ray.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    execl(RAY_PROGRAM, RAY_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The exit status, or -1 if the program is still running after the time given.
int waitForExit(pid_t pid, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

TEST(RayWindow, ClosingItMidRenderEndsTheProgramWithStatusZero) {
  testsupport::VirtualDisplay display;
  ASSERT_TRUE(display.running());
  // The close must come while rows are still being rendered; a run that finished first, on a
  // machine busy elsewhere, is tried again.
  bool closedMidRender = false;
  for (int attempt = 0; attempt < 3 && !closedMidRender; ++attempt) {
    TempDir folder;
    const pid_t ray = startRay(folder.path(), display.name());
    ASSERT_TRUE(closeWindowWhenShown(display.name(), "ray", std::chrono::seconds(20)))
        << "no window titled ray appeared";
    ASSERT_EQ(waitForExit(ray, std::chrono::seconds(60)), 0) << "the program must end, with status 0";
    const auto out = testsupport::readFile(folder / "ray.out");
    const auto rows = testsupport::lines(std::string(out.begin(), out.end()));
    closedMidRender = rows.size() < 800;
    if (closedMidRender) {
      EXPECT_FALSE(fs::exists(folder / "picture.bmp")) << "no picture when closed early";
    }
  }
  EXPECT_TRUE(closedMidRender) << "every run finished before the close request arrived";
}

}  // namespace
