/*
 * Builds a self-contained HTML page for each language file. RunReport loads the forms once, if any
 * are asked for, and the template, then takes the files one by one: decode, check, render, gather,
 * write. PageOf joins three sources by key and by line: the entries of template and file, the
 * findings of the check, and the places where texts show in the pictures. Rows come first, since
 * the outlines in the pictures take their colour from the rows' final states. A file that fails is
 * noted and the loop goes on with the next.
 */
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "lngtool/forms/PictureFiles.h"
#include "lngtool/forms/ProgramForms.h"
#include "lngtool/forms/ToolForms.h"
#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/tooling/EntryNotes.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/tooling/ReportPage.h"
#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/tooling/TextSections.h"

namespace VadiLanguage::lngtool {

namespace {

using VadiLanguage::TIniDocument;

constexpr TOptionSpec Options[] = {
    {.Name = "--template", .Kind = TOptionSpec::TKind::Value, .Value = "T.lng",
     .Help = "the template (needed): the keys and their designed texts"},
    FormsOption,
    DesignerFormsOption,
    FormsSeparatorOption,
    {.Name = "-o", .Alias = "--output", .Kind = TOptionSpec::TKind::Value, .Value = "DIR",
     .Help = "the folder to write to (needed), made when it is missing; each page is replaced at once, never "
             "half written"},
    BreakHardLinksOption,
};

constexpr std::string_view Description =
    "Writes one page per language file, DIR/NAME.html (german.lng gives german.html), for a\n"
    "translator or a reviewer to open in a browser: static HTML with its pictures inside it, no\n"
    "script and nothing from the network, so that it can be mailed or kept as it is.\n"
    "  - the pictures of the forms in that language, as lngtool shots renders them, with every\n"
    "    key's control outlined in the colour of its state; a click on an outline shows its row;\n"
    "  - the table of the template's keys and the file's own: the line, the key, the designed\n"
    "    text, the translation, the state, what lngtool check --fit says of the entry, and the\n"
    "    pictures it shows in (or why it shows in none). A click on the heading Line, Key or State\n"
    "    shows the table in the order of the template, by key, or by state (the worst first).\n"
    "The states: translated, identical (the designed text itself), to review, missing (absent,\n"
    "empty or only a ';?' line), does not fit (its control has not the room), error (the program\n"
    "refuses the entry, or it reaches nothing). Without --forms or --ui the page has no pictures\n"
    "and the checks that need forms are not made.\n";

constexpr std::string_view Closing =
    "Exit status: 0 when every page is written (whatever the files hold: the pages say it), 1 when\n"
    "a form, the template or a file cannot be read or a page cannot be written, 2 for a usage error.\n"
    "Example: lngtool report --template template.lng --forms Main.dfm -o report german.lng\n";

// Empty when the file has no language section or no code in it; each lookup is tested before the
// next one uses it, so neither case is an error here.
std::string LanguageCode(const TIniDocument& document) {
  const TIniDocument::TSection* language = document.FindSection(VadiLanguage::TLanguageFileWords::LanguageSection);
  const TIniDocument::TEntry* code = language == nullptr ? nullptr : language->Find(VadiLanguage::TLanguageFileWords::LanguageCodeKey);
  return code == nullptr ? std::string() : std::string(TextOf(*code));
}

// The picture travels inside the page as base64 text, so the page needs no file beside it.
std::string DataAddress(const QImage& image) {
  return "data:image/png;base64," + PngOf(image).toBase64().toStdString();
}

// The page of one file: its rows from the template and the file, its findings at their lines, and
// the pictures with each shown text's control outlined in its row's state.
TReportPage PageOf(const std::string& file, const TIniDocument& document, const TIniDocument& templateFile,
                   const std::vector<TFinding>& findings, const std::vector<TWindowPictures>& windows) {
  TReportPage page{.File = std::filesystem::path(file).filename().string(), .Language = LanguageCode(document)};
  std::map<uint32_t, std::vector<const TFinding*>> atLine;
  for (const TFinding& finding : findings) atLine[finding.Line].push_back(&finding);
  // The lines that became rows; what was found on other lines ends up in the page's own list of
  // findings.
  std::set<uint32_t> entryLines;

  // Keys compare in any ASCII letter case, as the translator compares them.
  const auto lower = [](std::string_view key) {
    std::string lowered(key);
    for (char& c : lowered) c = VadiLanguage::AsciiLower(c);
    return lowered;
  };
  // Where each key shows, from the pictures.
  std::map<std::string, std::set<std::string>, std::less<>> shownIn;
  // emplace keeps the first reason met for a key. It is used only when the key shows in no picture
  // at all.
  std::map<std::string, std::string, std::less<>> notShown;
  for (const TWindowPictures& window : windows)
    for (const TShownText& text : window.Texts.Texts) {
      // The set drops repeats: a key with two controls in one picture names that picture once.
      if (text.NotShown.empty()) shownIn[lower(text.Key)].insert(text.Picture);
      else notShown.emplace(lower(text.Key), text.NotShown);
    }

  const VadiLanguage::TFileNotes notes(document.Text());
  // Adds one row. designed is null for a key that is the file's own, entry is null for a key the
  // file lacks; the row then keeps the default line and an empty translation. Callers pass at
  // least one of the two.
  const auto addRow = [&](std::string_view section, std::string_view key, const TIniDocument::TEntry* designed,
                          const TIniDocument::TEntry* entry) {
    TReportRow row{.Section = std::string(section), .Key = std::string(key)};
    if (designed != nullptr) row.Designed = TextOf(*designed);
    if (entry != nullptr) {
      row.Translation = TextOf(*entry);
      row.Line = entry->Line;
      entryLines.insert(entry->Line);
    }
    // Without a designed text there is nothing to compare with, so the state rests on whether the
    // entry has a text.
    row.State = designed != nullptr ? VadiLanguage::TextState(*designed, entry, &notes)
                : row.Translation.empty() ? VadiLanguage::TEntryState::Missing
                                          : VadiLanguage::TEntryState::Translated;
    // Findings are listed in their order, but an error outranks a text that does not fit,
    // whichever comes first: fit then error ends as Error, and error then fit stays Error because
    // of the second test. Other findings are listed and leave the state alone.
    if (entry != nullptr)
      for (const TFinding* finding : atLine[entry->Line]) {
        row.Findings.push_back(finding->Message);
        if (finding->Severity == TFinding::TSeverity::Error) row.State = VadiLanguage::TEntryState::Error;
        else if (finding->Fit && row.State != VadiLanguage::TEntryState::Error) row.State = VadiLanguage::TEntryState::DoesNotFit;
      }
    const std::string lowered = lower(key);
    if (const auto shown = shownIn.find(lowered); shown != shownIn.end()) {
      // The pictures are joined in sorted order: a set of A and B becomes 'A, B'.
      for (const std::string& picture : shown->second) row.Where += (row.Where.empty() ? "" : ", ") + picture;
    } else if (const auto why = notShown.find(lowered); why != notShown.end()) {
      row.Where = "not shown: " + why->second;
    }
    page.Rows.push_back(std::move(row));
  };
  for (const std::string_view name : TextSections) {
    const TIniDocument::TSection* designed = templateFile.FindSection(name);
    const TIniDocument::TSection* section = document.FindSection(name);
    // The template's keys come first and in its own order, whether the file has them or not; that
    // makes the table's starting order.
    if (designed != nullptr)
      VisitKeys(*designed, [&](const TIniDocument::TEntry& key) {
        addRow(name, key.Key, &key, section == nullptr ? nullptr : section->Find(key.Key));
      });
    // The file's keys that the template lacks, refused ones among them.
    if (section != nullptr)
      VisitKeys(*section, [&](const TIniDocument::TEntry& entry) {
        // Three cases. FindDesigned knows no designed text: the key is the file's own, and its row
        // has none. FindDesigned knows one though the template has no entry of exactly that key:
        // the row gets that designed text. The template has the key itself: the loop above has
        // already made its row, and a second one would double it.
        if (designed == nullptr || FindDesigned(*designed, entry.Key) == nullptr) addRow(name, entry.Key, nullptr, &entry);
        else if (designed->Find(entry.Key) == nullptr) addRow(name, entry.Key, FindDesigned(*designed, entry.Key), &entry);
      });
  }
  for (const auto& [line, lineFindings] : atLine) {
    if (entryLines.contains(line)) continue;
    for (const TFinding* finding : lineFindings)
      page.FileFindings.push_back((line == 0 ? std::string() : "line " + std::to_string(line) + ": ") + finding->Message);
  }

  // Filled only after all rows exist, since findings can still change a state while its row is
  // made. When two rows share a key, emplace keeps the first one's state.
  std::map<std::string, VadiLanguage::TEntryState> states;
  for (const TReportRow& row : page.Rows) states.emplace(lower(row.Key), row.State);
  for (const TWindowPictures& window : windows)
    for (const TPicture& picture : window.Pictures) {
      TReportPicture shown{.Name = picture.Name, .Source = DataAddress(picture.Image), .Width = picture.Image.width(),
                           .Height = picture.Image.height()};
      for (const TShownText& text : window.Texts.Texts) {
        // The texts are listed per window, and a window can have several pictures, its menus for
        // example; so texts of another picture are passed over here, along with those that are not
        // shown or have no area to outline.
        if (text.Picture != picture.Name || !text.NotShown.empty() || text.Place.Empty()) continue;
        const auto state = states.find(lower(text.Key));
        // A text whose key has no row gets no outline, as there is no state to colour it by and no
        // row to lead to.
        if (state != states.end()) shown.Outlines.push_back({text.Key, text.Place, state->second});
      }
      page.Pictures.push_back(std::move(shown));
    }
  return page;
}

int RunReport(const TCommandLine& arguments, TToolOutput& output) {
  if (!arguments.Has("-o")) throw EUsageError("-o DIR is needed: the folder to write the pages to");
  if (arguments.Positional().empty()) throw EUsageError("no language file to report on");
  // Two lists are kept apart: problems is the tool's own, for files and forms that fail, while
  // findings, made anew for each file, goes onto that file's page.
  TFindings& problems = output.Findings;
  std::unique_ptr<TProgramForms> forms;
  if (arguments.Has("--forms") || arguments.Has("--ui")) forms = std::make_unique<TProgramForms>(arguments, problems, true);
  const std::unique_ptr<TIniDocument> templateFile = ReadTemplate(arguments);
  const std::filesystem::path folder = arguments.Value("-o");
  MakeOutputFolder(folder.string());
  for (const std::string& file : arguments.Positional()) {
    // Optional because the document is made inside the try but used after it; past the catch it is
    // always set, as a failure continues with the next file.
    std::optional<TIniDocument> document;
    TFindings findings;
    try {
      TTextFile text = ReadDecodedFile(file);
      // As check says it: the translator reads such a file all the same.
      if (text.Fault) findings.Error(file, static_cast<uint32_t>(text.Fault->Line), text.Fault->Message);
      document.emplace(std::move(text.Text));
    } catch (const EFileError& failed) {
      problems.Add(failed);
      continue;
    }
    std::vector<TWindowPictures> windows;
    if (forms != nullptr) {
      // Check must come before Render: it is the only call here that gives the forms this
      // document, and the same forms serve each file in turn.
      forms->Check(file, *document, templateFile.get(), true, findings);
      windows = forms->Render(problems);
    } else {
      CheckLanguageFile(file, *document, {.Template = templateFile.get()}, findings);
    }
    // Only the stem of the file's name is used, its folder is dropped: texts/german.lng with -o
    // report gives report/german.html.
    const std::string page = (folder / (std::filesystem::path(file).stem().string() + ".html")).string();
    // A page that cannot be written is said, and the other files' pages are still written.
    try {
      WriteFileAtomically(page, ReportHtml(PageOf(file, *document, *templateFile, findings.All(), windows)),
                          WriteOptionsOf(arguments, output));
    } catch (const EFileError& failed) {
      problems.Add(failed);
      continue;
    }
    // Reached only when the page has been written, so the output lists just the pages that exist.
    output.Out << page << '\n';
  }
  // 0 even when files were skipped: those failures are in problems, where the caller has to look
  // for them.
  return 0;
}

}  // namespace

// LoadsForms repeats the condition under which RunReport creates TProgramForms; the two have to
// stay alike.
const TCommand& ReportCommand() {
  static const std::string description = WritingDescription(Description);
  static const TCommand command{
      .Name = "report",
      .Summary = "write a page per language file for a browser: pictures, states, findings",
      .Usage = "lngtool report --template T.lng [--forms FORM.dfm... | --ui FORM.ui...] -o DIR FILE.lng...\n"
               "                     [--separator SEP] [--break-hard-links]",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .LoadsForms = [](const TCommandLine& arguments) { return arguments.Has("--forms") || arguments.Has("--ui"); },
      .Run = RunReport,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
