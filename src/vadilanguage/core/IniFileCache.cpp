#include "vadilanguage/core/IniFileCache.h"

#include <time.h>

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
  if (FDocument != nullptr && FSettled && fileName == FFileName && StampFile(fileName) == FStamp) return FDocument;

  FSettled = false;  // until the read below has ended well
  TFileStamp stamp;
  // A document someone still holds stays whole; one held here alone lends its memory.
  const bool reuse = FDocument != nullptr && FDocument.use_count() == 1;
  std::string bytes = reuse ? FDocument->TakeText() : std::string();
  ReadFileBytes(fileName, bytes, &stamp);
  if (reuse) FDocument->Reset(DecodeText(std::move(bytes)));
  else FDocument = std::make_shared<TIniDocument>(DecodeText(std::move(bytes)));
  FFileName = fileName;
  FStamp = stamp;
  const int64_t now = Now();
  // A write sets the modification time from the same clock tick as any write right after it.
  FSettled = !stamp.Exists || now - stamp.ModifiedNanoseconds > SettleNanoseconds;
  return FDocument;
}

}  // namespace VadiLanguage
