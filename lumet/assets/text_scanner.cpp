/*
 * Reads whole files and scans their text with scanf-like conversions. Mark holds the offset and
 * the line count; advance is the only step that counts a line end, and the number readers move the
 * offset past characters that hold none. fail keeps only the first refusal and moves the offset to
 * the end, so every later read sees the end of the text.
 */
#include "lumet/assets/text_scanner.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace lumet {

namespace {

// The cast to unsigned char is needed because isspace is undefined for negative values other than
// EOF.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// text is left untouched when the file cannot be opened or is refused; after a read error it holds
// what was read before it.
bool readTextFile(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // Only a regular file: a name in a model can reach a device such as /dev/zero, whose
  // reading never ends.
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(file);
    return false;
  }
  text.clear();
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

TextScanner::TextScanner(std::string text, std::string fileName)
    : text_(std::move(text)), fileName_(std::move(fileName)) {}

// The caller must not be at the end: text_ is indexed without a check.
void TextScanner::advance() {
  if (text_[mark_.offset] == '\n') ++mark_.line;
  ++mark_.offset;
}

void TextScanner::skipWhiteSpace() {
  while (!atEnd() && isSpace(peek())) advance();
}

bool TextScanner::checkLength(const std::string& word, int line) {
  if (word.size() <= MAX_TOKEN_LENGTH) return true;
  // Only the first 32 characters of the word are shown, so the message stays short.
  fail(line, "\"%.32s...\" is longer than %zu characters.\n", word.c_str(), MAX_TOKEN_LENGTH);
  return false;
}

bool TextScanner::readToken(std::string& token) {
  skipWhiteSpace();
  if (atEnd()) return false;
  const Mark start = mark_;
  while (!atEnd() && !isSpace(peek())) advance();
  token.assign(text_, start.offset, mark_.offset - start.offset);
  // The too-long token is still stored; the refusal names the line where the token began.
  return checkLength(token, start.line);
}

void TextScanner::skipRestOfLine() {
  while (!atEnd() && peek() != '\n') advance();
  // The line end itself is consumed, so the next read starts on the following line.
  if (!atEnd()) advance();
}

std::string TextScanner::firstWordOfRestOfLine() {
  while (!atEnd() && peek() != '\n' && isSpace(peek())) advance();
  const Mark start = mark_;
  while (!atEnd() && !isSpace(peek())) advance();
  std::string word(text_, start.offset, mark_.offset - start.offset);
  skipRestOfLine();
  return checkLength(word, start.line) ? word : std::string();
}

bool TextScanner::readInt(int& value) {
  skipWhiteSpace();
  std::size_t at = mark_.offset;
  bool negative = false;
  if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) negative = text_[at++] == '-';
  // Nothing converted: only the white space is consumed, as with scanf.
  if (at >= text_.size() || !isDigit(text_[at])) return false;
  long long magnitude = 0;
  for (; at < text_.size() && isDigit(text_[at]); ++at) {
    // Accumulation stops once past INT_MAX, so the largest value held is INT_MAX times 10 plus 9,
    // which a long long holds. "-99999999999" reads as INT_MIN, and every digit is still consumed.
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text_[at] - '0');
  }
  mark_.offset = at;  // digits and sign hold no line end
  if (negative) magnitude = -magnitude;
  if (magnitude > INT_MAX) magnitude = INT_MAX;
  if (magnitude < INT_MIN) magnitude = INT_MIN;
  value = static_cast<int>(magnitude);
  return true;
}

bool TextScanner::readFloat(float& value) {
  skipWhiteSpace();
  std::size_t at = mark_.offset;
  const std::size_t start = at;
  auto digitsFrom = [&](std::size_t& i) {
    const std::size_t first = i;
    while (i < text_.size() && isDigit(text_[i])) ++i;
    return i - first;
  };
  if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) ++at;
  std::size_t mantissaDigits = digitsFrom(at);
  if (at < text_.size() && text_[at] == '.') {
    std::size_t afterPoint = at + 1;
    const std::size_t fraction = digitsFrom(afterPoint);
    // The point is consumed only when there is a digit on one side: "5." and ".5" are numbers,
    // while "." alone converts nothing.
    if (mantissaDigits + fraction > 0) {
      at = afterPoint;
      mantissaDigits += fraction;
    }
  }
  if (mantissaDigits == 0) return false;
  if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
    // The exponent is taken only with digits after it: "2e" reads 2 and leaves "e" unread.
    if (digitsFrom(exponent) > 0) at = exponent;
  }
  // The lexeme is a plain decimal number, so strtof converts exactly these characters
  // (correctly rounded to single precision).
  const std::string lexeme(text_, start, at - start);
  value = std::strtof(lexeme.c_str(), nullptr);
  mark_.offset = at;
  return true;
}

// White space is not skipped, so a literal after a space does not match.
bool TextScanner::readLiteral(char c) {
  if (atEnd() || peek() != c) return false;
  advance();
  return true;
}

bool TextScanner::atTokenEnd() const { return atEnd() || isSpace(peek()); }

// Reads ahead without moving the scanner's place.
std::string TextScanner::wordAt(Mark mark) const {
  std::size_t end = mark.offset;
  while (end < text_.size() && !isSpace(text_[end])) ++end;
  return text_.substr(mark.offset, end - mark.offset);
}

void TextScanner::fail(int line, const char* format, ...) {
  char message[512];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts a longer message to 511 characters.
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  fail(ReadError{MessageStream::Error,
                 std::string(reporter_) + "(): " + fileName_ + " line " + std::to_string(line) +
                     ": " + message,
                 fileName_, line});
}

void TextScanner::fail(ReadError error) {
  // A later refusal is dropped, so the message names the first problem found.
  if (failed()) return;
  error_ = std::move(error);
  // The line count is kept. Only the offset moves to the end, so atEnd is true from here on.
  mark_.offset = text_.size();  // the rest reads as the end of the text
}

}  // namespace lumet
