#pragma once

// Texts between the class library, whose strings hold UTF-8, and Qt, whose QString holds UTF-16.
// Bytes that are not UTF-8 become U+FFFD on the way to Qt; the way back always gives UTF-8.

#include <QString>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) { return text.toStdString(); }

}  // namespace VadiLanguage
