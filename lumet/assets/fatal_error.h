#pragma once

#include <cstdio>

// The one way the asset readers end the program: print the message on the given stream
// (standard output or standard error, as each message's caller decides), flush both streams
// and exit with status 1. Kept in one place so that tests can observe every ending path.
[[noreturn]] void fatalError(std::FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
