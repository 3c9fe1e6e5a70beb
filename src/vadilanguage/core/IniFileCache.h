#pragma once

#include <memory>
#include <string>

#include "vadilanguage/core/FileText.h"

namespace VadiLanguage {

class TIniDocument;

// One INI file's parsed content, kept for as long as the file stays as it was. Each request looks
// at the file's stamp (which file the name leads to, its size, its times) and reads the file again
// only when the stamp changed since the last read, when another name is asked for, or when the file
// had changed so shortly before that read that a further change could have kept the same stamp
// (file times are only as fine as the file system's clock). A new read goes into the memory of the
// last document when nobody holds that any more, so that switching between files of about the same
// size allocates next to nothing.
class TIniFileCache {
 public:
  // The document stays whole for its holders when a later request reads the file again.
  std::shared_ptr<const TIniDocument> Document(const std::string& fileName);

  // How long after a change a file's stamp is trusted to show the next change.
  static constexpr int64_t SettleNanoseconds = 2'000'000'000;

 private:
  std::string FFileName;
  TFileStamp FStamp;
  bool FSettled = false;
  std::shared_ptr<TIniDocument> FDocument;
};

}  // namespace VadiLanguage
