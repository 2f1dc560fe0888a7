#pragma once

// Pieces shared by the harness files; not part of the harness's interface.

#include <functional>
#include <string>

#include "harness.h"

namespace fuzzing {

// Writes bytes to path (relative to the current directory), replacing the file.
void writeBytes(const std::string& path, const std::string& bytes);

// Runs read with the readers' ending path caught: returns a refused outcome with the message
// if the readers ended, else an accepted one. The work folder's path is cut out of messages.
Outcome catchRefusal(const std::function<void()>& read);

// Runs print with standard output captured; returns what was printed.
std::string captureStdout(const std::function<void()>& print);

// The current directory's path followed by "/", as the readers build full paths.
std::string currentFolder();

// Cuts every occurrence of the current folder's path out of text.
std::string withoutFolder(std::string text);

// Reports a fault the readers let through and aborts, so that the fuzzer keeps the input.
[[noreturn]] void broken(const std::string& what);

}  // namespace fuzzing
