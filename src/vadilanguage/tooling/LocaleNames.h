#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VadiLanguage {

// gettext names a language as a POSIX locale, ll_CC with an optional @modifier for a script or a
// variant (pt_BR, sr@latin, sr_RS@latin, ca_ES@valencia); a language file's Code is a BCP 47 tag,
// which the plural rules are looked up by (pt-BR, sr-Latn, sr-Latn-RS, ca-ES-valencia).

// The BCP 47 tag of a locale in gettext's form; nothing when the name is not in that form (it
// has neither '_' nor '@': it is a tag already, or a bare language such as "de") or has a modifier
// that names no script or variant of a tag (@euro names a currency: it is dropped). A codeset
// (de_DE.UTF-8) is dropped.
std::optional<std::string> TagOfGettextLocale(std::string_view locale);

// gettext's form of a BCP 47 tag (pt-BR to pt_BR, sr-Latn to sr@latin, sr-Latn-RS to
// sr_RS@latin); a script without a gettext modifier stays a part of its own (zh-Hans to zh_Hans,
// as the translation platforms write it). A name that is not a tag comes back unchanged.
std::string GettextLocaleOfTag(std::string_view tag);

}  // namespace VadiLanguage
