// Stands in for lngtool check: "lngtool check --forms FORM... FILE...". Every line of a language
// file that holds "BAD" is a finding, reported as file:line: error: and ending with status 1.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char* argv[]) {
  if (argc < 4 || std::string_view(argv[1]) != "check" || std::string_view(argv[2]) != "--forms") {
    std::cerr << "usage: lngtool check --forms FORM.dfm... FILE.lng...\n";
    return 2;
  }
  int arg = 3;
  while (arg < argc && std::string_view(argv[arg]).ends_with(".dfm")) ++arg;
  if (arg == 3 || arg == argc) {
    std::cerr << "lngtool: forms and language files, in that order\n";
    return 2;
  }
  bool findings = false;
  for (; arg < argc; ++arg) {
    std::ifstream file(argv[arg]);
    if (!file) {
      std::cerr << argv[arg] << ": error: cannot read\n";
      return 1;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      if (line.find("BAD") == std::string::npos) continue;
      std::cerr << argv[arg] << ":" << number << ": error: BAD entry\n";
      findings = true;
    }
  }
  return findings ? 1 : 0;
}
