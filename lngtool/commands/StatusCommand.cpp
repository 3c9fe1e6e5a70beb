/*
 * Measures language files against a template and prints the figures as a table or as JSON. Run
 * checks the options, reads the template once and compares each file with it, collecting one row
 * per file that can be read. The rows are printed first, and only then held against the minimums,
 * so a file that falls short still appears with its figures. Shortfalls and unreadable files are
 * recorded as findings and do not change the return value.
 */
#include <charconv>
#include <iomanip>
#include <sstream>

#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "vadilanguage/tooling/JsonString.h"
#include "vadilanguage/tooling/LanguageFileStatus.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

using TKind = TOptionSpec::TKind;

constexpr TOptionSpec Options[] = {
    TemplateOption,
    {.Name = "--min", .Kind = TKind::Value, .Value = "PERCENT",
     .Help = "exit with status 1 when a file is less done than this (0 to 100)"},
    {.Name = "--min-translated", .Kind = TKind::Value, .Value = "PERCENT",
     .Help = "exit with status 1 when fewer than this percentage of the entries are translated (differ from "
             "the designed text; identical ones do not count)"},
    {.Name = "--format", .Kind = TKind::Value, .Value = "text|json",
     .Help = "json: one JSON array with an object per file, for scripts and CI; its fields are named as the "
             "columns"},
};

constexpr std::string_view Description =
    "Tells how far each language file is translated, compared with the template (the file\n"
    "lngtool extract writes, with the designed texts). For each file, one row:\n"
    "  entries     keys of the template ([Translations] and [Custom]); a plural text of [Custom]\n"
    "              counts each form the file's language needs ([Language] Code), one, few, many\n"
    "              and other for Polish, whichever forms the template has\n"
    "  translated  keys whose text differs from the designed one\n"
    "  identical   keys whose text is the designed one: probably not translated yet\n"
    "  review      keys whose translation was made from another designed text: marked ';!'\n"
    "              by lngtool update, or whose ';=' record differs from the template's text\n"
    "  errors      keys whose value lngtool check finds an error in (without forms: a [Custom]\n"
    "              text with placeholders the template's text lacks, or that is no message)\n"
    "  missing     keys the file lacks, leaves empty, or has only as a ';?' line that\n"
    "              lngtool update added for translation\n"
    "  obsolete    keys of the file the template no longer has (lngtool update moves them away)\n"
    "  done        translated and identical keys, in percent of the entries: every key with a\n"
    "              text that needs no review, so a plain copy of the template is 100 % done\n"
    "A section the template does not have at all is not counted; [Language] never is. A file\n"
    "that cannot be read, or is below a minimum, is an error on standard error.\n";

constexpr std::string_view Closing =
    "Exit status: 0, or 1 when a file is below --min or --min-translated or cannot be read; 2 for\n"
    "a usage error.\n";

// One decimal, rounded: 66.666 gives '66.7' and 100 gives '100.0'. There is no '%' sign, as the
// JSON output needs a bare number; the table and the messages add it.
std::string Percent(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << value;
  return text.str();
}

// The whole text must be a number: '12.5' is taken, while '80%' is refused because parsing stops
// before the '%'. The range test is written as a negation on purpose to keep: from_chars also
// reads 'nan', for which both comparisons are false, so it is refused, where 'value < 0 || value >
// 100' would let it through.
double ParseMinimum(std::string_view option, const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 100))
    throw EUsageError(std::string(option) + " takes a percentage from 0 to 100, not '" + text + "'");
  return value;
}

// One line of the output: the path as given on the command line, and the figures for that file.
struct TRow {
  std::string File;
  TFileStatus Status;
};

