/*
 * Shared helpers for the fuzz harnesses: they write inputs into the current folder, turn a
 * reader's optional error into an Outcome with the work folder's path cut from its message, and
 * capture what a call prints. broken reports a fault on standard error, and through the sanitizer
 * summary when a sanitizer is linked, then aborts so that the fuzzer keeps the input. WorkFolder
 * makes and enters a fresh temporary folder with models and textures beneath it. On destruction it
 * returns to the former folder and removes the new one.
 */
#include "harness_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>


// Present when a sanitizer runtime is linked in; prints "SUMMARY: <text>" on its report stream.
extern "C" void __sanitizer_report_error_summary(const char* summary) __attribute__((weak));

namespace fuzzing {

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write catches both a path that cannot be opened and a short
  // write.
  if (!file) broken("cannot write " + path);
}

Outcome outcomeOf(const std::optional<lumet::ReadError>& error) {
  Outcome outcome;
  if (error) {
    outcome.refused = true;
    outcome.message = withoutFolder(error->message);
  }
  return outcome;
}

std::string captureStdout(const std::function<void()>& print) {
  // Flushing first keeps output buffered before the call out of the capture. The flush after print
  // pushes the call's own output into the file before the descriptor is restored.
  std::fflush(stdout);
  std::FILE* capture = std::tmpfile();
  if (capture == nullptr) broken("cannot make a temporary file");
  const int saved = dup(STDOUT_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
  print();
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::string text;
  std::rewind(capture);
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, capture)) > 0) text.append(buffer, got);
  std::fclose(capture);
  return text;
}

std::string currentFolder() { return std::filesystem::current_path().string() + "/"; }

std::string withoutFolder(std::string text) {
  const std::string folder = currentFolder();
  // The search resumes where the cut was made, so an occurrence that the cut brings together is
  // still found.
  for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
    text.erase(at, folder.size());
  }
  return text;
}

void broken(const std::string& what) {
  const std::string line = "fuzz harness: " + what;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // A fuzzer run with -close_fd_mask=2 discards standard error; the sanitizers' report
  // stream still reaches the log.
  if (__sanitizer_report_error_summary != nullptr) __sanitizer_report_error_summary(line.c_str());
  std::abort();
}

WorkFolder::WorkFolder() : previous_(std::filesystem::current_path().string()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-work-XXXXXX").string();
  // mkdtemp rewrites the X's in place, so it needs a writable, NUL-terminated copy of the pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) broken("cannot make a work folder");
  path_ = name.data();
  std::filesystem::create_directory(path_ + "/models");
  std::filesystem::create_directory(path_ + "/textures");
  std::filesystem::current_path(path_);
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  // The error_code overloads keep the destructor from throwing; leaving the folder comes before
  // removing it.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fuzzing
