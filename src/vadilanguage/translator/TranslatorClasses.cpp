#include "vadilanguage/translator/TranslatorClasses.h"

#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/translator/VadiLang.h"

namespace VadiLanguage {

void RegisterTranslatorClasses() { RegisterClass(TVadiLanguage::StaticClass()); }

namespace {
[[maybe_unused]] const bool Registered = (RegisterTranslatorClasses(), true);
}  // namespace

}  // namespace VadiLanguage

// A program that names TVadiLanguage only in a stored form references nothing of this file, and the
// linker leaves an object file of a static library that nothing references out of the program, with
// the registration above. The translator's CMake target and pkg-config file have the linker take
// this symbol as undefined, which brings the file in.
extern "C" const int vadilanguage_translator_classes = 1;
