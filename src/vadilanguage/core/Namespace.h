#pragma once

// The package's C++ names live in namespace VadiLanguage, as its CMake targets, pkg-config files
// and the Qt bridge are named. rad, the class library's first name, stays another name for it, so
// that programs written as rad::TForm or with using namespace rad build unchanged.
namespace VadiLanguage {}
namespace rad = VadiLanguage;
