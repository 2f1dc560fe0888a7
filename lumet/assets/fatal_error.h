#pragma once

#include <cstdio>

// The one way the asset readers end the program: print the message on the given stream
// (standard output or standard error, as each message's caller decides), flush both streams
// and exit with status 1. Kept in one place so that tests can observe every ending path.
[[noreturn]] void fatalError(std::FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// For tests and fuzz targets that must go on after a refused file: when set, fatalError hands
// the stream and the formatted message to the hook instead of printing them and exiting. The
// hook must not return (it throws); if it does, the program ends as usual.
// Null, the default, leaves the ending path untouched.
using FatalErrorHook = void (*)(std::FILE* stream, const char* message);
void setFatalErrorHook(FatalErrorHook hook);
