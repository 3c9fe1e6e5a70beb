#include "vadilanguage/translator/EntryPath.h"

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/SysUtils.h"

namespace rad {

TEntryTarget ResolveEntryPath(TComponent& root, std::string_view path) {
  // The path is walked in place, a trimmed segment at a time, without copying what is left of it.
  std::string_view rest = TrimView(path);
  TComponent* current = &root;
  for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
    const std::string_view segment = TrimView(rest.substr(0, dot));
    TComponent* found = current->FindComponent(segment);
    if (found == nullptr) return {nullptr, {}, current, segment};
    current = found;
    rest = TrimView(rest.substr(dot + 1));
  }
  return {current, rest, nullptr, {}};
}

}  // namespace rad
