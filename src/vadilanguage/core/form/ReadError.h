#pragma once

#include <string>
#include <string_view>

#include "vadilanguage/core/Exceptions.h"

namespace VadiLanguage {

// A stored form description that cannot be read or applied. The message always starts with
// "<fileName>:<line>: ".
class EReadError : public Exception {
 public:
  EReadError(std::string_view fileName, int line, std::string_view what)
      : Exception(std::string(fileName) + ":" + std::to_string(line) + ": " + std::string(what)), FLine(line) {}

  int Line() const { return FLine; }

 private:
  int FLine;
};

}  // namespace VadiLanguage
