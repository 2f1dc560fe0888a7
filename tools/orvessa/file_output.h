// Writing the generated files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes the bytes to `path`, creating its folder; false (with a message on standard error
// naming the path) when the file cannot be written.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
bool writeFile(const std::filesystem::path& path, const std::string& text);
