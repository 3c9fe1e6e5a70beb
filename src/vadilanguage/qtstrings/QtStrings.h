#pragma once

// Texts between the class library, whose strings hold UTF-8, and Qt, whose QString holds UTF-16.
// Bytes that are not UTF-8 become U+FFFD on the way to Qt; the way back always gives UTF-8.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// Texts of ASCII alone take Latin-1's simpler conversion, which gives the same characters.
inline QString ToQString(std::string_view text) {
  constexpr uint64_t highBits = 0x8080808080808080;
  size_t at = 0;
  uint64_t high = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t eight;
    std::memcpy(&eight, text.data() + at, 8);
    high |= eight;
  }
  for (; at < text.size(); ++at) high |= static_cast<unsigned char>(text[at]);
  if ((high & highBits) == 0) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Texts of ASCII alone, as names mostly are, are copied straight, without a converted copy between.
inline std::string FromQString(QStringView text) {
  std::string bytes(static_cast<size_t>(text.size()), '\0');
  const char16_t* units = text.utf16();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (units[i] >= 0x80) return text.toUtf8().toStdString();
    bytes[i] = static_cast<char>(units[i]);
  }
  return bytes;
}

// A caption as Qt shows it, without its accelerator marks: "&&" stands for '&', a lone '&' is
// dropped.
inline QString WithoutAccelerators(const QString& caption) {
  // Most captions have no '&': they are handed on as they are, shared, not copied.
  const qsizetype first = caption.indexOf(u'&');
  if (first < 0) return caption;
  QString result;
  result.reserve(caption.size());
  result.append(QStringView(caption).first(first));
  for (qsizetype i = first; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      result += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      result += u'&';
      ++i;
    }
  }
  return result;
}

}  // namespace VadiLanguage
