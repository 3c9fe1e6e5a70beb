#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vadilanguage/translator/MessageFormat.h"

namespace VadiLanguage {

// Hears of each free text a program reads through a translator (either kind), for a tool that
// lists them (the in-context editor): the Ident, the count of a plural text (null for the others),
// the default the count chose, the text read, and the arguments of a formatted one. A translator
// without one pays a test.
class TFreeTextListener {
 public:
  virtual ~TFreeTextListener() = default;
  virtual void FreeTextRead(const std::string& Ident, const int64_t* Count, const std::string& Default,
                            const std::string& Text, std::span<const TMessageArg> Args) = 0;
};

}  // namespace VadiLanguage
