#pragma once

#include <optional>
#include <string>

namespace lumet {

// The stream a reader's message goes to: each message has always had its own.
enum class MessageStream { Output, Error };

// Why a reader refused a file: the whole message as the program prints it, and where.
struct ReadError {
  MessageStream stream = MessageStream::Error;
  std::string message;  // the whole message, its line end included
  std::string file;     // the file refused
  int line = 0;         // the line of the file; 0 where the message names none
};

// What the entry function of a reader returns: the value read, or the error that refused
// the file (and then no value).
template <typename T>
struct ReadResult {
  T value{};
  std::optional<ReadError> error;
  bool ok() const { return !error.has_value(); }
};

// Prints the error's message on its stream and ends the program with exit status 1. Only the
// functions the program itself calls end it so; every reader below them returns its error.
[[noreturn]] void endProgram(const ReadError& error);

}  // namespace lumet

// TRANSITIONAL: the readers are not yet in namespace lumet.
using lumet::endProgram;
using lumet::MessageStream;
using lumet::ReadError;
using lumet::ReadResult;
