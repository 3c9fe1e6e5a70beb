#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "lngtool/tool/Command.h"
#include "vadilanguage/tooling/AtomicFile.h"

namespace VadiLanguage::lngtool {

// How every command that writes a person's file writes it, for their --help.
inline constexpr std::string_view WrittenFileHelp =
    "The file is written as a new file beside it, flushed to disk and renamed over it: a failure or\n"
    "a stop at any moment leaves the old file or the whole new one. Its owner, group and permissions\n"
    "are kept; when they cannot be, it is left as it was, with a message. A link is followed to the\n"
    "file it names, which is written even when it does not exist yet, but not a link of another user\n"
    "in a folder anyone may write to (such as /tmp). A file with other names (hard links) is refused\n"
    "unless --break-hard-links is given. The file is locked while it is read and replaced: a second\n"
    "lngtool on the same file waits for the first. What a stopped write of the file left beside it\n"
    "(.NAME.lngtool-PID-XXXXXX) is removed by the next write, once that process is gone.\n";

inline constexpr TOptionSpec BreakHardLinksOption{
    .Name = "--break-hard-links", .Kind = TOptionSpec::TKind::Flag,
    .Help = "write a file that has other names too: this name gets the new file, the others keep the old one"};

// The description of a writing command, with WrittenFileHelp after it.
inline std::string WritingDescription(std::string_view description) {
  return std::string(description) + "\n" + std::string(WrittenFileHelp);
}

// The writer's options of a command line; its notes go where the command's findings go.
inline VadiLanguage::TWriteOptions WriteOptionsOf(const TCommandLine& arguments, TToolOutput& output) {
  return {.BreakHardLinks = arguments.Has(BreakHardLinksOption.Name), .Notes = &output.Err};
}

// The folder a command writes its files into (-o DIR), made when it is missing; an EFileError of
// the folder when it cannot be.
inline void MakeOutputFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw EFileError(folder, 0, "cannot create the folder: " + error.message());
}

}  // namespace VadiLanguage::lngtool
