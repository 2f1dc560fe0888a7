#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace fuzzing {

namespace {

// The options whose value is a path; every argument without a leading '-' is one too.
const char* const PATH_OPTIONS[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                    "-features_dir=", "-seed_inputs="};

std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::string made = std::filesystem::absolute(path).string();
  // An artifact prefix may end in '/' (a folder) or not (a file-name prefix); keep which.
  if (path.back() == '/' && made.back() != '/') made += '/';
  return made;
}

}  // namespace

void absoluteArguments(int* argc, char*** argv) {
  static std::vector<std::string> arguments;  // owns the strings for the whole run
  static std::vector<char*> pointers;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    if (i > 0 && argument[0] != '-') {
      argument = absolute(argument);
    } else {
      for (const char* option : PATH_OPTIONS) {
        const std::string prefix = option;
        if (argument.rfind(prefix, 0) == 0) {
          argument = prefix + absolute(argument.substr(prefix.size()));
        }
      }
    }
    arguments.push_back(argument);
  }
  for (std::string& argument : arguments) pointers.push_back(&argument[0]);
  pointers.push_back(nullptr);
  *argv = pointers.data();
}

}  // namespace fuzzing
