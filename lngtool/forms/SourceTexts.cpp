#include "lngtool/forms/SourceTexts.h"

#include <gettext-po.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/TemporaryFolder.h"

extern char** environ;

namespace VadiLanguage::lngtool {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SourceFiles(std::span<const std::string> folders) {
  static const std::set<std::string> extensions{".cpp", ".cc", ".cxx", ".h", ".hpp", ".hxx"};
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw EFileError(folder, 0, "not a folder of sources");
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
      if (it->is_regular_file(error) && extensions.contains(it->path().extension().string()))
        found.push_back(it->path().string());
    if (error) throw EFileError(folder, 0, "cannot read the folder: " + error.message());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

// Runs xgettext with the arguments and waits for it, what it says on standard error written to
// log; true when it succeeds. Raises an exception when it cannot start.
bool RunXgettext(std::vector<std::string> arguments, const std::string& log) {
  arguments.insert(arguments.begin(), "xgettext");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  struct TFileActions {
    posix_spawn_file_actions_t Actions;
    TFileActions() { posix_spawn_file_actions_init(&Actions); }
    ~TFileActions() { posix_spawn_file_actions_destroy(&Actions); }
  } stderrToLog;
  posix_spawn_file_actions_addopen(&stderrToLog.Actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int started = posix_spawnp(&child, "xgettext", &stderrToLog.Actions, nullptr, argv.data(), environ);
  if (started != 0)
    throw std::runtime_error("cannot run xgettext (from Debian's gettext package): " +
                             std::string(std::strerror(started)));
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("lost xgettext: " + std::string(std::strerror(errno)));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What xgettext said of the sources, as findings, each once although every pass says it again:
// "FILE:LINE: warning: what" as it is, any other line as xgettext's own.
class TXgettextReports {
 public:
  explicit TXgettextReports(TFindings& findings) : FFindings(findings) {}

  void Take(const std::string& log, bool failed) {
    static const std::regex located("(.+):([0-9]+): (warning|error): (.*)");
    std::istringstream lines(VadiLanguage::ReadFileBytes(log));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || !FSeen.insert(line).second) continue;
      std::smatch parts;
      if (std::regex_match(line, parts, located)) {
        const auto number = static_cast<uint32_t>(std::min<unsigned long>(std::stoul(parts[2].str()), UINT32_MAX));
        if (parts[3] == "error") FFindings.Error(parts[1], number, parts[4]);
        else FFindings.Warning(parts[1], number, parts[4]);
        continue;
      }
      std::string message = line.starts_with("xgettext: ") ? line.substr(10) : line;
      if (failed) FFindings.Error("xgettext", 0, std::move(message));
      else FFindings.Warning("xgettext", 0, message.starts_with("warning: ") ? message.substr(9) : message);
    }
  }

 private:
  TFindings& FFindings;
  std::set<std::string> FSeen;
};

// libgettextpo reports through functions without context: the first problem is kept here while a
// read runs, which happens on one thread.
std::string PoProblem;

void NoteProblem(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text) {
  if (PoProblem.empty())
    PoProblem = std::string(file != nullptr ? file : "xgettext output") + ":" + std::to_string(line) + ": " +
                (text != nullptr ? text : "");
  // A fatal problem must not return into the library.
  if (severity == PO_SEVERITY_FATAL_ERROR) throw std::runtime_error("cannot read xgettext's output: " + PoProblem);
}

void NoteProblems(int severity, po_message_t message, const char* file, size_t line, size_t column, int multiline,
                  const char* text, po_message_t, const char*, size_t, size_t, int, const char*) {
  NoteProblem(severity, message, file, line, column, multiline, text);
}

struct TPoFileFree {
  void operator()(po_file_t file) const { po_file_free(file); }
};
struct TPoIteratorFree {
  void operator()(po_message_iterator_t iterator) const { po_message_iterator_free(iterator); }
};

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Reads the catalogue xgettext wrote: msgctxt is the Ident, msgid and msgid_plural the defaults;
// or, with keysOnly, msgid is the Ident.
void ReadCatalogue(const std::string& path, bool plural, bool keysOnly, std::vector<TSourceText>& texts) {
  static const po_xerror_handler handler{NoteProblem, NoteProblems};
  PoProblem.clear();
  const std::unique_ptr<std::remove_pointer_t<po_file_t>, TPoFileFree> file(po_file_read(path.c_str(), &handler));
  if (file == nullptr) throw std::runtime_error("cannot read xgettext's output: " + PoProblem);
  const std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, TPoIteratorFree> messages(
      po_message_iterator(file.get(), nullptr));
  for (po_message_t message = po_next_message(messages.get()); message != nullptr;
       message = po_next_message(messages.get())) {
    const std::string context = Text(po_message_msgctxt(message));
    const std::string id = Text(po_message_msgid(message));
    if (context.empty() && id.empty()) continue;  // the catalogue's header
    TSourceText text;
    text.Ident = keysOnly ? id : context;
    text.Plural = plural;
    text.LiteralDefaults = !keysOnly;
    if (!keysOnly) {
      text.Default = id;
      text.DefaultOther = Text(po_message_msgid_plural(message));
    }
    for (size_t i = 0; const po_filepos_t place = po_message_filepos(message, static_cast<int>(i)); ++i) {
      const char* file = po_filepos_file(place);
      const size_t line = po_filepos_start_line(place);
      if (file == nullptr) continue;
      text.References.push_back(line == static_cast<size_t>(-1) ? std::string(file) : std::string(file) + ":" + std::to_string(line));
    }
    std::istringstream comments(Text(po_message_extracted_comments(message)));
    for (std::string line; std::getline(comments, line);)
      if (!line.empty()) text.Comments.push_back(line);
    texts.push_back(std::move(text));
  }
}

}  // namespace

std::vector<TSourceText> FindSourceTexts(std::span<const std::string> folders, TFindings& findings) {
  const std::vector<std::string> files = SourceFiles(folders);
  if (files.empty()) return {};
  const VadiLanguage::TTemporaryFolder scratch("lngtool");
  const std::string list = scratch.Path("files");
  {
    std::ofstream out(list);
    for (const std::string& file : files) out << file << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write the list of sources for xgettext");
  }
  // Each run names the keywords it looks for and no others: with literal defaults the Ident is
  // the context and the defaults the texts; without, a second run finds the Ident alone.
  struct TPass {
    std::vector<std::string> Keywords;
    bool Plural;
    bool KeysOnly;
  };
  // The Qt bridge's calls take the same arguments as the translator's.
  const TPass passes[] = {
      {{"ReadCustomText:1c,2", "FormatCustomText:1c,2", "customText:1c,2", "formatCustomText:1c,2"}, false, false},
      {{"ReadPluralText:1c,3,4", "FormatPluralText:1c,3,4", "pluralText:1c,3,4", "formatPluralText:1c,3,4"}, true, false},
      {{"ReadCustomText:1", "FormatCustomText:1", "customText:1", "formatCustomText:1"}, false, true},
      {{"ReadPluralText:1", "FormatPluralText:1", "pluralText:1", "formatPluralText:1"}, true, true},
  };
  std::vector<TSourceText> found;
  TXgettextReports reports(findings);
  const std::string log = scratch.Path("xgettext.log");
  int number = 0;
  for (const TPass& pass : passes) {
    const std::string output = scratch.Path("pass" + std::to_string(++number) + ".po");
    std::vector<std::string> arguments{"--language=C++", "--from-code=UTF-8", "--keyword", "--force-po",
                                       "--add-comments=TRANSLATORS:", "--files-from=" + list, "--output=" + output};
    for (const std::string& keyword : pass.Keywords) arguments.push_back("--keyword=" + keyword);
    const bool succeeded = RunXgettext(std::move(arguments), log);
    reports.Take(log, !succeeded);
    if (!succeeded) throw std::runtime_error("xgettext failed on the sources");
    ReadCatalogue(output, pass.Plural, pass.KeysOnly, found);
  }
  // Each Ident once: the first call with literal defaults, else the first call at all, with the
  // places and comments of every call of it.
  std::vector<TSourceText> texts;
  std::map<std::string, size_t> seen;
  const auto addNew = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
    for (const std::string& each : from)
      if (std::find(to.begin(), to.end(), each) == to.end()) to.push_back(each);
  };
  for (const TSourceText& text : found) {
    const auto [at, added] = seen.try_emplace(VadiLanguage::AsciiLowerCase(text.Ident), texts.size());
    if (added) {
      texts.push_back(text);
      continue;
    }
    addNew(texts[at->second].References, text.References);
    addNew(texts[at->second].Comments, text.Comments);
  }
  return texts;
}

}  // namespace VadiLanguage::lngtool

