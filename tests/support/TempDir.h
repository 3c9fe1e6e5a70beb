#pragma once

#include "vadilanguage/tooling/TemporaryFolder.h"

namespace VadiLanguage::test {

// A test's own temporary folder, removed with everything in it.
class TTempDir : public TTemporaryFolder {
 public:
  TTempDir() : TTemporaryFolder("vadilanguage-test") {}
};

}  // namespace VadiLanguage::test
