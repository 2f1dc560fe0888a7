/*
 * Helpers for tests that run built programs and inspect what they leave: temporary folders, child
 * processes with captured output, an Xvfb display with screen captures, and little-endian BMP
 * reading. runProgram forks, wires the child's standard output and error to pipes, lets drainPipes
 * collect both until end of file or a deadline, then reaps the child. VirtualDisplay starts Xvfb
 * on the first usable display number; grab and screenshot capture its root window through xwd and
 * ImageMagick's convert. readBmp builds on readFile and readU32/readU16 to give the BmpImage that
 * pins.cpp compares.
 */
#include "support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
  std::random_device random;
  // Retries with a new random suffix until create_directory makes a folder that did not exist;
  // other errors throw out of the constructor.
  for (;;) {
    fs::path candidate = fs::temp_directory_path() / ("graphics-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  // Every call below takes this error_code, so the destructor never throws, even when the folder
  // is already gone.
  std::error_code ignored;
  // A test may have made parts read-only; give them back before removing.
  for (auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    // Adding owner read, write and execute to each entry lets remove_all open and empty folders a
    // test made read-only.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

namespace {

void applyEnvironment(const EnvChanges& changes) {
  // Runs in the forked child only, so the test process's own environment is untouched; display
  // variables go first so only an entry in changes can bring them back.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const std::string& change : changes) {
    const size_t equals = change.find('=');
    if (equals == std::string::npos) {
      unsetenv(change.c_str());
    } else {
      // Splits at the first '=', so "A=b=c" sets A to "b=c".
      setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
    }
  }
}

// Reads both pipes until the child closes them or the deadline passes.
bool drainPipes(int outFd, int errFd, RunResult& result,
                std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char buffer[65536];
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Timing out leaves the remaining descriptors open and returns false; runProgram then kills
    // the child.
    if (left.count() <= 0) return false;
    // A failed poll, such as one interrupted by a signal, is retried with the time then left.
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      // POLLHUP and POLLERR are included so a closed pipe is read once more and its end of file
      // seen; a descriptor set to -1 is ignored by poll.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const fs::path& workDir, const EnvChanges& envChanges,
                     int timeoutSeconds) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // The pipe ends are closed after duplicating so the only write ends left are the child's
    // standard output and error, and the parent sees end of file when the program exits.
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]), close(outPipe[1]), close(errPipe[0]), close(errPipe[1]);
    // Standard input from /dev/null keeps a program that reads it from waiting on the test.
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    // 126 for a bad working folder and 127 for a failed execv tell the two apart; execv does not
    // search PATH, so program must be a path.
    if (chdir(workDir.c_str()) != 0) _exit(126);
    applyEnvironment(envChanges);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent must close its copies of the write ends, or drainPipes would never see end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  if (!drainPipes(outPipe[0], errPipe[0], result, deadline)) {
    ADD_FAILURE() << program << " did not finish within " << timeoutSeconds << " s";
    // SIGKILL cannot be caught, so the waitpid below returns and the status becomes 128 + 9 = 137.
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // exit(3) gives 3; death by SIGSEGV gives 128 + 11 = 139.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  size_t start = 0;
  // A final newline adds no empty line: "a\n\nb\n" gives "a", "", "b", and empty text gives no
  // lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

VirtualDisplay::VirtualDisplay() {
  // A display number is free when no X server holds its lock file.
  for (int number = 20; number < 120; ++number) {
    // An existing lock file means another server holds the number, which is skipped without
    // starting Xvfb.
    if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
    const pid_t pid = fork();
    if (pid == 0) {
      // Xvfb's messages go to /dev/null so they do not mix with the test's output; execlp searches
      // PATH for Xvfb.
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
      const std::string display = ":" + std::to_string(number);
      execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once the server's socket exists; a server that lost a race for the number exits.
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // Waits up to 100 x 50 ms = 5 s for the socket; a child that exits first ends the wait and the
    // next number is tried.
    for (int wait = 0; wait < 100; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) break;
      if (fs::exists(socket)) {
        number_ = number;
        pid_ = pid;
        return;
      }
    }
    // A server that neither came up in time nor exited is killed and reaped; when no number from
    // 20 to 119 works, pid_ stays -1 and running() is false.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  // SIGTERM lets Xvfb end on its own terms before it is reaped.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool VirtualDisplay::screenshot(const fs::path& pngFile) const {
  const std::string command = "xwd -root -silent -display " + name() +
                              " | convert xwd:- png:'" + pngFile.string() + "' 2>/dev/null";
  // The pipeline's status is that of convert, so the file's existence is checked too.
  return std::system(command.c_str()) == 0 && fs::exists(pngFile);
}

VirtualDisplay::Screen VirtualDisplay::grab() const {
  Screen screen;
  // The PPM lives in a folder of its own, removed when grab returns.
  TempDir dir;
  const fs::path ppm = dir / "screen.ppm";
  const std::string command = "xwd -root -silent -display " + name() + " | convert xwd:- ppm:'" +
                              ppm.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return screen;
  // Binary PPM: "P6 <width> <height> <maxval>" and one whitespace byte, then the pixels.
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int fields[3] = {0, 0, 0};  // width, height, largest value; '#' starts a comment line
  in >> magic;
  for (int& field : fields) {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    in >> field;
  }
  // Consumes the single whitespace byte after the largest value; without it the pixels would be
  // read starting one byte early.
  in.get();
  screen.width = fields[0];
  screen.height = fields[1];
  const int maxValue = fields[2];
  // Only 8-bit samples are accepted; any other header yields an empty Screen.
  if (magic != "P6" || maxValue != 255 || screen.width <= 0 || screen.height <= 0) return {};
  screen.rgb.resize(static_cast<size_t>(screen.width) * screen.height * 3);
  in.read(reinterpret_cast<char*>(screen.rgb.data()), static_cast<std::streamsize>(screen.rgb.size()));
  // A short read means a truncated file and also yields an empty Screen.
  if (!in) return {};
  return screen;
}

std::array<int, 3> VirtualDisplay::Screen::at(int x, int y) const {
  // Rows count from the top, three bytes a pixel: on a 1280-wide screen (5, 7) starts at byte (7 x
  // 1280 + 5) x 3 = 26895; at() throws past the end.
  const size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return {rgb.at(i), rgb.at(i + 1), rgb.at(i + 2)};
}

std::vector<uint8_t> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A missing or unreadable file yields an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& contents) {
  // Creates missing parent folders first; an existing file is replaced.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

void writeFile(const fs::path& file, const std::vector<uint8_t>& contents) {
  writeFile(file, std::string(contents.begin(), contents.end()));
}

uint32_t readU32(const std::vector<uint8_t>& bytes, size_t offset) {
  // The last byte is widened to uint32_t before the 24-bit shift, which would overflow int for
  // bytes of 128 and above; the others are promoted to int and fit.
  return bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
         static_cast<uint32_t>(bytes.at(offset + 3)) << 24;
}

uint16_t readU16(const std::vector<uint8_t>& bytes, size_t offset) {
  // Bytes 24, 0 give 24; bytes 0, 1 give 256.
  return static_cast<uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::array<int, 3> BmpImage::rgb(int x, int y) const {
  // The same layout as Screen::at but with rows from the bottom; the stored bytes are returned
  // reversed, as red, green, blue.
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  return {bgr.at(at + 2), bgr.at(at + 1), bgr.at(at)};
}

BmpImage readBmp(const fs::path& file) {
  const std::vector<uint8_t> bytes = readFile(file);
  BmpImage image;
  // 54 is the header size bmpFileOf writes; a shorter file or one without the "BM" mark is
  // rejected at once, with width and height left 0.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
    ADD_FAILURE() << file << " is not a BMP file (" << bytes.size() << " bytes)";
    return image;
  }
  image.width = static_cast<int>(readU32(bytes, 18));
  image.height = static_cast<int>(readU32(bytes, 22));
  // A wrong pixel offset or bit depth is reported but reading goes on, so the size check below
  // still gives its own message.
  EXPECT_EQ(readU32(bytes, 10), 54u) << file;
  EXPECT_EQ(readU16(bytes, 28), 24u) << file;
  const size_t pixelBytes = static_cast<size_t>(image.width) * image.height * 3;
  if (bytes.size() != 54 + pixelBytes) {
    // Here width and height are already set while bgr stays empty.
    ADD_FAILURE() << file << " has " << bytes.size() << " bytes, expected " << 54 + pixelBytes;
    return image;
  }
  image.bgr.assign(bytes.begin() + 54, bytes.end());
  return image;
}

}  // namespace testsupport
