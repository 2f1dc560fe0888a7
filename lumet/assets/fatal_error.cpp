#include "fatal_error.h"

#include <cstdarg>
#include <cstdlib>

void fatalError(std::FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(1);
}
