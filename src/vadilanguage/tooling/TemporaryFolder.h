#pragma once

#include <string>
#include <string_view>

namespace VadiLanguage {

// A fresh folder under the system's temporary folder, named prefix-XXXXXX and reached by nobody
// else, removed with everything in it when the object goes. lngtool keeps xgettext's files in one;
// the tests and the fuzz targets write the files they read through real names into one.
class TTemporaryFolder {
 public:
  // Raises Exception, with the system's reason, when the folder cannot be made.
  explicit TTemporaryFolder(std::string_view prefix);
  ~TTemporaryFolder();
  TTemporaryFolder(const TTemporaryFolder&) = delete;
  TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

  // The folder's own path, and the path of name inside it; Path("") ends in '/'.
  const std::string& Folder() const { return FFolder; }
  std::string Path(std::string_view name) const;

  // Writes bytes exactly as given into name, replacing what was there, and returns its path.
  // Raises Exception when the file cannot be written whole.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string FFolder;
};

}  // namespace VadiLanguage
