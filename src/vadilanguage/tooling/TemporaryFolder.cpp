/*
 * Makes a uniquely named folder on construction, hands out paths and writes files inside it, and
 * deletes the whole tree on destruction.
 */
#include "vadilanguage/tooling/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {

TTemporaryFolder::TTemporaryFolder(std::string_view prefix) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) throw Exception("cannot find the temporary folder: " + error.message());
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in pattern's own buffer, so the real name exists only after this
  // call.
  if (mkdtemp(pattern.data()) == nullptr)
    throw Exception("cannot create a temporary folder in " + base.string() + ": " + std::strerror(errno));
  FFolder = std::move(pattern);
}

TTemporaryFolder::~TTemporaryFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(FFolder, ignored);
}

std::string TTemporaryFolder::Path(std::string_view name) const { return FFolder + "/" + std::string(name); }

std::string TTemporaryFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out errors of buffered bytes, which the stream's destructor would
  // swallow.
  if (!file.flush()) throw Exception("cannot write " + path);
  return path;
}

}  // namespace VadiLanguage
