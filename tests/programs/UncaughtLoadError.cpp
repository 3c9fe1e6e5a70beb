// A program whose main form's stored description fails to load, that catches nothing and that asks
// the application to end on an uncaught exception: it must end with the loader's message on
// standard error and exit status 1, not through std::terminate's abort.

#include <string_view>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/QtBackend.h"

namespace {

// The second line names a property that TForm does not have.
constexpr std::string_view Description = "object frmBroken: TfrmBroken\n  Captoin = 'Broken'\nend\n";

class TfrmBroken : public VadiLanguage::TForm {
 public:
  explicit TfrmBroken(VadiLanguage::TComponent* owner) : TForm(owner) { VadiLanguage::LoadComponent(*this, Description, "Broken.dfm"); }
  static const VadiLanguage::TClassInfo& StaticClass() {
    static const VadiLanguage::TClassInfo info("TfrmBroken", &VadiLanguage::TForm::StaticClass());
    return info;
  }
  const VadiLanguage::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace

int main(int argc, char* argv[]) {
  VadiLanguage::Application->EndOnUncaughtException();
  VadiLanguage::Application->SetBackend(VadiLanguage::CreateQtBackend(argc, argv));
  VadiLanguage::Application->Initialize();
  VadiLanguage::Application->CreateForm<TfrmBroken>();
  VadiLanguage::Application->Run();
  return 0;
}
