#pragma once

// Pieces shared by the harness files; not part of the harness's interface.

#include <functional>
#include <optional>
#include <string>

#include "harness.h"
#include "lumet/assets/read_error.h"

namespace fuzzing {

// Writes bytes to path (relative to the current directory), replacing the file.
void writeBytes(const std::string& path, const std::string& bytes);

// The outcome of a read that returned error (none: accepted), with the work folder's path cut
// out of the message.
Outcome outcomeOf(const std::optional<lumet::ReadError>& error);

// Runs print with standard output captured; returns what was printed.
std::string captureStdout(const std::function<void()>& print);

// The current directory's path followed by "/", as the readers build full paths.
std::string currentFolder();

// Cuts every occurrence of the current folder's path out of text.
std::string withoutFolder(std::string text);

// Reports a fault the readers let through and aborts, so that the fuzzer keeps the input.
[[noreturn]] void broken(const std::string& what);

}  // namespace fuzzing
