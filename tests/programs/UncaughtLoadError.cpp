// A program whose main form's stored description fails to load and that catches nothing: it must
// end with the loader's message on standard error and exit status 1, not through std::terminate.

#include <string_view>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/form/FormLoader.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/QtBackend.h"

namespace {

// The second line names a property that TForm does not have.
constexpr std::string_view Description = "object frmBroken: TfrmBroken\n  Captoin = 'Broken'\nend\n";

class TfrmBroken : public rad::TForm {
 public:
  explicit TfrmBroken(rad::TComponent* owner) : TForm(owner) { rad::LoadComponent(*this, Description, "Broken.dfm"); }
  static const rad::TClassInfo& StaticClass() {
    static const rad::TClassInfo info("TfrmBroken", &rad::TForm::StaticClass());
    return info;
  }
  const rad::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace

int main(int argc, char* argv[]) {
  rad::Application->SetBackend(rad::CreateQtBackend(argc, argv));
  rad::Application->Initialize();
  rad::Application->CreateForm<TfrmBroken>();
  rad::Application->Run();
  return 0;
}
