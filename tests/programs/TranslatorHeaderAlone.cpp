// A program whose only include of the project is the translator's header, as a user's program that
// creates the translator in code has: the header must say all that creating and freeing it needs.

#include <iostream>

#include "vadilanguage/translator/VadiLang.h"

int main() {
  VadiLanguage::TComponent owner(nullptr);
  auto* translator = new VadiLanguage::TVadiLanguage(&owner);
  translator->SetName("Translator1");
  translator->SetStringsSeparator("|");
  if (owner.FindComponent("translator1") != translator || translator->StringsSeparator() != "|") {
    std::cerr << "the translator created in code is not the owner's Translator1 with separator '|'\n";
    return 1;
  }
  // Freed by its owner at the end of main.
  return 0;
}
