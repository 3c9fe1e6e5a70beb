// The bytes of an input as a language file, checked by lngtool check against a live form and a
// template, then applied to a fresh form of the same kind by the translator. Every finding names
// the file and a line of it; and when applying the file stops with an error, check reports that
// entry with the same message: its verdict is what applying does.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "vadilanguage/tooling/TemporaryFolder.h"
#include "FuzzClasses.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/translator/VadiLang.h"

namespace {

using namespace VadiLanguage;
using namespace VadiLanguage::fuzz;

// frmMain owns btnClick, Panel (which owns Inner) and VadiLanguage1, whose separator is "|".
TFuzzForm* BuildForm(TVadiLanguage*& translator) {
  auto* form = new TFuzzForm(Application);
  form->SetName("frmMain");
  form->SetCaption("Sample");
  form->btnClick = new TFuzzControl(form);
  form->btnClick->SetName("btnClick");
  form->Panel = new TFuzzControl(form);
  form->Panel->SetName("Panel");
  auto* inner = new TFuzzControl(form->Panel);
  inner->SetName("Inner");
  inner->SetParentComponent(form->Panel);
  translator = new TVadiLanguage(form);
  translator->SetName("VadiLanguage1");
  translator->SetStringsSeparator("|");
  return form;
}

constexpr std::string_view TemplateText =
    "[Translations]\nfrmMain.Caption=Sample\nfrmMain.btnClick.Caption=Click\n"
    "[Custom]\nMessageText=Clicked\nCopied={0} files to {1}\nFiles[one]={0} file\nFiles[other]={0} files\n";

size_t CountLines(std::string_view text) {
  size_t lines = 1;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const VadiLanguage::TTemporaryFolder scratch("lngtool-check-fuzz");
  static const TIniDocument templateDocument{std::string(TemplateText)};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = scratch.Write("input.lng", bytes);
  const std::string text = DecodeText(std::string(bytes));

  VadiLanguage::TFindings findings;
  {
    TVadiLanguage* translator = nullptr;
    TFuzzForm* form = BuildForm(translator);
    const TIniDocument document(text);
    VadiLanguage::TCheckContext context{.Translator = translator, .Template = &templateDocument};
    try {
      VadiLanguage::CheckLanguageFile(path, document, context, findings);
    } catch (const std::exception& error) {
      Fail(std::string("check raised ") + error.what());
    }
    delete form;
  }
  const size_t lines = CountLines(text);
  for (const VadiLanguage::TFinding& finding : findings.All()) {
    if (finding.File != path) Fail("a finding names another file: " + Quoted(finding.File));
    if (finding.Line == 0 || finding.Line > lines)
      Fail("a finding at line " + std::to_string(finding.Line) + " of " + std::to_string(lines));
    if (finding.Message.empty()) Fail("a finding says nothing");
  }
  std::ostringstream out;
  VadiLanguage::PrintText(findings.All(), out);
  VadiLanguage::PrintJson(findings.All(), out);

  // The same file applied by the translator to a fresh form.
  std::string refused;
  {
    TVadiLanguage* translator = nullptr;
    TFuzzForm* form = BuildForm(translator);
    try {
      translator->ApplyLanguageFile(path);
    } catch (const std::exception& error) {
      refused = ExceptionMessage(error);
    }
    delete form;
  }
  Application->SetName("");
  Application->SetTag(0);
  if (refused.empty()) return 0;
  for (const VadiLanguage::TFinding& finding : findings.All()) {
    const std::string& message = finding.Message;
    if (finding.Severity == VadiLanguage::TFinding::TSeverity::Error && message.size() >= refused.size() &&
        message.compare(message.size() - refused.size(), refused.size(), refused) == 0)
      return 0;
  }
  Fail("applying the file fails with " + Quoted(refused) + ", which check does not report");
}
