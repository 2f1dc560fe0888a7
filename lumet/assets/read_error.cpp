/*
 * Prints a reader's refusal on the stream it names, then ends the program with exit status 1.
 */
#include "lumet/assets/read_error.h"

#include <cstdio>
#include <cstdlib>

namespace lumet {

void endProgram(const ReadError& error) {
  std::FILE* stream = error.stream == MessageStream::Output ? stdout : stderr;
  std::fputs(error.message.c_str(), stream);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace lumet
