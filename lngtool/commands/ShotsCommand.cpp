/*
 * Renders the program's forms off screen and writes the pictures with the places of their texts.
 * RunShots loads the forms, puts them into one state, either with a language file applied or as
 * designed, and renders them once. A frame asked for with --highlight is drawn into the rendered
 * pictures before they are written. A language file that cannot be read ends the run before
 * anything is rendered, whereas a key that cannot be highlighted is only a warning.
 */
#include <filesystem>
#include <memory>

#include "lngtool/forms/PictureFiles.h"
#include "lngtool/forms/ProgramForms.h"
#include "lngtool/forms/ToolForms.h"
#include "lngtool/tool/CommandArguments.h"
#include "lngtool/tool/Commands.h"
#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

// RunShots looks up --highlight and -o by these literals, so the names here and there have to
// agree.
constexpr TOptionSpec Options[] = {
    FormsOption,
    DesignerFormsOption,
    {.Name = "--highlight", .Kind = TOptionSpec::TKind::Value, .Value = "KEY",
     .Help = "frame the control that KEY writes in every picture it shows in"},
    FormsSeparatorOption,
    {.Name = "-o", .Alias = "--output", .Kind = TOptionSpec::TKind::Value, .Value = "DIR",
     .Help = "the folder to write to (needed), made when it is missing; each file is replaced at once, never "
             "half written"},
    BreakHardLinksOption,
};

constexpr std::string_view Description =
    "Renders every form of the program off screen, as the program shows it in the language file\n"
    "(or as designed, without one), and writes for each a picture and where every text shows in it:\n"
    "  DIR/frmMain.png         the window under a strip with its title, its menu bar included\n"
    "  DIR/frmMain.json        {\"picture\", \"width\", \"height\", \"language\",\n"
    "                           \"texts\": [{\"key\", \"text\", \"x\", \"y\", \"width\", \"height\",\n"
    "                                      \"needed\", \"available\", \"font\"}, ...],\n"
    "                           \"notShown\": [{\"key\", \"text\", \"why\"}, ...]}\n"
    "  DIR/frmMain.File1.png   each menu that holds items, in a picture of its own, and its .json\n"
    "key is the entry that writes the text; x, y, width and height its control's place in pixels;\n"
    "needed and available the width its text needs and has (-1: the control grows with it). A\n"
    "text whose control is hidden (a tab page not shown among them) or has no size is in notShown.\n"
    "The forms are loaded as lngtool check loads them: stored form descriptions with the class\n"
    "library, Qt Designer forms with Qt's loader, laid out at their designed size. A form that\n"
    "cannot be loaded is an error; the others are still rendered. An entry the program would refuse\n"
    "is an error too, and the pictures show the file as applying it leaves the forms. A language\n"
    "file that cannot be read is an error, and no picture is written.\n";

constexpr std::string_view Closing =
    "Exit status: 0 when every picture is written, 1 when a form or the file cannot be read, an\n"
    "entry is refused or a picture cannot be written, 2 for a usage error.\n"
    "Example: lngtool shots --forms Main.dfm --highlight frmMain.btnClick.Caption -o shots german.lng\n";

// Why key shows in no picture, for the message; empty when no text has that key.
std::string NotShownReason(const std::vector<TWindowPictures>& windows, const std::string& key) {
  // The first text with the key decides, even if a later one has another reason. This is asked
  // only after HighlightKey has framed nothing, so a text without a recorded reason is one that
  // counts as shown but left nothing to frame.
  for (const TWindowPictures& window : windows)
    for (const TShownText& text : window.Texts.Texts)
      if (VadiLanguage::SameText(text.Key, key)) return text.NotShown.empty() ? "it has no size" : text.NotShown;
  // Empty tells the caller that no form has such a text, which gives a different message from a
  // text that is hidden.
  return {};
}

int RunShots(const TCommandLine& arguments, TToolOutput& output) {
  if (!arguments.Has("-o")) throw EUsageError("-o DIR is needed: the folder to write the pictures to");
  if (arguments.Positional().size() > 1)
    throw EUsageError("give one language file at most, not " + std::to_string(arguments.Positional().size()));
  TFindings& findings = output.Findings;
  TProgramForms forms(arguments, findings, true);
  if (!arguments.Has("--forms") && !arguments.Has("--ui"))
    throw EUsageError("shots renders the program's forms: name them with --forms or --ui");
  // An empty name stands for 'no language file' in the rest of the function: it selects the
  // designed state, the place a warning is filed under and the language passed on to the written
  // files.
  const std::string language = arguments.Positional().empty() ? std::string() : arguments.Positional().front();
  if (!language.empty()) {
    try {
      const VadiLanguage::TIniDocument document(ReadDecodedFile(language).Text);
      // document lives only inside this block, so Render below works from what Apply has left in
      // the forms.
      forms.Apply(language, document, findings);
    } catch (const EFileError& error) {
      // Pictures of the forms as designed, under the name of a file they do not show, would mislead.
      findings.Add(error);
      // Leaves before Render and WritePictureFiles, so no picture is written.
      return 1;
    }
  } else {
    // Without a file the forms are still put into a definite state before they are rendered.
    forms.ShowDesigned();
  }
  // Not const, because HighlightKey changes these windows before they are written.
  std::vector<TWindowPictures> windows = forms.Render(findings);
  if (arguments.Has("--highlight")) {
    const std::string key = arguments.Value("--highlight");
    // 0 means that nothing was framed. The pictures are written all the same, without a frame.
    if (HighlightKey(windows, key) == 0) {
      const std::string why = NotShownReason(windows, key);
      findings.Warning(language.empty() ? key : language, 0,
                       "--highlight " + key + ": " + (why.empty() ? "no control of the forms shows that key" : "not in the pictures: " + why));
    }
  }
  const std::string folder = arguments.Value("-o");
  // Only the file's name goes into the output, not the folder it was read from, so the result does
  // not depend on where the file lies.
  WritePictureFiles(windows, folder, language.empty() ? std::string() : std::filesystem::path(language).filename().string(),
                    WriteOptionsOf(arguments, output));
  // The paths are listed after all the files are written; a write that throws leaves none of them
  // listed.
  for (const TWindowPictures& window : windows)
    for (const TPicture& picture : window.Pictures)
      output.Out << (std::filesystem::path(folder) / PictureFileName(picture)).string() << '\n';
  return 0;
}

}  // namespace

// LoadsForms needs no condition here, unlike in report: RunShots refuses to go on without --forms
// or --ui.
const TCommand& ShotsCommand() {
  static const std::string description = WritingDescription(Description);
  static const TCommand command{
      .Name = "shots",
      .Summary = "render the forms off screen, in a language: pictures and where each text shows",
      .Usage = "lngtool shots --forms FORM.dfm... | --ui FORM.ui... [--highlight KEY] -o DIR [FILE.lng]\n"
               "                    [--separator SEP] [--break-hard-links]",
      .Description = description,
      .Options = Options,
      .Closing = Closing,
      .LoadsForms = AlwaysLoadsForms,
      .Run = RunShots,
  };
  return command;
}

}  // namespace VadiLanguage::lngtool
