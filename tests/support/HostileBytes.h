#pragma once

// The bytes of the hostile language files that several tests hand to the translator and the tools.

#include <cstddef>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/tooling/TemporaryFolder.h"

namespace VadiLanguage::test {

// The same count of random bytes at every run, NUL bytes and broken UTF-8 among them.
inline std::string RandomBytes(size_t count) {
  std::mt19937 random(42);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// What the large files hold besides their bulk: a caption and a free text that only a reader of
// the whole file sees.
inline constexpr std::string_view HostileMark = "[Translations]\nfrmMain.Caption=Changed\n[Custom]\nMessageText=Read\n";

// A file of tens of megabytes, its name and its maker.
struct TLargeFile {
  const char* FileName;
  std::string (*Make)();
};

// 50 MB of comment lines, then the mark.
inline constexpr TLargeFile CommentsOf50Megabytes{"comments-50MB.lng", [] {
  std::string text;
  const std::string comment = "; " + std::string(98, 'c') + "\n";
  text.reserve(50'000'000 + comment.size() + HostileMark.size());
  while (text.size() < 50'000'000) text += comment;
  return text.append(HostileMark);
}};

// The mark, then a hint of one line of 10 MB.
inline constexpr TLargeFile LineOf10Megabytes{"line-10MB.lng", [] {
  return std::string(HostileMark) + "[Translations]\nfrmMain.ToolButton1.Hint=" + std::string(10'000'000, 'h') + "\n";
}};

// 1 000 000 keys of components that do not exist, then the mark: the last key is the real one.
inline constexpr TLargeFile MillionKeys{"keys-1000000.lng", [] {
  std::string text = "[Translations]\n";
  for (int i = 0; i < 1'000'000; ++i) text += "frmMain.NoSuch" + std::to_string(i) + ".Caption=x\n";
  return text.append(HostileMark);
}};

// A file that renames a component to a name that is no identifier, after changing the caption.
inline std::string NameThatIsNoIdentifier(const TTemporaryFolder& folder) {
  return folder.Write("name.lng",
                      "[Translations]\nfrmMain.Caption=Changed\nfrmMain.btnClick.Name=1 button\nfrmMain.Caption=x\n");
}

// Two files that name each other as ResourceFile with AutoTranslate on; the path of the first.
inline std::string ResourceFileCycle(const TTemporaryFolder& folder) {
  folder.Write("b.lng", "[Translations]\nfrmMain.VadiLanguage1.ResourceFile=" + folder.Path("a.lng") + "\n");
  return folder.Write("a.lng", "[Translations]\nfrmMain.Caption=Changed\nfrmMain.VadiLanguage1.AutoTranslate=True\n"
                               "frmMain.VadiLanguage1.ResourceFile=" + folder.Path("b.lng") + "\n");
}

// 20 files that each name the next as ResourceFile with AutoTranslate on, with no cycle; the path
// of the first.
inline std::string ResourceFileChain(const TTemporaryFolder& folder) {
  constexpr int files = 20;
  const auto name = [](int i) { return "chain" + std::to_string(i) + ".lng"; };
  for (int i = files - 1; i > 0; --i)
    folder.Write(name(i), i + 1 < files ? "[Translations]\nfrmMain.VadiLanguage1.ResourceFile=" + folder.Path(name(i + 1)) + "\n"
                                        : "[Translations]\nfrmMain.Caption=Last\n");
  return folder.Write(name(0), "[Translations]\nfrmMain.Caption=Changed\nfrmMain.VadiLanguage1.AutoTranslate=True\n"
                               "frmMain.VadiLanguage1.ResourceFile=" + folder.Path(name(1)) + "\n");
}

inline constexpr const TLargeFile* LargeFiles[] = {&CommentsOf50Megabytes, &LineOf10Megabytes, &MillionKeys};

// The variable that names the folder where the CTest fixture HostileFiles made the large files,
// once for all the tests of a run.
inline constexpr const char* LargeFilesVariable = "VADILANGUAGE_HOSTILE_FILES";

// The path of a large file, to be read and never written: the fixture's, or, in a test run without
// it (a test program started by hand), one made in the test's own folder.
inline std::string LargeHostileFile(const TLargeFile& file, const TTemporaryFolder& own) {
  if (const char* shared = std::getenv(LargeFilesVariable); shared != nullptr && *shared != '\0') {
    const std::string path = std::string(shared) + "/" + file.FileName;
    if (StampFile(path).Exists) return path;
  }
  return own.Write(file.FileName, file.Make());
}

}  // namespace VadiLanguage::test
