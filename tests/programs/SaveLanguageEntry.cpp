// Saves one entry into a language file as the in-context editor's Save does, for the fault sweep
// of the writers of a person's file: save_language_entry FILE SECTION KEY VALUE [READ_VALUE]. The
// entry must read READ_VALUE on disk (no such entry, when left out). Exit status 1 with the
// message on a refusal or a failed write.

#include <iostream>
#include <optional>

#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/LanguageEntryEdit.h"

int main(int argc, char* argv[]) {
  using namespace VadiLanguage;
  if (argc != 5 && argc != 6) {
    std::cerr << "usage: save_language_entry FILE SECTION KEY VALUE [READ_VALUE]\n";
    return 2;
  }
  const TEntryEdit edit{argv[2], argv[3], argv[4], argc == 6 ? std::optional<std::string>(argv[5]) : std::nullopt};
  try {
    SaveEntry(argv[1], edit, {.Notes = &std::cerr});
  } catch (const EFileError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
