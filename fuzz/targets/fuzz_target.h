#pragma once

// The libFuzzer entry points of one target: FUZZ_TARGET(run) with one of the harness's
// functions. The target works in a temporary folder of its own, made the current directory
// at start-up, and throws away what the readers print on standard output.

#include <cstdint>
#include <cstdio>
#include <string>

#include "harness.h"

namespace fuzzing {
// Turns the relative paths among the command-line arguments (inputs, corpus folders, the
// dictionary, the artifact prefix) into absolute ones, since the target changes folder.
void absoluteArguments(int* argc, char*** argv);
}  // namespace fuzzing

#define FUZZ_TARGET(run)                                                           \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {                   \
    fuzzing::absoluteArguments(argc, argv);                                        \
    static fuzzing::WorkFolder folder;                                             \
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;               \
    return 0;                                                                      \
  }                                                                                \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {       \
    run(std::string(reinterpret_cast<const char*>(data), size));                   \
    return 0;                                                                      \
  }
