/*
 * Loads a program's forms, writes a language file into them, and measures or pictures the result.
 * FFresh carries the state between calls: Reload sets it, Check clears it before writing, and
 * whoever needs untouched forms reloads when it is false. Check measures the windows before and
 * after the entries are written, while Render pictures whatever the forms hold at that moment, so
 * Apply or ShowDesigned comes first. The two kinds of form run side by side through the same
 * steps, each with its own translator, and the lists of files, forms, sizes and layouts are
 * matched by index.
 */
#include "lngtool/forms/ProgramForms.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "lngtool/forms/DesignerCheck.h"
#include "lngtool/forms/DesignerForm.h"
#include "lngtool/tool/CommandLine.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/qt/WindowTexts.h"
#include "vadilanguage/tooling/FitCheck.h"
#include "vadilanguage/tooling/LanguageCheck.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/FormTexts.h"

namespace VadiLanguage::lngtool {

namespace {

// The window's picture under a strip with its title, as a window system frames it; the places of
// the window's texts move down by the strip, and the title has its own.
TWindowPictures RenderWindow(TWindowTexts texts, const std::vector<QWidget*>& widgets) {
  // The first widget is the window itself and the rest are its menus, so only the first gets the
  // strip. With a font 15 px high the strip is 25 px: a window of 300 × 200 becomes a picture of
  // 300 × 225, and a text at Top 40 moves to 65.
  TWindowPictures result;
  const QFont font = QApplication::font();
  const int strip = QFontMetrics(font).height() + 10;
  for (size_t i = 0; i < widgets.size() && i < texts.Pictures.size(); ++i) {
    QImage image = widgets[i]->grab().toImage();
    if (i == 0) {
      QImage framed(image.width(), image.height() + strip, QImage::Format_RGB32);
      QPainter painter(&framed);
      const QPalette palette = QApplication::palette();
      painter.fillRect(0, 0, framed.width(), strip, palette.color(QPalette::Highlight));
      painter.setPen(palette.color(QPalette::HighlightedText));
      painter.setFont(font);
      // Leaves 8 px at either side; a window narrower than 16 px gets a width of 0 rather than a
      // negative one.
      const QRect titleRect(8, 0, std::max(0, framed.width() - 16), strip);
      painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(font).elidedText(QString::fromStdString(texts.Title), Qt::ElideRight, titleRect.width()));
      painter.drawImage(0, strip, image);
      // The painter has to let go of framed before the image is moved out from under it.
      painter.end();
      image = std::move(framed);
      texts.Pictures[0].Height = image.height();
    }
    result.Pictures.push_back({texts.Pictures[i].Name, std::move(image)});
  }
  // Texts in menu pictures stay where they are, as those pictures have no strip. The title is
  // inserted after this loop, or it would be moved down as well.
  for (TShownText& text : texts.Texts)
    if (text.Picture == texts.Name && text.NotShown.empty()) text.Place.Top += strip;
  if (!texts.Title.empty())
    texts.Texts.insert(texts.Texts.begin(),
                       TShownText{.Key = texts.TitleKey, .Component = texts.Name, .Text = texts.Title, .What = "title",
                                  .Picture = texts.Name, .Place = {0, 0, texts.Width, strip}});
  result.Texts = std::move(texts);
  return result;
}

}  // namespace

// Option errors are raised before any file is read. Files are then read one by one to weed out the
// unreadable, and loaded together at the end, since a form that reads well may still fail to load.
TProgramForms::TProgramForms(const TCommandLine& arguments, TFindings& findings, bool skipBroken)
    : FSeparator(arguments.Value("--separator")), FHasSeparator(arguments.Has("--separator")) {
  if (arguments.Has("--forms") && arguments.Has("--ui"))
    throw EUsageError("--forms and --ui cannot be combined: a program's forms are of one kind");
  if (arguments.Has("--forms") && arguments.Values("--forms").empty())
    throw EUsageError("--forms needs the form descriptions (.dfm)");
  if (arguments.Has("--ui") && arguments.Values("--ui").empty()) throw EUsageError("--ui needs the Qt Designer forms (.ui)");
  // Either ends the construction with the error or records it and lets the caller's loop go on.
  const auto broken = [&](const EFileError& error) {
    if (!skipBroken) throw error;
    findings.Add(error);
  };
  for (const std::string& file : arguments.Values("--forms")) try {
      // A span of one file keeps a broken description from taking the readable ones with it.
      FFormFiles.push_back(ReadFormFiles(std::span(&file, 1)).front());
    } catch (const EFileError& error) {
      broken(error);
    }
  for (const std::string& file : arguments.Values("--ui")) try {
      // The form read here serves the warnings only; FDesignerFiles keeps the path, from which
      // Reload builds the windows. A file that cannot be read throws before it is added.
      WarnOfUnreachableObjects(ReadDesignerForm(file), false, findings);
      FDesignerFiles.push_back(file);
    } catch (const EFileError& error) {
      broken(error);
    }
  // A form that is read but does not load is left out, and the rest loaded again without it.
  while (true) try {
      Reload();
      break;
    } catch (const EFileError& error) {
      const std::string& file = error.Findings().front().File;
      // The error's first finding names the file to drop. Each further round has at least one file
      // fewer, so the loop ends; an error that names none of the files is passed on, as trying
      // again would change nothing.
      const size_t erased = std::erase_if(FFormFiles, [&](const TFormFile& form) { return form.Name == file; }) +
                            std::erase(FDesignerFiles, file);
      if (erased == 0) throw;
      broken(error);
    }
}

