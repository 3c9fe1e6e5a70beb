#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"

namespace VadiLanguage::fuzz {

// A fresh directory under the system's temporary directory for the files a target reads through
// real file names; it goes, with everything in it, when the process ends normally.
class TScratchDir {
 public:
  explicit TScratchDir(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a scratch directory " + pattern);
    FPath = pattern;
  }
  ~TScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  std::string Path(std::string_view name) const { return (FPath / name).string(); }

  // Writes bytes exactly as given, replacing what was there, and returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string path = Path(name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) Fail("cannot write " + path);
    return path;
  }

 private:
  std::filesystem::path FPath;
};

}  // namespace VadiLanguage::fuzz
