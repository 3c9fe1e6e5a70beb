#include "lngtool/forms/ToolForms.h"

#include <QCoreApplication>

#include "vadilanguage/tooling/TextFile.h"
#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/core/form/ReadError.h"
#include "vadilanguage/translator/TranslatorClasses.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/VisualClasses.h"

namespace VadiLanguage::lngtool {

std::vector<TFormFile> ReadFormFiles(std::span<const std::string> names) {
  std::vector<TFormFile> files;
  for (const std::string& name : names) files.push_back({name, ReadDecodedFile(name).Text});
  return files;
}

TToolForms::TToolForms(std::span<const TFormFile> files) {
  VadiLanguage::RegisterVisualClasses();
  VadiLanguage::RegisterTranslatorClasses();
  const VadiLanguage::TLoadOptions options{.AnyRootClass = true, .BindEvents = false};
  for (const TFormFile& file : files) {
    FForms.push_back(std::make_unique<VadiLanguage::TForm>(VadiLanguage::Application));
    try {
      VadiLanguage::LoadComponent(*FForms.back(), file.Text, file.Name, options);
    } catch (const VadiLanguage::EReadError& error) {
      // The message starts with "FILE:LINE: ".
      const std::string message = error.Message();
      const size_t place = message.find(": ", file.Name.size());
      throw EFileError(file.Name, static_cast<uint32_t>(error.Line()),
                       place == std::string::npos ? message : message.substr(place + 2));
    } catch (const std::exception& error) {
      throw EFileError(file.Name, 0, VadiLanguage::ExceptionMessage(error));
    }
  }
}

TToolForms::~TToolForms() {
  // Every write posted work for the controls (layout, paint), which is never needed: a control
  // freed with work posted searches all that is posted, so that freeing many would take the
  // square of their number.
  QCoreApplication::removePostedEvents(nullptr);
}

VadiLanguage::TVadiLanguage* TToolForms::Translator() const {
  for (const std::unique_ptr<VadiLanguage::TForm>& form : FForms)
    for (VadiLanguage::TComponent* component : form->ComponentList())
      if (auto* translator = dynamic_cast<VadiLanguage::TVadiLanguage*>(component)) return translator;
  return nullptr;
}

}  // namespace VadiLanguage::lngtool
