#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "lngtool/Tool.h"

namespace lngtool::testing {

// What one run of the tool printed and returned.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

inline TRun RunLngtool(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  TToolOutput output{out, err};
  const int status = RunTool(arguments, output);
  return {status, out.str(), err.str()};
}

// The lines of text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace lngtool::testing
