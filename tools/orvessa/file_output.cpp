/*
 * Writes byte vectors and strings to files through one helper, which creates the parent folder and
 * replaces any old contents.
 */
#include "file_output.h"

#include <cstdio>
#include <fstream>

namespace {

bool writeBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
  std::error_code error;
  // This form does not throw; if the folder cannot be made, opening fails and is reported below.
  std::filesystem::create_directories(path.parent_path(), error);
  // Binary mode: the text files keep "\n" line ends on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(data, static_cast<std::streamsize>(size));
  // Closing first means a failed final flush also counts as failure.
  file.close();
  if (!file) {
    std::fprintf(stderr, "make-orvessa: cannot write \"%s\"\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  return writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  return writeBytes(path, text.data(), text.size());
}
