#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "lngtool/tool/Tool.h"

namespace VadiLanguage::test {

using namespace lngtool;

// What one run of the tool, in-process, printed and returned.
struct TToolRun {
  int Status;
  std::string Out;
  std::string Err;
};

inline TToolRun RunLngtool(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  TToolOutput output{out, err};
  const int status = RunTool(arguments, output);
  return {status, out.str(), err.str()};
}

}  // namespace VadiLanguage::test
