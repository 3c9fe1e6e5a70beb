// Makes the large hostile files once for a whole test run, into the folder its argument names: the
// CTest fixture HostileFiles, which the tests that read them require.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "support/HostileBytes.h"
#include "vadilanguage/tooling/AtomicFile.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    for (const VadiLanguage::test::TLargeFile* file : VadiLanguage::test::LargeFiles)
      VadiLanguage::WriteFileAtomically(std::string(argv[1]) + "/" + file->FileName, file->Make());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return 0;
}
