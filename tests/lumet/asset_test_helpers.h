#pragma once

// Helpers of the asset tests: files written into a temporary folder, the current directory
// changed for one test, and the death-test stream selection.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "raytrace/scene.h"
#include "support.h"

namespace assettest {

// Writes text to folder/name, creating the folders on the way; returns the path.
inline std::string writeText(const std::filesystem::path& folder, const std::string& name,
                             const std::string& text) {
  const std::filesystem::path file = folder / name;
  std::filesystem::create_directories(file.parent_path());
  testsupport::writeFile(file, text);
  return file.string();
}

// Makes a folder the current directory for the life of the object.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentDirectory() { std::filesystem::current_path(previous_); }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// In a death test's child: only what is written to standard output reaches the stream the
// test matches (which is standard error), so the match also proves the stream.
inline void keepOnlyStdout() {
  std::fflush(nullptr);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDERR_FILENO);
  close(devNull);
}

// In a death test's child: standard output is thrown away.
inline void keepOnlyStderr() {
  std::fflush(nullptr);
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDOUT_FILENO);
  close(devNull);
}

// A regular expression that matches text literally.
inline std::string literal(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// Empties the global texture list (and the rest of the scene) before and after each test.
class SceneReset {
 public:
  SceneReset() { raytrace::resetSceneForTests(); }
  ~SceneReset() { raytrace::resetSceneForTests(); }
};

}  // namespace assettest
