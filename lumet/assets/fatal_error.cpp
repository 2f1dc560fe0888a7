/*
 * Ends the program by printing a printf-style message, flushing both standard streams and exiting
 * with status 1; a set hook first gets the formatted message, and printing follows only if it
 * returns.
 */
#include "fatal_error.h"

#include <cstdarg>
#include <cstdlib>
#include <string>

namespace {

FatalErrorHook fatalErrorHook = nullptr;

std::string formatMessage(const char* format, va_list args) {
  va_list measure;
  // A va_list can be walked only once, so the length is measured on a copy and args stays unread
  // for the real write.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(&message[0], message.size() + 1, format, args);
  return message;
}

}  // namespace

void setFatalErrorHook(FatalErrorHook hook) { fatalErrorHook = hook; }

void fatalError(std::FILE* stream, const char* format, ...) {
  va_list args;
  if (fatalErrorHook != nullptr) {
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
    fatalErrorHook(stream, message.c_str());  // normally leaves by an exception
  }
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(1);
}
