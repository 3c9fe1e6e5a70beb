// Confirms what the helpers did for this program: the embedded form description is every byte of
// its file, and each language file lies beside the program with its source's content.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "Odd_FormDescription.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int Fail(const std::string& what) {
  std::cerr << "probe: " << what << '\n';
  return 1;
}

}  // namespace

int main() {
  if (ReadAll(FORM_PATH) != Odd_FormDescription) return Fail("the embedded description differs from its file");
  if (Odd_FormDescriptionFile != "Odd-Form.dfm") return Fail("the description's file name is not Odd-Form.dfm");

  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::string_view files = LANGUAGE_FILES;
  while (!files.empty()) {
    const size_t bar = files.find('|');
    std::filesystem::path source(std::string(files.substr(0, bar)));
    files = bar == std::string_view::npos ? std::string_view() : files.substr(bar + 1);
    if (source.is_relative()) source = std::filesystem::path(SOURCE_DIR) / source;
    const std::filesystem::path copy = folder / source.filename();
    if (!std::filesystem::exists(copy)) return Fail(copy.string() + " is missing");
    if (ReadAll(copy) != ReadAll(source)) return Fail(copy.string() + " differs from " + source.string());
  }
  return 0;
}