void PrintTable(const std::vector<TRow>& rows, std::ostream& out) {
  // 4 is the length of the heading 'file'; a longer path widens the first column for all rows.
  size_t width = 4;
  for (const TRow& row : rows) width = std::max(width, row.File.size());
  // setw holds for one output only, so it is set anew for each cell. The value is auto because
  // both headings and numbers go through here.
  const auto cell = [&](auto value, int size) { out << std::setw(size) << value; };
  // left and right stay in force until changed: left for the name, then right for the numbers, in
  // the heading and again in each row.
  out << std::left << std::setw(static_cast<int>(width)) << "file" << std::right;
  // 12 leaves at least two blanks before the longest heading, 'translated' with 10 letters;
  // likewise 8 for '100.0%' with 6.
  for (const char* title : {"entries", "translated", "identical", "review", "errors", "missing", "obsolete"}) cell(title, 12);
  cell("done", 8);
  out << '\n';
  for (const TRow& row : rows) {
    const TFileStatus& s = row.Status;
    out << std::left << std::setw(static_cast<int>(width)) << row.File << std::right;
    // The counts must stand in the order of the headings above; nothing but their position ties
    // the two lists together.
    for (const size_t count : {s.Entries, s.Translated, s.Identical, s.Review, s.Errors, s.Missing, s.Obsolete}) cell(count, 12);
    cell(Percent(s.PercentDone()) + "%", 8);
    out << '\n';
  }
}

void PrintJson(const std::vector<TRow>& rows, std::ostream& out) {
  out << "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    const TFileStatus& s = rows[i].Status;
    // The separator goes before each object: a line break before the first, a comma and a line
    // break before the others, so none trails. Without rows the output is '[', a line break and
    // ']', still a valid empty array. JsonString has to bring its own quotes, as none are written
    // around it here.
    out << (i == 0 ? "\n" : ",\n") << "  {\"file\": " << VadiLanguage::JsonString(rows[i].File) << ", \"entries\": " << s.Entries
        << ", \"translated\": " << s.Translated << ", \"identical\": " << s.Identical << ", \"review\": " << s.Review << ", \"errors\": " << s.Errors << ", \"missing\": " << s.Missing
        << ", \"obsolete\": " << s.Obsolete << ", \"done\": " << Percent(s.PercentDone()) << "}";
  }
  out << "\n]\n";
}

int Run(const TCommandLine& arguments, TToolOutput& output) {
  const bool json = arguments.Choice("--format", {"text", "json"}) == "json";
  // Whether a minimum was given is kept apart from its value, so the 0 that stands in for a
  // missing one is never held against a file.
  const bool limited = arguments.Has("--min");
  const double minimum = limited ? ParseMinimum("--min", arguments.Value("--min")) : 0;
  const bool translatedLimited = arguments.Has("--min-translated");
  const double translatedMinimum =
      translatedLimited ? ParseMinimum("--min-translated", arguments.Value("--min-translated")) : 0;
  if (arguments.Positional().empty()) throw EUsageError("no language file given");
  const std::unique_ptr<VadiLanguage::TIniDocument> templateFile = ReadTemplate(arguments);

  std::vector<TRow> rows;
  // A file that cannot be read becomes a finding and gets no row; the others are still compared
  // and printed.
  for (const std::string& path : arguments.Positional()) {
    try {
      const VadiLanguage::TIniDocument file(ReadTextFile(path).Text);
      rows.push_back({path, CompareWithTemplate(file, *templateFile)});
    } catch (const EFileError& error) {
      output.Findings.Add(error);
    }
  }
  if (json) PrintJson(rows, output.Out);
  else PrintTable(rows, output.Out);
  // The two minimums are tested separately, so one file can get two errors. A file exactly at a
  // minimum passes, and the comparison uses the unrounded figures.
  for (const TRow& row : rows) {
    if (limited && row.Status.PercentDone() < minimum)
      output.Findings.Error(row.File, 0, Percent(row.Status.PercentDone()) + "% done, below --min " + Percent(minimum) + "%");
    if (translatedLimited && row.Status.PercentTranslated() < translatedMinimum)
      output.Findings.Error(row.File, 0, Percent(row.Status.PercentTranslated()) + "% translated, below --min-translated " +
                                             Percent(translatedMinimum) + "%");
  }
  // The return value is 0 even when a minimum is missed: the errors in output.Findings carry that
  // to the caller.
  return 0;
}

}  // namespace

// This command writes no file, so Description is used as it stands, without the WritingDescription
// that the writing commands put around theirs.
const TCommand& StatusCommand() {
  static const TCommand command{
      .Name = "status",
      .Summary = "tell how far each language file is translated, against the template",
      .Usage = "lngtool status --template T.lng [--min PERCENT] [--min-translated PERCENT]\n"
               "                      [--format text|json] FILE.lng...",
      .Description = Description,
      .Options = Options,
      .Closing = Closing,
      .Run = Run,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
