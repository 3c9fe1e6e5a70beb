#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vadilanguage/core/ShownTexts.h"
#include "vadilanguage/tooling/EntryStates.h"

namespace VadiLanguage {

// One key of a language file as the report lists it.
struct TReportRow {
  std::string Section{};      // Translations, Custom
  std::string Key{};
  std::string Designed{};     // the template's text; empty when the template lacks the key
  std::string Translation{};  // the file's text; empty when it has none
  uint32_t Line = 0;        // the entry's line in the file; 0 when it has none
  TEntryState State = TEntryState::Missing;
  std::vector<std::string> Findings{};  // what lngtool check says of the entry
  std::string Where{};        // the pictures it shows in, or why it shows in none
};

// A control outlined in a picture, in the colour of its key's state.
struct TReportOutline {
  std::string Key{};
  TShownRect Place{};
  TEntryState State = TEntryState::Missing;
};

struct TReportPicture {
  std::string Name{};     // frmMain, frmMain.File1
  std::string Source{};   // the image's address: a data: URI, so that the page is one file
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<TReportOutline> Outlines{};
};

struct TReportPage {
  std::string File{};      // the language file, as named on the command line
  std::string Language{};  // its [Language] Code; empty when none
  std::vector<TReportPicture> Pictures{};
  std::vector<TReportRow> Rows{};  // in the order of the template
  std::vector<std::string> FileFindings{};  // those of no entry's line
};

// The page as static HTML that a browser shows from the disk: no script, nothing from the network
// (its Content-Security-Policy forbids both), its images inside it. The pictures come first, each
// control outlined in the colour of its key's state and linked to the key's row; then the table
// of keys (designed text, translation, state, findings, where it shows), which a click on a
// column's heading shows in another order: of the forms, by state, by key.
std::string ReportHtml(const TReportPage& page);

}  // namespace VadiLanguage
