#include "vadilanguage/core/IniFileCache.h"

#include <time.h>

#include <algorithm>

#include "vadilanguage/core/IniDocument.h"

namespace VadiLanguage {

namespace {

int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

std::shared_ptr<const TIniDocument> TIniFileCache::Document(const std::string& fileName) {
  Current(fileName);
  return FDocument;
}

const TIniDocument& TIniFileCache::Current(const std::string& fileName) {
  if (FDocument != nullptr && fileName == FFileName) {
    switch (FTrust) {
      case TTrust::Watch:
        if (!FWatch.Changed()) return *FDocument;
        break;
      case TTrust::Stamp:
        if (StampFile(fileName) == FStamp) {
          if (++FUnchangedLooks >= 2 && !FWatchRefused && TryWatch(fileName)) FTrust = TTrust::Watch;
          return *FDocument;
        }
        break;
      case TTrust::Reread: break;
    }
  }
  Read(fileName);
  return *FDocument;
}

void TIniFileCache::Read(const std::string& fileName) {
  FWatch.Stop();
  FTrust = TTrust::Reread;  // until the read below has ended well
  FUnchangedLooks = 0;
  FWatchRefused = false;
  TFileStamp stamp;
  // A document someone still holds stays whole; one held here alone lends its memory.
  const bool reuse = FDocument != nullptr && FDocument.use_count() == 1;
  std::string bytes = reuse ? FDocument->TakeText() : std::string();
  const int error = ReadFileBytes(fileName, bytes, &stamp);
  if (reuse) FDocument->Reset(DecodeText(std::move(bytes)));
  else FDocument = std::make_shared<TIniDocument>(DecodeText(std::move(bytes)));
  FFileName = fileName;
  FStamp = stamp;
  ++FReads;
  // A file that is there but could not be read is tried again; a missing one shows by its stamp
  // when it comes. A write sets the modification time from the same clock tick as any write right
  // after it.
  if (!stamp.Exists || (error == 0 && Now() - stamp.ModifiedNanoseconds > SettleNanoseconds)) FTrust = TTrust::Stamp;
}

bool TIniFileCache::TryWatch(const std::string& fileName) {
  // The change time also moves when the times are set back. The watch's thread hears of a change a
  // moment after it: a file changed just now is looked at by its stamp until that moment is long
  // past.
  if (!FStamp.Exists || Now() - std::max(FStamp.ModifiedNanoseconds, FStamp.ChangedNanoseconds) <= SettleNanoseconds)
    return false;
  // The stamp is looked at again once the watch is there: a change in between shows in one or the
  // other.
  if (!FWatch.Start(fileName)) {
    FWatchRefused = true;
    return false;
  }
  if (StampFile(fileName) == FStamp) return true;
  FWatch.Stop();
  FTrust = TTrust::Reread;
  return false;
}

}  // namespace VadiLanguage
