#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tools {

// Writes next to the file and renames it into place, so a failed run never leaves a half-written
// asset in content/.
inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(temp.string() + ": cannot write");
  }
  std::filesystem::rename(temp, file);
}

}  // namespace tools
