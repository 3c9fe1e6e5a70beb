#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lngtool/forms/ToolForms.h"
#include "vadilanguage/core/ShownTexts.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/translator/EntryPolicy.h"

class QWidget;

namespace VadiLanguage {
class TIniDocument;
}  // namespace VadiLanguage

namespace VadiLanguage::lngtool {

class TCommandLine;
class TDesignerWindows;

// A picture of a window or of one of its menus.
struct TPicture {
  std::string Name;  // as the texts name it: frmMain, frmMain.File1
  QImage Image;
};

// A window as it shows: its pictures (the window under a strip with its title, then its menus)
// and every text with its place in them.
struct TWindowPictures {
  TWindowTexts Texts;
  std::vector<TPicture> Pictures;
};

// The property policy a program sets its translator to, where it is not the translator's own
// (lngtool check --policy and --allow).
struct TFormsPolicy {
  std::optional<VadiLanguage::TPropertyPolicy> Level;  // none: the translator's own
  std::vector<VadiLanguage::TEntryPolicy::TAllowed> Allowed;
};

// The program's forms as the commands load them, of one kind: stored form descriptions (--forms,
// the class library's forms) or Qt Designer forms (--ui, the Qt bridge's windows). Each language
// file is applied to fresh forms, as a program that starts with it has them.
class TProgramForms {
 public:
  // Reads and loads the forms the arguments name (and --separator), so that one that does not load
  // is an EFileError before any language file is read; none without --forms or --ui. The names a
  // Designer form gives that no path reaches are warned of in findings. With skipBroken, a form
  // that cannot be read or loaded is an error in findings instead, and the others are loaded.
  TProgramForms(const TCommandLine& arguments, TFindings& findings, bool skipBroken = false);
  ~TProgramForms();
  TProgramForms(const TProgramForms&) = delete;
  TProgramForms& operator=(const TProgramForms&) = delete;

  bool Empty() const { return FFormFiles.empty() && FDesignerFiles.empty(); }
  // The policy Check applies the files under: by default that of the translator the forms hold
  // (TVadiLanguage's PropertyPolicy, any property without one), or the bridge's default.
  void SetPolicy(TFormsPolicy policy) { FPolicy = std::move(policy); }

  // Checks document, read from file, as lngtool check does: each entry written into fresh forms by
  // the program's own translator, every problem added to findings; with fit, also every text that
  // does not fit its control once the file is applied. The forms show the file until the next call.
  // applied, when given, receives the lines of the entries of [Translations] the forms took.
  void Check(const std::string& file, const VadiLanguage::TIniDocument& document,
             const VadiLanguage::TIniDocument* templateFile, bool fit, TFindings& findings,
             std::vector<uint32_t>* applied = nullptr);
  // Writes document into fresh forms as Check does, for their pictures: only what applying it
  // refuses goes to findings, the check's other findings are not the pictures' business.
  void Apply(const std::string& file, const VadiLanguage::TIniDocument& document, TFindings& findings);
  // Fresh forms, as designed.
  void ShowDesigned();

  // Every window as it shows now, with its pictures. A window or menu larger than a picture may be
  // (MaxPictureSide pixels a side) is an error in findings, and left out.
  std::vector<TWindowPictures> Render(TFindings& findings);
  static constexpr int MaxPictureSide = 16384;

 private:
  void Reload();
  // Fresh forms are left to right; a right-to-left file turns them as the program's translator does.
  void ShowDirection(const VadiLanguage::TIniDocument& document);
  std::vector<VadiLanguage::TForm*> ShownForms() const;
  std::vector<QWidget*> DesignerWindows() const;
  std::vector<TWindowTexts> ShownTexts(bool designed);

  std::vector<TFormFile> FFormFiles;
  std::vector<std::string> FDesignerFiles;
  std::string FSeparator;
  bool FHasSeparator = false;
  TFormsPolicy FPolicy;
  std::unique_ptr<TToolForms> FForms;
  std::unique_ptr<VadiLanguage::TVadiLanguage> FOwnTranslator;
  std::unique_ptr<TDesignerWindows> FWindows;
  std::vector<QSize> FDesignedSizes;
  bool FFresh = false;  // loaded and not yet written into
};

}  // namespace VadiLanguage::lngtool
