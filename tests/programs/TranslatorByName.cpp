// A program that names TVadiLanguage only in a stored form: it neither includes the translator's
// header nor calls it, and links only the core and the translator. Loading the form must still
// create the translator, which its class's registration does when the linker keeps it. Built in the
// tree and, by the package tests, against the installed pkg-config files. It spells the class
// library's names rad::, as programs written before the package's names moved to VadiLanguage::
// do: the older name must still build.

#include <iostream>
#include <string_view>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/core/form/FormLoader.h"

namespace {

class TProbeForm : public rad::TComponent {
 public:
  using TComponent::TComponent;
  static const rad::TClassInfo& StaticClass() {
    static const rad::TClassInfo info("TProbeForm", &rad::TComponent::StaticClass());
    return info;
  }
  const rad::TClassInfo& ClassType() const override { return StaticClass(); }
};

constexpr std::string_view Description = R"(object frmProbe: TProbeForm
  object Translator1: TVadiLanguage
    StringsSeparator = '|'
  end
end
)";

int Fail(std::string_view what) {
  std::cerr << "translator_by_name: " << what << '\n';
  return 1;
}

}  // namespace

int main() {
  TProbeForm form(nullptr);
  try {
    rad::LoadComponent(form, Description, "Probe.dfm");
  } catch (const rad::Exception& error) {
    return Fail(error.Message());
  }
  const rad::TComponent* translator = form.FindComponent("Translator1");
  if (translator == nullptr) return Fail("the form holds no Translator1");
  if (translator->ClassName() != "TVadiLanguage") return Fail("Translator1 is not a TVadiLanguage");
  const rad::TPropInfo* separator = rad::GetPropInfo(*translator, "StringsSeparator");
  if (separator == nullptr || rad::GetStrProp(*translator, *separator) != "|")
    return Fail("Translator1 did not take its StringsSeparator from the form");
  return 0;
}
