#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vadilanguage/core/FileChangeWatch.h"
#include "vadilanguage/core/FileText.h"

namespace VadiLanguage {

class TIniDocument;

// One INI file's parsed content, kept for as long as the file stays as it was. A file that changed
// shortly before it was read is read again at every request (file times are only as fine as the
// file system's clock, so a further change could keep the same stamp). Otherwise each request looks
// at the file's stamp (which file the name leads to, its size, its times), and reads the file again
// when the stamp changed. A file that has stood still for a while and is asked for again unchanged
// gets a watch (TFileChangeWatch): from then on a request only looks at the watch's mark, with no
// system call, until the mark says the file may have changed. Where no watch can be had, the stamp
// is looked at every time. A read that failed is tried again at the next request. Another name
// asked for is read at once. A new read goes into the memory of the last document when nobody holds
// that any more, so that switching between files of about the same size allocates next to nothing.
class TIniFileCache {
 public:
  // The document stays whole for its holders when a later request reads the file again.
  std::shared_ptr<const TIniDocument> Document(const std::string& fileName);
  // The same without a holder: valid until the next request.
  const TIniDocument& Current(const std::string& fileName);

  // How long after a change a file's stamp is trusted to show the next change, and a watch to have
  // heard of any change.
  static constexpr int64_t SettleNanoseconds = 2'000'000'000;

  // How many times a file was read: what a caller worked out from the document holds while this
  // stays the same.
  uint64_t Reads() const { return FReads; }

  // Whether the document is trusted on the watch's word, for tests.
  bool Watched() const { return FTrust == TTrust::Watch; }

 private:
  enum class TTrust {
    Reread,  // read again at every request
    Stamp,   // read again when the stamp changed
    Watch,   // read again when the watch's mark is up
  };
  void Read(const std::string& fileName);
  // Watches the file, when it has stood still long enough and can be watched; false otherwise.
  bool TryWatch(const std::string& fileName);

  std::string FFileName;
  TFileStamp FStamp;
  TTrust FTrust = TTrust::Reread;
  // Stamp looks that found the file unchanged since it was read; the second one sets up a watch,
  // which costs a few system calls: a file read once and then left needs none.
  int FUnchangedLooks = 0;
  bool FWatchRefused = false;  // the file cannot be watched; looked at by its stamp until read again
  std::shared_ptr<TIniDocument> FDocument;
  uint64_t FReads = 0;
  TFileChangeWatch FWatch;
};

}  // namespace VadiLanguage
