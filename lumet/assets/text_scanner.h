#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "lumet/assets/read_error.h"

namespace lumet {

// Longest token or word the readers accept, in characters. The format's statements, numbers
// and names are far shorter; anything longer is refused with a message rather than cut.
constexpr std::size_t MAX_TOKEN_LENGTH = 127;

// Reads a whole file into text; false if it cannot be opened or read, or is not a regular
// file (a folder or a device, for one).
bool readTextFile(const std::string& path, std::string& text);

// Scans the statements of an OBJ or MTL text held in memory, with the conversions of the
// C scanf family that the readers were written against: white-space separated tokens,
// "%d" and "%f" that skip leading white space (line ends included) and consume nothing
// else when they fail, and literal characters matched without skipping. Counts lines so
// that every message can name the file and the line. The first refusal (fail) is kept and
// ends the scanning: from then on the text reads as ended, so that the passes unwind by
// themselves and their entry function returns the error.
class TextScanner {
 public:
  // A place in the text to come back to; holds the line count with the offset.
  struct Mark {
    std::size_t offset = 0;
    int line = 1;
  };

  TextScanner(std::string text, std::string fileName);

  // The function named at the start of every message ("_glmFirstPass" and so on).
  void setReporter(const char* function) { reporter_ = function; }
  const std::string& fileName() const { return fileName_; }

  void rewind() { mark_ = Mark{}; }
  Mark mark() const { return mark_; }
  void restore(Mark mark) { mark_ = mark; }
  int line() const { return mark_.line; }

  // Next white-space delimited token; false at the end of the text.
  bool readToken(std::string& token);
  // Consumes everything up to and including the next line end, however long the line.
  void skipRestOfLine();
  // Consumes the rest of the line and returns its first word (empty if it has none).
  std::string firstWordOfRestOfLine();

  // "%d": skips white space and converts an optionally signed decimal integer. Values beyond
  // the int range are held at its ends, so they can never wrap round to a valid index.
  bool readInt(int& value);
  // "%f": skips white space and converts a decimal floating-point number.
  bool readFloat(float& value);
  // Matches one literal character, without skipping white space.
  bool readLiteral(char c);
  // True when the next character ends a token: white space or the end of the text.
  bool atTokenEnd() const;
  // The characters from mark up to the next white space, for messages.
  std::string wordAt(Mark mark) const;

  // Refuses the file with "<reporter>(): <file> line <line>: <message>" for standard error,
  // unless it was refused already.
  void fail(int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Refuses the file with an error of another kind or of a file read on the way (a library).
  void fail(ReadError error);
  bool failed() const { return error_.has_value(); }
  const std::optional<ReadError>& error() const { return error_; }

 private:
  void skipWhiteSpace();
  void advance();
  bool atEnd() const { return mark_.offset >= text_.size(); }
  char peek() const { return text_[mark_.offset]; }
  // Refuses a token or word longer than MAX_TOKEN_LENGTH; false then.
  bool checkLength(const std::string& word, int line);

  std::string text_;      // the whole file
  std::string fileName_;  // as given to the reader, for messages
  const char* reporter_ = "";
  Mark mark_;
  std::optional<ReadError> error_;  // the refusal, once there is one
};

}  // namespace lumet
