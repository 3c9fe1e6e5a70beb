#pragma once

// A folder of a benchmark's own under the system's temporary folder, for the files it makes; it
// goes, with what is in it, when the object does.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace bench {

class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& name) : FPath(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(FPath);
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  // Writes text as the file name in the folder and returns its path.
  std::string Write(std::string_view name, const std::string& text) const {
    const std::filesystem::path path = FPath / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(std::string_view name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace bench