TProgramForms::~TProgramForms() = default;

// Replaces the forms and translators with new ones built from the kept files. This is how the
// entries of an earlier language file are undone, so nothing may hold a form or window pointer
// across the call.
void TProgramForms::Reload() {
  // The old forms go first: the new ones take their names.
  FForms.reset();
  FWindows.reset();
  FOwnTranslator.reset();
  if (!FFormFiles.empty()) FForms = std::make_unique<TToolForms>(FFormFiles);
  if (!FDesignerFiles.empty()) {
    // A null pointer says that no separator was given, which differs from one given as empty text.
    FWindows = std::make_unique<TDesignerWindows>(FDesignerFiles, FHasSeparator ? &FSeparator : nullptr);
    FDesignedSizes.clear();
    // Taken before any layout or language file can change them; DesignerWindows goes back to these
    // sizes on each call.
    for (const std::unique_ptr<QWidget>& window : FWindows->Windows()) FDesignedSizes.push_back(window->size());
  }
  // Set last, so that a load that throws while the forms are in use leaves them marked for another
  // reload.
  FFresh = true;
}

void TProgramForms::ShowDesigned() {
  if (!FFresh) Reload();
}

std::vector<VadiLanguage::TForm*> TProgramForms::ShownForms() const {
  std::vector<VadiLanguage::TForm*> forms;
  if (FForms == nullptr) return forms;
  // Shown as a program shows them, on the platform the tool runs on (offscreen: no screen needed),
  // which frames each window and so gives its client area the width its controls have there.
  for (const std::unique_ptr<VadiLanguage::TForm>& form : FForms->Forms()) {
    if (!form->Widget()->isVisible()) form->Show();
    forms.push_back(form.get());
  }
  return forms;
}

std::vector<QWidget*> TProgramForms::DesignerWindows() const {
  std::vector<QWidget*> windows;
  if (FWindows == nullptr) return windows;
  for (size_t i = 0; i < FWindows->Windows().size(); ++i) {
    // The index pairs each window with the size Reload stored for it, so both lists must be filled
    // together.
    QWidget* window = FWindows->Windows()[i].get();
    // A Designer form lays its widgets out as it shows, at the size it was drawn at.
    VadiLanguage::LayOutAtSize(*window, FDesignedSizes[i]);
    windows.push_back(window);
  }
  return windows;
}

