#include "vadilanguage/translator/EntryPath.h"

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/translator/EntryPathWalker.h"

namespace VadiLanguage {

// The walk itself is the walker's, without anything kept.
TEntryTarget ResolveEntryPath(TComponent& root, std::string_view path) {
  return TEntryPathWalker::Walk(&root, path, TrimView(path), nullptr, nullptr);
}

}  // namespace VadiLanguage