// The order matters: fresh forms, translator settings, measurements of the designed state, the
// entries, the reading direction, and then measurements of the result. Without fit both measuring
// steps are skipped.
void TProgramForms::Check(const std::string& file, const VadiLanguage::TIniDocument& document,
                          const VadiLanguage::TIniDocument* templateFile, bool fit, TFindings& findings,
                          std::vector<uint32_t>* applied) {
  if (!FFresh) Reload();
  // Cleared before the first entry is written, so that an exception halfway still makes the next
  // call reload.
  FFresh = false;
  TCheckContext context{.Template = templateFile, .Applied = applied};
  std::vector<std::unique_ptr<VadiLanguage::TDesignedLayout>> layouts;
  std::vector<TWindowTexts> designed;
  if (FForms != nullptr) {
    context.Translator = FForms->Translator();
    if (context.Translator == nullptr) {
      // Forms that bring no translator get one that is held as a member, so it lives on after this
      // call, until the next Reload.
      FOwnTranslator = std::make_unique<VadiLanguage::TVadiLanguage>(nullptr);
      context.Translator = FOwnTranslator.get();
    }
    if (FHasSeparator) context.Translator->SetStringsSeparator(FSeparator);
    if (FPolicy.Level) context.Translator->SetPropertyPolicy(*FPolicy.Level);
    for (const VadiLanguage::TEntryPolicy::TAllowed& allowed : FPolicy.Allowed)
      context.Translator->AllowProperty(allowed.ClassName, allowed.PropertyName);
    // Shown once, so that each window has the frame the platform gives it, and hidden again while
    // the entries are written: a shown control does much more for each change.
    if (fit)
      for (VadiLanguage::TForm* form : ShownForms()) {
        // Captures the designed layout while the form is visible and still without entries; it is
        // handed to ShownTexts below under the same index.
        layouts.push_back(std::make_unique<VadiLanguage::TDesignedLayout>(*form));
        form->Hide();
      }
  }
  if (FWindows != nullptr) {
    VadiLanguage::WidgetTranslator& translator = FWindows->Translator();
    if (FPolicy.Level) {
      static constexpr VadiLanguage::WidgetTranslator::PropertyPolicy bridge[] = {
          VadiLanguage::WidgetTranslator::PropertyPolicy::AnyProperty,
          VadiLanguage::WidgetTranslator::PropertyPolicy::TextsAndPresentation,
          VadiLanguage::WidgetTranslator::PropertyPolicy::Texts};
      // The level serves as index into the array, which runs from the loosest to the strictest
      // policy: 0 allows any property, 1 texts and presentation, 2 texts only.
      translator.setPropertyPolicy(bridge[*FPolicy.Level]);
    }
    for (const VadiLanguage::TEntryPolicy::TAllowed& allowed : FPolicy.Allowed)
      translator.allowProperty(QString::fromStdString(allowed.ClassName), QString::fromStdString(allowed.PropertyName));
    context.Applier = FWindows.get();
    // The Designer windows' counterpart to the layouts above: their texts as designed, which
    // CheckFit receives along with the later ones.
    if (fit)
      for (QWidget* window : DesignerWindows()) designed.push_back(VadiLanguage::ShownTexts(*window));
  }
  CheckLanguageFile(file, document, context, findings);
  // Has to come before the texts are measured, as mirrored windows place their controls
  // differently.
  ShowDirection(document);
  if (!fit) return;
  std::vector<TWindowTexts> texts;
  if (FForms != nullptr)
    for (size_t i = 0; i < FForms->Forms().size(); ++i)
      texts.push_back(VadiLanguage::ShownTexts(*FForms->Forms()[i], layouts[i].get()));
  // DesignerWindows lays the windows out again, so the places measured are those the new texts
  // lead to.
  for (QWidget* window : DesignerWindows()) texts.push_back(VadiLanguage::ShownTexts(*window));
  CheckFit(file, document, texts, designed, findings);
}

void TProgramForms::ShowDirection(const VadiLanguage::TIniDocument& document) {
  // The check writes the entries one at a time; [Language] Direction is what applying the whole
  // file does besides, and a right-to-left file lays the program's windows out from the right.
  if (VadiLanguage::TLanguageTexts::Direction(document) != VadiLanguage::TLanguageTexts::TDirection::RightToLeft) return;
  if (FForms != nullptr)
    for (const std::unique_ptr<VadiLanguage::TForm>& form : FForms->Forms())
      form->SetReadingDirection(VadiLanguage::TReadingDirection::RightToLeft);
  if (FWindows != nullptr)
    for (const std::unique_ptr<QWidget>& window : FWindows->Windows()) window->setLayoutDirection(Qt::RightToLeft);
}

// Collects the findings in a list of its own and passes on the errors alone; warnings are dropped.
// No template is given and nothing is measured, but the forms are left holding the file, ready for
// Render.
void TProgramForms::Apply(const std::string& file, const VadiLanguage::TIniDocument& document, TFindings& findings) {
  TFindings checked;
  Check(file, document, nullptr, false, checked);
  for (const TFinding& finding : checked.All())
    if (finding.Severity == TFinding::TSeverity::Error) findings.Error(finding.File, finding.Line, finding.Message);
}

std::vector<TWindowPictures> TProgramForms::Render(TFindings& findings) {
  std::vector<TWindowPictures> windows;
  const auto render = [&](TWindowTexts texts, const std::vector<QWidget*>& widgets, const std::string& file) {
    // A size a language file may give a form (Width=16777215) makes no picture memory could hold.
    for (const QWidget* widget : widgets)
      if (widget->width() > MaxPictureSide || widget->height() > MaxPictureSide) {
        findings.Error(file, 0, texts.Name + ": " + std::to_string(widget->width()) + " × " +
                                    std::to_string(widget->height()) + " px is larger than a picture may be (" +
                                    std::to_string(MaxPictureSide) + " px a side): not rendered");
        return;
      }
    windows.push_back(RenderWindow(std::move(texts), widgets));
  };
  const std::vector<VadiLanguage::TForm*> forms = ShownForms();
  // The file named in an error is found by index, which relies on the forms standing in the order
  // of FFormFiles; the Designer windows below rely on FDesignerFiles in the same way.
  for (size_t i = 0; i < forms.size(); ++i)
    render(VadiLanguage::ShownTexts(*forms[i]), VadiLanguage::PictureWidgets(*forms[i]), FFormFiles[i].Name);
  const std::vector<QWidget*> designer = DesignerWindows();
  for (size_t i = 0; i < designer.size(); ++i)
    render(VadiLanguage::ShownTexts(*designer[i]), VadiLanguage::PictureWidgets(*designer[i]), FDesignerFiles[i]);
  return windows;
}

}  // namespace VadiLanguage::lngtool
